/*
 * Puts a world's tracks on the ground and finds the places where they meet. LayTracks works in two
 * passes: it builds the declared bridges and fords while the water cells are still intact, then
 * paints each track's corridor over the ground classes. Both passes recognise water by its ground
 * class, so ponds and streams must be in the grid beforehand. Faults in a description are added to
 * a problem list and the work goes on. FindJunctions needs only the finished tracks and changes
 * nothing.
 */
#include "content/world/track_builder.h"

#include <algorithm>
#include <cmath>

#include "content/world/corridor.h"
#include "content/world/feature_stamper.h"
#include "content/world/shape_math.h"

namespace kite::content {

namespace {

// A crossing covers the water within this distance of its declared position.
constexpr float crossingReach = 30.0f;
// Water at a ford stands this deep.
constexpr float fordDepth = 0.3f;
// A candidate closer than this to an accepted junction is taken as the same one.
constexpr float junctionMerge = 6.0f;
// A track's end this close to another track's line counts as meeting it.
constexpr float touching = 1.5f;

// Names the nearest water for a problem message. The distances are estimates: a pond counts as a
// circle of its larger half size, and a stream is measured from its points, not from the segments
// between them. Without any water the name stays "water".
std::string WaterName(base::Vector2 p, const std::vector<Pond>& ponds, const std::vector<Stream>& streams) {
    std::string name = "water";
    float best = 1e30f;
    for (const Pond& pond : ponds) {
        const float d = (pond.centre - p).Magnitude() - std::max(pond.halfLength, pond.halfWidth);
        if (d < best) {
            best = d;
            name = pond.name;
        }
    }
    for (const Stream& stream : streams) {
        for (const base::Vector3& q : stream.points) {
            const float d = (base::Vector2(q.x, q.z) - p).Magnitude() - stream.width * 0.5f;
            if (d < best) {
                best = d;
                name = stream.name;
            }
        }
    }
    return name;
}

// Returns the first match in declaration order, which need not be the nearest. The pointer leads
// into the description's own list, so it holds only while that list is unchanged.
const CrossingDef* CrossingNear(const WorldDescription& description, const std::string& track, base::Vector2 p) {
    for (const CrossingDef& crossing : description.crossings) {
        if (crossing.track == track && (crossing.position - p).Magnitude() <= crossingReach) {
            return &crossing;
        }
    }
    return nullptr;
}

// Takes the height of the nearest stream point without interpolating between points. Squared
// distances are enough to compare. With no stream points the level is 0.
float WaterLevelNear(base::Vector2 p, const std::vector<Stream>& streams) {
    float best = 1e30f;
    float level = 0.0f;
    for (const Stream& stream : streams) {
        for (const base::Vector3& q : stream.points) {
            const float d = (base::Vector2(q.x, q.z) - p).SqrMagnitude();
            if (d < best) {
                best = d;
                level = q.y;
            }
        }
    }
    return level;
}

// The stretch of a track over water near a crossing, as arc lengths; false when the track meets no water there.
bool WaterStretch(const TrackDef& track, const CrossingDef& crossing, const GroundGrid& ground, float& from,
                  float& to) {
    const float length = PolylineLength(track.points);
    bool found = false;
    // A step of 0.25 is finer than a one-unit cell and exact in binary, so the sum gathers no
    // rounding error.
    for (float along = 0.0f; along <= length; along += 0.25f) {
        const base::Vector2 p = PointAlong(track.points, along);
        if ((p - crossing.position).Magnitude() > crossingReach || ground.ClassAt(p.x, p.y) != GroundClass::Water) {
            continue;
        }
        if (!found) {
            from = along;
            found = true;
        }
        // Keeps moving to the last wet sample, so dry gaps in between become part of the stretch.
        // Water sampled from 12.25 to 15 gives exactly those two lengths.
        to = along;
    }
    return found;
}

// A bridge only records its span and leaves the ground alone, while a ford also raises the stream
// bed. The ends lie 2 units beyond the water: a stretch from 12.25 to 15 is spanned from 10.25 to
// 17.
void BuildCrossing(const TrackDef& track, const CrossingDef& def, Heightfield& heights, const GroundGrid& ground,
                   const std::vector<Stream>& streams, World& world) {
    float from = 0.0f;
    float to = 0.0f;
    if (!WaterStretch(track, def, ground, from, to)) {
        return;
    }
    const float overhang = 2.0f;
    const base::Vector2 a = PointAlong(track.points, from - overhang);
    const base::Vector2 b = PointAlong(track.points, to + overhang);
    Crossing crossing;
    crossing.kind = def.kind;
    crossing.track = track.name;
    crossing.width = TrackWidth(track.kind) + 1.0f;
    if (def.kind == CrossingKind::Bridge) {
        // The higher bank sets the level for both ends, so the deck is flat and clears both: banks
        // at 4.0 and 4.6 give 4.9.
        const float deck = std::max(heights.HeightAt(a.x, a.y), heights.HeightAt(b.x, b.y)) + 0.3f;
        crossing.a = {a.x, deck, a.y};
        crossing.b = {b.x, deck, b.y};
    } else {
        const float level = WaterLevelNear((a + b) * 0.5f, streams);
        const float bed = level - fordDepth;
        const std::vector<base::Vector2> line{a, b};
        // Heights are sampled on the grid points, hence the offset 0; LayTracks uses 0.5 because
        // ground classes belong to cell centres.
        const GridGeometry samples{heights.Origin(), heights.Width(), heights.Depth(), 0.0f};
        for (const CorridorPoint& c : Corridor(line, crossing.width * 0.5f + fordShoulder, samples)) {
            const float h = heights.CellHeight(c.i, c.j);
            const float lift =
                1.0f - SmoothStep(crossing.width * 0.5f, crossing.width * 0.5f + fordShoulder, c.distance);
            // Ground is only ever raised, so the banks are not cut down. With the bed at 4.7, a
            // sample at 4.0 and a lift of 0.5 becomes 4.35. The lift is 1 across the ford's width
            // and fades to 0 over the shoulder.
            if (h < bed) {
                heights.SetCellHeight(c.i, c.j, h + (bed - h) * lift);
            }
        }
        // Read after the loop, so that the ends match the raised ground.
        crossing.a = {a.x, heights.HeightAt(a.x, a.y), a.y};
        crossing.b = {b.x, heights.HeightAt(b.x, b.y), b.y};
    }
    world.crossings.push_back(crossing);
}

}  // namespace

// Full width, not half. The switch has no default, so a compiler can warn about a kind left out;
// the last return gives such a value a path's width.
float TrackWidth(TrackKind kind) {
    switch (kind) {
        case TrackKind::Road:
            return 5.0f;
        case TrackKind::Path:
            return 2.0f;
        case TrackKind::SmallPath:
            return 1.2f;
    }
    return 2.0f;
}

void LayTracks(const WorldDescription& description, Heightfield& heights, GroundGrid& ground,
               const std::vector<Pond>& ponds, const std::vector<Stream>& streams, World& world,
               std::vector<WorldProblem>& problems) {
    const GridGeometry cells{ground.Origin(), ground.Width(), ground.Depth(), 0.5f};
    // Crossings first, on the water as it was before any track covered it.
    for (const CrossingDef& def : description.crossings) {
        const auto track = std::find_if(description.tracks.begin(), description.tracks.end(),
                                        [&](const TrackDef& t) { return t.name == def.track; });
        if (track == description.tracks.end()) {
            problems.push_back({"crossing of track '" + def.track + "'", def.position, "names no track"});
            continue;
        }
        float from = 0.0f;
        float to = 0.0f;
        // Tested here as well because BuildCrossing returns silently when it finds no water.
        if (!WaterStretch(*track, def, ground, from, to)) {
            problems.push_back({"crossing of track '" + def.track + "'", def.position, "crosses no water"});
            continue;
        }
        BuildCrossing(*track, def, heights, ground, streams, world);
    }
    for (const TrackDef& def : description.tracks) {
        Track track;
        track.name = def.name;
        track.kind = def.kind;
        track.points = def.points;
        track.width = TrackWidth(def.kind);
        const GroundClass surface = def.kind == TrackKind::Road ? GroundClass::Road : GroundClass::Path;
        // One message per track is enough, as a single stretch of water covers many cells.
        bool reported = false;
        // Every cell the line passes through, however narrow the track: a cell's centre lies at most half a
        // diagonal from a line crossing it, and a gap would break the path's speed zone.
        const float reach = std::max(track.width * 0.5f, 0.71f);
        // A small path's half width of 0.6 is widened to 0.71 here, while a road keeps 2.5.
        for (const CorridorPoint& c : Corridor(def.points, reach, cells)) {
            const base::Vector2 p = ground.CellCentre(c.i, c.j);
            GroundClass cover = surface;
            // Reads the class as earlier tracks left it: a cell that one of them has already
            // covered no longer counts as water.
            if (ground.CellClass(c.i, c.j) == GroundClass::Water) {
                const CrossingDef* crossing = CrossingNear(description, def.name, p);
                if (crossing == nullptr) {
                    if (!reported) {
                        problems.push_back(
                            {"track '" + def.name + "'", p,
                             "runs into " + WaterName(p, ponds, streams) + " where no bridge or ford crosses it"});
                        reported = true;
                    }
                    // The cell stays water, which leaves a gap in the painted track, though the
                    // track itself is still added to the world.
                    continue;
                }
                // A ford's cells become marsh because the water still stands there; a bridge's
                // cells take the track's own surface.
                if (crossing->kind == CrossingKind::Ford) {
                    cover = GroundClass::Marsh;
                }
            }
            // Where tracks overlap, the one later in the description decides the class.
            ground.SetCellClass(c.i, c.j, cover);
        }
        world.tracks.push_back(std::move(track));
    }
}

// Collects candidate points from touching ends and crossing segments, then keeps those with at
// least three arms. A path ending on another gives 2 + 1 = 3 and counts; two tracks joined end to
// end give 1 + 1 = 2 and do not.
std::vector<base::Vector2> FindJunctions(const std::vector<Track>& tracks) {
    std::vector<base::Vector2> candidates;
    for (size_t a = 0; a < tracks.size(); ++a) {
        const std::vector<base::Vector2>& line = tracks[a].points;
        if (line.size() < 2) {
            continue;
        }
        for (size_t b = 0; b < tracks.size(); ++b) {
            const std::vector<base::Vector2>& other = tracks[b].points;
            if (a == b || other.size() < 2) {
                continue;
            }
            // Only the ends of track a are tested, so each pair has to be visited in both orders.
            for (const base::Vector2 end : {line.front(), line.back()}) {
                const PolylinePoint nearest = NearestOnPolyline(other, end);
                if (nearest.distance <= touching) {
                    candidates.push_back(nearest.point);
                }
            }
            // Crossings are the same in either order, so this half of the pairs would only repeat
            // them.
            if (b < a) {
                continue;
            }
            for (size_t s = 0; s + 1 < line.size(); ++s) {
                for (size_t t = 0; t + 1 < other.size(); ++t) {
                    base::Vector2 at;
                    if (SegmentsIntersect(line[s], line[s + 1], other[t], other[t + 1], &at)) {
                        candidates.push_back(at);
                    }
                }
            }
        }
    }
    std::vector<base::Vector2> junctions;
    for (const base::Vector2 candidate : candidates) {
        // Compares with accepted junctions only, so a rejected candidate does not block a later
        // one nearby.
        const bool known = std::any_of(junctions.begin(), junctions.end(),
                                       [&](base::Vector2 j) { return (j - candidate).Magnitude() < junctionMerge; });
        if (known) {
            continue;
        }
        // Count the arms leaving the point: two for a track passing through, one for a track ending there.
        int arms = 0;
        for (const Track& track : tracks) {
            if (track.points.size() < 2) {
                continue;
            }
            const PolylinePoint nearest = NearestOnPolyline(track.points, candidate);
            // Slightly wider than the touching distance, so a track whose end only just touched is
            // still counted.
            if (nearest.distance > touching + 0.5f) {
                continue;
            }
            const float length = PolylineLength(track.points);
            // Within 2 units of either end, the track counts as ending here.
            const bool atEnd = nearest.along < 2.0f || nearest.along > length - 2.0f;
            arms += atEnd ? 1 : 2;
        }
        if (arms >= 3) {
            junctions.push_back(candidate);
        }
    }
    return junctions;
}

}  // namespace kite::content

/*
 * Turns a parsed course layout into checked positions and headings on a generated map, then builds
 * a scene from them. PlaceCourseLayout drives one Placer through start, controls, finish and
 * runner in that order, since later places depend on earlier ones. RoughPoint picks a ground point
 * for an entry, Settle rounds it and gives it a height, and Check tests the result; a control must
 * then also match a feature of its symbol. The Placer keeps the first error, and an error ends the
 * run without a placement. Headings are worked out last, from the settled positions.
 */
#include "app/capture_layout_scene.h"

#include <cmath>
#include <map>
#include <string>

#include "base/assert.h"
#include "base/format.h"
#include "base/mathf.h"
#include "base/quaternion.h"
#include "content/world/feature_stamper.h"
#include "content/world/shape_math.h"
#include "content/world/world_generator.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/state/read_dist.h"

namespace kite::app {

namespace {

using content::Feature;
using content::Symbol;

// The scaling runs in double and only the result is narrowed to float: 12.346 becomes 12.35.
// Halves round away from zero, as std::round does.
float Centimetres(float v) {
    return static_cast<float>(std::round(static_cast<double>(v) * 100.0) / 100.0);
}

// Drops the height: world z becomes the y of the 2D vector, so in the 2D maths below y means
// north.
base::Vector2 Ground(base::Vector3 p) {
    return {p.x, p.z};
}

std::string Point(base::Vector2 p) {
    std::string text = "(";
    text += base::FormatNumber(p.x);
    text += ", ";
    text += base::FormatNumber(p.y);
    text += ")";
    return text;
}

// Picks the features whose middle is solid, so that StandPoint puts the object beside them instead
// of at the centre. It is asked about the feature's own symbol, not the control's.
bool StandsAtFoot(Symbol symbol) {
    return symbol == Symbol::Boulder || symbol == Symbol::DistinctiveTree;
}

// Holds the world, the course bounds and the first error for one run over a layout. A failing step
// records its error and may still return an ordinary-looking point, so callers must look at
// Error() before using it. World and bounds are kept by reference and must outlive the Placer.
class Placer {
public:
    Placer(const content::World& world, const content::CatalogueBounds& bounds) : world_(world), bounds_(bounds) {}

    const std::optional<LayoutError>& Error() const { return error_; }

    // The first error wins and later ones are dropped. Settle goes on to Check after a bad height,
    // and RoughPoint hands on (0, 0) after an unknown feature, so without this rule a follow-up
    // complaint would hide the real cause.
    void Fail(int line, const std::string& entry, std::string reason) {
        if (!error_) {
            error_ = LayoutError{line, entry, std::move(reason)};
        }
    }

    // `name` is the entry's name for the message; the feature looked up is entry.place.feature.
    const Feature* FindFeature(const LayoutEntry& entry, const std::string& name) {
        const Feature* feature = world_.FindFeature(entry.place.feature);
        if (feature == nullptr) {
            Fail(entry.line, name, "no feature \"" + entry.place.feature + "\" on \"" + world_.name + "\"");
        }
        return feature;
    }

    // Where an object on the feature stands: its middle, the foot of a boulder or a tree on the side facing
    // toward (or the side a heading names), the foot of a cliff's face.
    base::Vector2 StandPoint(const Feature& feature, base::Vector2 toward, std::optional<float> side) const {
        const base::Vector2 centre = Ground(feature.position);
        if (StandsAtFoot(feature.symbol)) {
            // A given side overrides the approach direction. A boulder centred at (10, 20) with
            // halfLength 2, approached from (10, 50), gives direction (0, 1) and the point (10, 20
            // + 2 + 1) = (10, 23).
            base::Vector2 direction = side ? content::HeadingDirection(*side) : (toward - centre).Normalized();
            // An approach point exactly on the centre gives no direction; north is used so that
            // the object still lands outside the feature.
            if (direction.SqrMagnitude() == 0.0f) {
                direction = {0.0f, 1.0f};
            }
            return centre + direction * (feature.halfLength + layoutFootGap);
        }
        // The point lies to the right of the cliff's axis, level with the feature's middle;
        // neither the approach nor `side` changes that.
        if (feature.symbol == Symbol::Cliff) {
            return centre + content::RightOf(feature.axis) * (content::cliffFaceHalfWidth + layoutCliffGap);
        }
        return centre;
    }

    // The position an entry's place gives, before it is rounded and lifted; toward is where a feature's object is
    // approached from.
    base::Vector2 RoughPoint(const LayoutEntry& entry, const std::string& name, base::Vector2 toward) {
        if (entry.place.kind != PlaceKind::Feature) {
            return Ground(entry.place.position);
        }
        const Feature* feature = FindFeature(entry, name);
        // An unknown feature yields (0, 0) as a filler. FindFeature has recorded the error by
        // then, so the point must not be used as a place.
        return feature != nullptr ? StandPoint(*feature, toward, entry.side) : base::Vector2();
    }

    // Rounds the point to centimetres and puts it on the ground (or takes the exact height), then checks that an
    // object can stand there.
    base::Vector3 Settle(base::Vector2 rough, const LayoutPlace& place, int line, const std::string& name) {
        // Rounding comes first, so that the height and the checks refer to the very point that is
        // returned.
        const base::Vector2 p{Centimetres(rough.x), Centimetres(rough.y)};
        const float ground = world_.heights.HeightAt(p.x, p.y);
        // The lift is added before rounding, and the sum is rounded up so that rounding cannot eat
        // into the lift: ground at 12.344 gives 12.844 and then 12.85, where rounding to nearest
        // would give 12.84.
        float y = static_cast<float>(std::ceil((static_cast<double>(ground) + layoutPivotLift) * 100.0) / 100.0);
        // An exact height replaces the lifted one and has to keep the ground between y -
        // layoutHeightBand and y: with y at 10, ground from 8.5 to 10 passes.
        if (place.kind == PlaceKind::Exact) {
            y = place.position.y;
            if (ground > y) {
                Fail(line, name,
                     "height " + base::FormatNumber(y) + " is below the ground there (" + base::FormatNumber(ground) +
                         " m)");
            } else if (ground < y - layoutHeightBand) {
                Fail(line, name,
                     "height " + base::FormatNumber(y) + " is more than 1.5 m above the ground there (" +
                         base::FormatNumber(ground) + " m)");
            }
        }
        Check(p, y, line, name);
        return {p.x, y, p.y};
    }

    // The else-if chain gives one reason per point, and the walk through the world's objects comes
    // last. Here p.y is world z, hence the comparison with minZ and maxZ. The limits themselves
    // are allowed.
    void Check(base::Vector2 p, float y, int line, const std::string& name) {
        const std::string where = Point(p);
        if (!world_.InsideEdge(p)) {
            Fail(line, name, where + " lies off the map, outside the mapped area");
        } else if (p.x < bounds_.minX || p.x > bounds_.maxX || p.y < bounds_.minZ || p.y > bounds_.maxZ) {
            Fail(line, name,
                 where + " lies outside the map's course area (x " + base::FormatNumber(bounds_.minX) + " to " +
                     base::FormatNumber(bounds_.maxX) + ", z " + base::FormatNumber(bounds_.minZ) + " to " +
                     base::FormatNumber(bounds_.maxZ) + ")");
        } else if (y < bounds_.minY || y > bounds_.maxY) {
            Fail(line, name,
                 "height " + base::FormatNumber(y) + " at " + where + " lies outside the map's heights (" +
                     base::FormatNumber(bounds_.minY) + " to " + base::FormatNumber(bounds_.maxY) + ")");
        } else if (world_.ground.ClassAt(p.x, p.y) == content::GroundClass::Water) {
            Fail(line, name, where + " stands in water");
        } else if (const char* object = ObjectAt(p)) {
            Fail(line, name, where + " stands in " + object);
        }
    }

    // What stands in the way of an object at p, or nullptr.
    const char* ObjectAt(base::Vector2 p) const {
        // Distances are taken on the ground plane, ignoring height. The comparison is strict, so a
        // trunk of radius 0.2 blocks points nearer than 0.5 m and lets one at exactly 0.5 m stand.
        for (const content::Tree& tree : world_.trees) {
            if (base::Vector2::Distance(Ground(tree.position), p) < tree.trunkRadius + layoutObjectClearance) {
                return "a tree's trunk";
            }
        }
        for (const content::Boulder& boulder : world_.boulders) {
            if (base::Vector2::Distance(Ground(boulder.position), p) < boulder.radius + layoutObjectClearance) {
                return "a boulder";
            }
        }
        // A cliff counts as the bare segment from a to b, so the clearance alone is the limit.
        for (const content::Cliff& cliff : world_.cliffs) {
            if (content::DistanceToSegment(p, Ground(cliff.a), Ground(cliff.b)) < layoutObjectClearance) {
                return "a rock face";
            }
        }
        // Projecting the offset on the axis and on its perpendicular turns a rotated box into two
        // range tests; the axis must have unit length for the results to be metres. With
        // halfLength 5 and halfWidth 3, points within 5.3 m along and 3.3 m across are blocked.
        const auto inBox = [&](base::Vector3 centre, base::Vector2 axis, float halfLength, float halfWidth) {
            const base::Vector2 d = p - Ground(centre);
            return std::fabs(base::Vector2::Dot(d, axis)) < halfLength + layoutObjectClearance &&
                   std::fabs(base::Vector2::Dot(d, content::RightOf(axis))) < halfWidth + layoutObjectClearance;
        };
        for (const content::Building& building : world_.buildings) {
            if (inBox(building.centre, building.axis, building.halfLength, building.halfWidth)) {
                return "a building";
            }
        }
        for (const content::Ruin& ruin : world_.ruins) {
            if (inBox(ruin.centre, ruin.axis, ruin.halfLength, ruin.halfWidth)) {
                return "a ruin";
            }
        }
        return nullptr;
    }

    // The feature of the control's symbol that a control at p stands on, or nullptr with the error.
    const Feature* CarryingFeature(const LayoutEntry& entry, const std::string& name, base::Vector2 p, Symbol symbol) {
        // A named feature is taken as it is, with only its symbol compared. FeatureSymbolOf maps
        // the control's symbol first, so the two need not be the same value.
        if (entry.place.kind == PlaceKind::Feature) {
            const Feature* feature = FindFeature(entry, name);
            if (feature != nullptr && feature->symbol != content::FeatureSymbolOf(symbol)) {
                Fail(entry.line, name,
                     "\"" + feature->name + "\" is a " + std::string(content::SymbolName(feature->symbol)) +
                         ", but the course's " + name + " is a " + std::string(content::SymbolName(symbol)));
                return nullptr;
            }
            // Null here means that FindFeature failed and has recorded the error.
            return feature;
        }
        // For a place given by position, the candidates are features of the right symbol that
        // cover p within featureReach, and the one with the nearest centre wins. On a tie the
        // earlier one stays, because the comparison is strict.
        const Feature* nearest = nullptr;
        float best = 0.0f;
        for (const Feature& feature : world_.features) {
            if (feature.symbol != content::FeatureSymbolOf(symbol) || !feature.Covers(p, content::featureReach)) {
                continue;
            }
            const float d = base::Vector2::Distance(Ground(feature.position), p);
            if (nearest == nullptr || d < best) {
                nearest = &feature;
                best = d;
            }
        }
        if (nearest == nullptr) {
            Fail(entry.line, name,
                 "no " + std::string(content::SymbolName(symbol)) + " within " +
                     base::FormatNumber(content::featureReach) + " m of " + Point(p));
        }
        return nearest;
    }

private:
    const content::World& world_;
    const content::CatalogueBounds& bounds_;
    std::optional<LayoutError> error_;
};

}  // namespace

// atan2 takes east first and north second, which gives a compass heading, clockwise from north.
// Height is ignored, and two points on the same spot give 0.
float HeadingBetween(base::Vector3 a, base::Vector3 b) {
    const float dx = b.x - a.x;
    const float dz = b.z - a.z;
    if (dx == 0.0f && dz == 0.0f) {
        return 0.0f;
    }
    const double degrees = std::atan2(static_cast<double>(dx), static_cast<double>(dz)) * 180.0 / 3.14159265358979;
    double tenths = std::round(degrees * 10.0);
    // atan2 yields -180 to 180, so westward headings are negative: due west is -90 degrees, or
    // -900 tenths, and adding 3600 gives 2700, which is 270 degrees.
    if (tenths < 0.0) {
        tenths += 3600.0;
    }
    if (tenths >= 3600.0) {
        tenths -= 3600.0;
    }
    return static_cast<float>(tenths / 10.0);
}

// The result holds either the placement or the error, not both.
PlacementResult PlaceCourseLayout(const CourseLayout& layout, const content::World& world,
                                  const content::CatalogueBounds& bounds, const std::vector<int32_t>& symbols) {
    PlacementResult result;
    const size_t controls = symbols.empty() ? 0 : symbols.size() - 1;
    if (layout.controls.size() != controls) {
        result.error = LayoutError{0, "",
                                   "the course has " + std::to_string(controls) + " controls, the layout " +
                                       std::to_string(layout.controls.size())};
        return result;
    }
    // Both entries are a precondition for the caller to meet; a missing one is not reported as a
    // LayoutError here.
    KITE_ASSERT(layout.start.has_value() && layout.finish.has_value());
    Placer placer(world, bounds);
    CoursePlacement placement;

    // The start's side of a feature faces control 1, whose own place is only roughly known yet.
    const LayoutEntry& first = layout.controls.front();
    // Start and control 1 each face the other, so one has to be guessed: the centre of control 1's
    // feature, or its given position, stands in for the settled point. An unknown name raises no
    // error here; the loop reports it when it reaches control 1.
    const base::Vector2 firstRough =
        first.place.kind == PlaceKind::Feature && world.FindFeature(first.place.feature) != nullptr
            ? Ground(world.FindFeature(first.place.feature)->position)
            : Ground(first.place.position);
    const LayoutEntry& start = *layout.start;
    placement.start.position =
        placer.Settle(placer.RoughPoint(start, "start", firstRough), start.place, start.line, "start");

    // Maps each used feature to its control number. The key is the address, so spotting a feature
    // both named and found by position relies on World::FindFeature returning the element of
    // world.features itself.
    std::map<const Feature*, int> carried;
    base::Vector2 previous = Ground(placement.start.position);
    // Each control is approached from the one before it, control 1 from the start. If the start
    // failed, the loop is not entered.
    for (size_t k = 0; k < layout.controls.size() && !placer.Error(); ++k) {
        const LayoutEntry& entry = layout.controls[k];
        const int number = static_cast<int>(k) + 1;
        const std::string name = EntryName("control", number);
        const base::Vector3 p = placer.Settle(placer.RoughPoint(entry, name, previous), entry.place, entry.line, name);
        // After a failure p may be the filler point, so the feature search must not run on it.
        if (placer.Error()) {
            break;
        }
        const Feature* feature = placer.CarryingFeature(entry, name, Ground(p), static_cast<Symbol>(symbols[k]));
        if (feature == nullptr) {
            break;
        }
        if (const auto taken = carried.find(feature); taken != carried.end()) {
            placer.Fail(entry.line, name,
                        "\"" + feature->name + "\" already carries control " + std::to_string(taken->second));
            break;
        }
        carried[feature] = number;
        placement.controls.push_back(p);
        previous = Ground(p);
    }
    if (!placer.Error()) {
        const LayoutEntry& finish = *layout.finish;
        placement.finish.position =
            placer.Settle(placer.RoughPoint(finish, "finish", previous), finish.place, finish.line, "finish");
    }
    if (!placer.Error()) {
        const RunnerEntry& runner = layout.runner;
        const base::Vector3 s = placement.start.position;
        base::Vector2 rough = Ground(s) + runner.offset;
        // Without an offset the runner stands on the first leg extended backwards: start (0, 0),
        // control 1 at (0, 100) and behind = 5 give (0, -5). North replaces the direction if both
        // points coincide.
        if (!runner.useOffset) {
            base::Vector2 direction = (Ground(placement.controls.front()) - Ground(s)).Normalized();
            if (direction.SqrMagnitude() == 0.0f) {
                direction = {0.0f, 1.0f};
            }
            rough = Ground(s) - direction * runner.behind;
        }
        // A default LayoutPlace is of kind Ground, so the runner gets the lifted ground height and
        // the same checks as the others.
        placement.runner.position = placer.Settle(rough, LayoutPlace{}, runner.line, "runner");
    }
    if (placer.Error()) {
        result.error = placer.Error();
        return result;
    }
    // Headings wait until here because they need settled positions at both ends. One given in the
    // layout takes precedence over the computed one.
    const base::Vector3 firstControl = placement.controls.front();
    placement.start.heading = layout.start->heading.value_or(HeadingBetween(placement.start.position, firstControl));
    placement.runner.heading = layout.runner.heading.value_or(HeadingBetween(placement.runner.position, firstControl));
    placement.finish.heading =
        layout.finish->heading.value_or(HeadingBetween(placement.controls.back(), placement.finish.position));
    result.placement = std::move(placement);
    return result;
}

// Expects a complete placement and checks nothing itself. Start, finish and runner are turned
// about the vertical axis by their heading; controls get a position only.
game::ReadDist& BuildLayoutScene(engine::Scene& scene, const CoursePlacement& placement) {
    const auto place = [&scene](std::string_view name, const Placement& at) {
        engine::GameObject& object = scene.CreateObject(std::string(name));
        object.GetTransform().SetPosition(at.position);
        object.GetTransform().SetRotation(base::Quaternion::Euler(0.0f, at.heading, 0.0f));
    };
    place(game::ReadDist::startName, placement.start);
    place(game::ReadDist::finishName, placement.finish);
    place(game::ReadDist::runnerName, placement.runner);
    std::vector<std::string> names;
    for (size_t k = 0; k < placement.controls.size(); ++k) {
        names.push_back("KP_" + std::to_string(k + 1));
        scene.CreateObject(names.back()).GetTransform().SetPosition(placement.controls[k]);
    }
    // The finish closes the list, so three controls give KP_1, KP_2, KP_3 and then the finish's
    // name. The script finds objects by these names, so they must match the ones created above.
    names.emplace_back(game::ReadDist::finishName);
    auto& capture = scene.CreateObject("Layout capture").AddComponent<game::ReadDist>();
    // The list is filled after the component is added, so it must be in place before the script
    // first reads it.
    capture.dist = std::move(names);
    return capture;
}

}  // namespace kite::app

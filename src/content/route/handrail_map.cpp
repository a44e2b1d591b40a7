/*
 * Turns a world into a yes-or-no grid of ground close to a line worth following. The constructor
 * does the heavy work: it gives handrail cells distance 0, spreads distances out from them and
 * keeps only whether each cell is within reach. IsNear then looks up one cell, and ShareNear
 * samples a line through IsNear and weighs the hits by length. Cells are one metre wide, counted
 * from origin_, and near_ is stored row by row with i running fastest.
 */
#include "content/route/handrail_map.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "content/world/shape_math.h"

namespace kite::content {

namespace {

// Open land beside a class that this test leaves out makes no edge, so a new kind of forest must
// be added here to count.
bool IsForest(GroundClass ground) {
    return ground == GroundClass::OpenForest || ground == GroundClass::SlowRun || ground == GroundClass::Walk ||
           ground == GroundClass::Fight;
}

bool IsOpenLand(GroundClass ground) {
    return ground == GroundClass::OpenLand || ground == GroundClass::RoughOpen;
}

}  // namespace

HandrailMap::HandrailMap(const World& world, float reach)
    : origin_(world.ground.Origin()), width_(world.ground.Width()), depth_(world.ground.Depth()) {
    const size_t count = static_cast<size_t>(width_) * static_cast<size_t>(depth_);
    const auto index = [this](int i, int j) {
        return static_cast<size_t>(j) * static_cast<size_t>(width_) + static_cast<size_t>(i);
    };
    // Distance in metres from each cell's middle to the nearest handrail cell, by a two-pass chamfer sweep.
    constexpr float far = std::numeric_limits<float>::max();
    std::vector<float> distance(count, far);
    const GroundGrid& ground = world.ground;
    for (int j = 0; j < depth_; ++j) {
        for (int i = 0; i < width_; ++i) {
            const GroundClass here = ground.CellClass(i, j);
            bool handrail = here == GroundClass::Path || here == GroundClass::Road;
            const int neighbours[4][2] = {{i + 1, j}, {i - 1, j}, {i, j + 1}, {i, j - 1}};
            for (const auto& n : neighbours) {
                // Once one neighbour matches, the rest are skipped, so a later one cannot set
                // handrail back to false. The bounds are tested before CellClass is asked.
                if (handrail || n[0] < 0 || n[1] < 0 || n[0] >= width_ || n[1] >= depth_) {
                    continue;
                }
                const GroundClass there = ground.CellClass(n[0], n[1]);
                // A shore seen from the land, and open land's edge seen from inside it.
                handrail = (here != GroundClass::Water && there == GroundClass::Water) ||
                           (IsOpenLand(here) && IsForest(there));
            }
            if (handrail) {
                distance[index(i, j)] = 0.0f;
            }
        }
    }
    const auto markLine = [&](const std::vector<base::Vector2>& points, float halfWidth) {
        // A line of fewer than two points has no segment and marks nothing.
        for (size_t k = 1; k < points.size(); ++k) {
            const base::Vector2 a = points[k - 1];
            const base::Vector2 b = points[k];
            // Half the diagonal of a one-metre cell is about 0.707, so this widening catches every
            // cell the line crosses, even at a corner. Without it a fence, which has no width
            // here, could slip between cell middles and leave gaps. A stream 2 m wide marks
            // middles within 1.71 m of its centre line.
            const float grow = halfWidth + 0.71f;
            // Clamping keeps the indices on the grid. For a line wholly outside, the first index
            // ends up past the last and the loops do not run.
            const int i0 = std::max(0, static_cast<int>(std::floor(std::min(a.x, b.x) - grow - origin_.x)));
            const int i1 = std::min(width_ - 1, static_cast<int>(std::floor(std::max(a.x, b.x) + grow - origin_.x)));
            const int j0 = std::max(0, static_cast<int>(std::floor(std::min(a.y, b.y) - grow - origin_.y)));
            const int j1 = std::min(depth_ - 1, static_cast<int>(std::floor(std::max(a.y, b.y) + grow - origin_.y)));
            for (int j = j0; j <= j1; ++j) {
                for (int i = i0; i <= i1; ++i) {
                    if (DistanceToSegment(ground.CellCentre(i, j), a, b) <= grow) {
                        distance[index(i, j)] = 0.0f;
                    }
                }
            }
        }
    };
    for (const Stream& stream : world.streams) {
        std::vector<base::Vector2> line;
        for (const base::Vector3& p : stream.points) {
            line.push_back({p.x, p.z});
        }
        markLine(line, stream.width * 0.5f);
    }
    for (const Fence& fence : world.fences) {
        markLine(fence.points, 0.0f);
    }

    constexpr float diagonal = 1.41421356f;
    // This order means the four neighbours read here already hold their result from this sweep.
    // Steps cost 1 or 1.414, which overstates some slanting distances: two cells across and one up
    // comes to 2.41 against a true 2.24.
    for (int j = 0; j < depth_; ++j) {
        for (int i = 0; i < width_; ++i) {
            float& d = distance[index(i, j)];
            if (i > 0) {
                d = std::min(d, distance[index(i - 1, j)] + 1.0f);
            }
            if (j > 0) {
                d = std::min(d, distance[index(i, j - 1)] + 1.0f);
                if (i > 0) {
                    d = std::min(d, distance[index(i - 1, j - 1)] + diagonal);
                }
                if (i + 1 < width_) {
                    d = std::min(d, distance[index(i + 1, j - 1)] + diagonal);
                }
            }
        }
    }
    // Runs backwards over the finished first sweep to take in the other four neighbours. Without
    // it cells in rows below a handrail would not learn of it.
    for (int j = depth_ - 1; j >= 0; --j) {
        for (int i = width_ - 1; i >= 0; --i) {
            float& d = distance[index(i, j)];
            if (i + 1 < width_) {
                d = std::min(d, distance[index(i + 1, j)] + 1.0f);
            }
            if (j + 1 < depth_) {
                d = std::min(d, distance[index(i, j + 1)] + 1.0f);
                if (i + 1 < width_) {
                    d = std::min(d, distance[index(i + 1, j + 1)] + diagonal);
                }
                if (i > 0) {
                    d = std::min(d, distance[index(i - 1, j + 1)] + diagonal);
                }
            }
        }
    }
    near_.assign(count, 0);
    for (size_t k = 0; k < count; ++k) {
        // A distance equal to reach still counts as near.
        near_[k] = distance[k] <= reach ? 1 : 0;
    }
}

bool HandrailMap::CellOf(base::Vector2 p, int& i, int& j) const {
    const float fx = std::floor(p.x - origin_.x);
    const float fz = std::floor(p.y - origin_.y);
    // Written as a negated test so that NaN, which fails every comparison, is turned away too. The
    // casts to int come after it because converting a float out of range is undefined.
    if (!(fx >= 0.0f && fz >= 0.0f && fx < static_cast<float>(width_) && fz < static_cast<float>(depth_))) {
        return false;
    }
    i = static_cast<int>(fx);
    j = static_cast<int>(fz);
    return true;
}

bool HandrailMap::IsNear(base::Vector2 p) const {
    int i = 0;
    int j = 0;
    // CellOf has to come first: it fills i and j and guards the lookup.
    return CellOf(p, i, j) && near_[static_cast<size_t>(j) * static_cast<size_t>(width_) + static_cast<size_t>(i)] != 0;
}

float HandrailMap::ShareNear(const std::vector<base::Vector3>& points) const {
    constexpr float step = 0.5f;
    float total = 0.0f;
    float near = 0.0f;
    for (size_t k = 1; k < points.size(); ++k) {
        const base::Vector2 a{points[k - 1].x, points[k - 1].z};
        const base::Vector2 b{points[k].x, points[k].z};
        const float length = base::Vector2::Distance(a, b);
        // Rounds up so that no piece is longer than step: 1.2 m gives 3 pieces of 0.4 m, sampled
        // at 0.2, 0.6 and 1.0. At least one piece keeps repeated points from dividing by zero;
        // they add no length.
        const int steps = std::max(1, static_cast<int>(std::ceil(length / step)));
        const float ds = length / static_cast<float>(steps);
        for (int s = 0; s < steps; ++s) {
            const base::Vector2 p =
                base::Vector2::Lerp(a, b, (static_cast<float>(s) + 0.5f) / static_cast<float>(steps));
            // Pieces off the grid add to the total but not to near, so they lower the share.
            total += ds;
            if (IsNear(p)) {
                near += ds;
            }
        }
    }
    return total > 0.0f ? near / total : 0.0f;
}

}  // namespace kite::content

/*
 * Lays a world out as one-metre cells, each with an open flag, a speed factor and a height, so
 * that moves can be judged cell by cell. The constructor works in an order that matters: ground
 * and edge first, then bridges reopen cells, then solid things close them, so an obstacle on a
 * bridge still blocks it. Afterwards CanStep judges a move between neighbours and NearestOpen
 * finds an open cell close to a point. Whether a cell is covered depends on its middle alone.
 */
#include "content/route/route_grid.h"

#include <algorithm>
#include <cmath>

#include "base/mathf.h"
#include "content/world/shape_math.h"

namespace kite::content {

namespace {

// A rock face is a slab this thick in front of the step it stands on.
constexpr float rockFaceThickness = 0.3f;
// A fence's posts and wire.
constexpr float fenceThickness = 0.1f;

}  // namespace

RouteGrid::RouteGrid(const World& world, const RouteGridDef& def)
    : origin_(world.ground.Origin()), width_(world.ground.Width()), depth_(world.ground.Depth()) {
    const size_t cells = static_cast<size_t>(width_) * static_cast<size_t>(depth_);
    open_.assign(cells, 1);
    factor_.assign(cells, 1.0f);
    height_.assign(cells, 0.0f);
    // The limit as metres of rise per metre of run: 45 degrees gives 1.
    maxRise_ = std::tan(def.slopeLimitDegrees * base::deg2Rad);

    const std::vector<base::Vector2> edge = world.EdgePolygon();
    for (int j = 0; j < depth_; ++j) {
        for (int i = 0; i < width_; ++i) {
            const size_t k = static_cast<size_t>(Index(i, j));
            const GroundClass ground = world.ground.CellClass(i, j);
            const base::Vector2 p = CellCentre(i, j);
            factor_[k] = def.speedZones ? content::SpeedFactor(ground) : 1.0f;
            // Taken over all cells, closed ones included, so no cell's factor is above it.
            fastestFactor_ = std::max(fastestFactor_, factor_[k]);
            height_[k] = world.heights.HeightAt(p.x, p.y);
            // Fewer than three corners enclose no area, so then only water closes cells in this
            // pass.
            if (ground == GroundClass::Water || (edge.size() >= 3 && !PointInPolygon(edge, p))) {
                open_[k] = 0;
            }
        }
    }
    // Bridge decks: open over the water, at the deck's height, falling to the banks' heights only where the ground
    // is higher.
    for (const Crossing& crossing : world.crossings) {
        if (crossing.kind != CrossingKind::Bridge) {
            continue;
        }
        const base::Vector2 a{crossing.a.x, crossing.a.z};
        const base::Vector2 b{crossing.b.x, crossing.b.z};
        const float reach = crossing.width * 0.5f;
        const base::Vector2 lo{std::min(a.x, b.x) - reach, std::min(a.y, b.y) - reach};
        const base::Vector2 hi{std::max(a.x, b.x) + reach, std::max(a.y, b.y) + reach};
        int i0 = 0;
        int j0 = 0;
        int i1 = 0;
        int j1 = 0;
        CellOf(lo, i0, j0);
        CellOf(hi, i1, j1);
        for (int j = std::max(0, j0 - 1); j <= std::min(depth_ - 1, j1 + 1); ++j) {
            for (int i = std::max(0, i0 - 1); i <= std::min(width_ - 1, i1 + 1); ++i) {
                // Measured from the centre line between the two ends, so the deck also reaches
                // half its width past each end. The extra cell around the search range adds
                // nothing by itself, as this test decides.
                if (DistanceToSegment(CellCentre(i, j), a, b) > reach) {
                    continue;
                }
                const size_t k = static_cast<size_t>(Index(i, j));
                open_[k] = 1;
                // The deck is level at its higher end. With ends at 2.0 and 2.4, a cell whose
                // ground is at 1.0 becomes 2.4 and a bank at 2.6 stays 2.6. This needs the ground
                // heights filled in above.
                height_[k] = std::max(height_[k], std::max(crossing.a.y, crossing.b.y));
            }
        }
    }

    // Obstacles grow by the runner's radius so that the runner can be treated as a point: a trunk
    // of radius 0.2 and a runner of 0.3 close middles up to 0.5 m from the tree.
    const float r = def.runnerRadius;
    for (const Tree& tree : world.trees) {
        CloseDisc({tree.position.x, tree.position.z}, tree.trunkRadius + r);
    }
    for (const Boulder& boulder : world.boulders) {
        CloseDisc({boulder.position.x, boulder.position.z}, boulder.radius + r);
    }
    for (const Cliff& cliff : world.cliffs) {
        // Moves the centre line half a thickness against outward, which has to be of unit length.
        // With r at 0.3 the closed band then reaches 0.3 m out from the line a to b and 0.6 m
        // behind it.
        const base::Vector2 inward = cliff.outward * (-rockFaceThickness * 0.5f);
        CloseSegment(base::Vector2(cliff.a.x, cliff.a.z) + inward, base::Vector2(cliff.b.x, cliff.b.z) + inward,
                     rockFaceThickness * 0.5f + r);
    }
    for (const Building& building : world.buildings) {
        CloseBox({building.centre.x, building.centre.z}, building.axis, building.halfLength, building.halfWidth, r);
    }
    for (const Ruin& ruin : world.ruins) {
        // The whole rectangle closes, the ground inside the walls included.
        CloseBox({ruin.centre.x, ruin.centre.z}, ruin.axis, ruin.halfLength, ruin.halfWidth, r);
    }
    for (const Fence& fence : world.fences) {
        // Each pair of neighbouring points is one stretch; a fence of a single point closes
        // nothing.
        for (size_t k = 1; k < fence.points.size(); ++k) {
            CloseSegment(fence.points[k - 1], fence.points[k], fenceThickness + r);
        }
    }
    for (const EdgePiece& piece : world.edge) {
        CloseSegment(piece.a, piece.b, fenceThickness + r);
    }
}

bool RouteGrid::CellOf(base::Vector2 p, int& i, int& j) const {
    const float fx = std::floor(p.x - origin_.x);
    const float fz = std::floor(p.y - origin_.y);
    // Off the grid i and j keep the values the caller gave them. NaN fails the inner test and so
    // counts as off the grid.
    if (!(fx >= 0.0f && fz >= 0.0f && fx < static_cast<float>(width_) && fz < static_cast<float>(depth_))) {
        return false;
    }
    i = static_cast<int>(fx);
    j = static_cast<int>(fz);
    return true;
}

base::Vector2 RouteGrid::CellCentre(int i, int j) const {
    // Half a cell is added to reach the middle: with the origin at (0, 0), cell (3, 4) gives (3.5,
    // 4.5).
    return origin_ + base::Vector2(static_cast<float>(i) + 0.5f, static_cast<float>(j) + 0.5f);
}

// Meant for cells that touch, since WithinSlope takes the run as one cell straight or diagonal
// whatever the real gap is.
bool RouteGrid::CanStep(int i0, int j0, int i1, int j1) const {
    if (!InGrid(i0, j0) || !InGrid(i1, j1) || !IsOpen(i0, j0) || !IsOpen(i1, j1)) {
        return false;
    }
    const int di = i1 - i0;
    const int dj = j1 - j0;
    // A diagonal step passes the corner where four cells meet, so both cells beside it must be
    // open, or a route would cut across an obstacle's corner. Both ends being in the grid puts
    // these two in it as well.
    if (di != 0 && dj != 0 && (!IsOpen(i1, j0) || !IsOpen(i0, j1))) {
        return false;
    }
    return WithinSlope(i0, j0, i1, j1);
}

bool RouteGrid::WithinSlope(int i0, int j0, int i1, int j1) const {
    // The distance between the middles. With maxRise_ at 1 a straight step may change height by 1
    // m and a diagonal one by 1.41 m, uphill or downhill alike.
    const float run = i1 != i0 && j1 != j0 ? 1.41421356f : 1.0f;
    return std::fabs(Height(i1, j1) - Height(i0, j0)) <= maxRise_ * run;
}

bool RouteGrid::NearestOpen(base::Vector2 p, float reach, int& i, int& j) const {
    // One cell beyond the rounded-up reach, so that p's place within its own cell cannot leave a
    // candidate out. A reach of 2 searches 7 by 7 cells.
    const int cells = static_cast<int>(std::ceil(reach)) + 1;
    const int ci = static_cast<int>(std::floor(p.x - origin_.x));
    const int cj = static_cast<int>(std::floor(p.y - origin_.y));
    // Starting from the squared reach turns away cells farther off, while a middle at exactly
    // reach still passes.
    float best = reach * reach;
    bool found = false;
    for (int q = cj - cells; q <= cj + cells; ++q) {
        for (int k = ci - cells; k <= ci + cells; ++k) {
            if (!InGrid(k, q) || !IsOpen(k, q)) {
                continue;
            }
            const float d = (CellCentre(k, q) - p).SqrMagnitude();
            if (d <= best) {
                // On a tie the first cell found stays, the one with the lowest q and then the
                // lowest k, so a point where four open cells meet gets the same answer each time.
                // i and j are written only when a cell is found.
                if (found && d == best) {
                    continue;
                }
                best = d;
                i = k;
                j = q;
                found = true;
            }
        }
    }
    return found;
}

void RouteGrid::CloseDisc(base::Vector2 centre, float radius) {
    // The ranges are clamped to the grid, so a disc wholly outside leaves them empty. A disc of
    // radius 0.5 about (3.5, 4.5), with the origin at (0, 0), looks at cells 3 and 4 across but
    // closes only (3, 4), as the next middle is 1 m away.
    const int i0 = std::max(0, static_cast<int>(std::floor(centre.x - radius - origin_.x)));
    const int i1 = std::min(width_ - 1, static_cast<int>(std::floor(centre.x + radius - origin_.x)));
    const int j0 = std::max(0, static_cast<int>(std::floor(centre.y - radius - origin_.y)));
    const int j1 = std::min(depth_ - 1, static_cast<int>(std::floor(centre.y + radius - origin_.y)));
    for (int j = j0; j <= j1; ++j) {
        for (int i = i0; i <= i1; ++i) {
            if ((CellCentre(i, j) - centre).SqrMagnitude() <= radius * radius) {
                Close(i, j);
            }
        }
    }
}

void RouteGrid::CloseSegment(base::Vector2 a, base::Vector2 b, float radius) {
    const int i0 = std::max(0, static_cast<int>(std::floor(std::min(a.x, b.x) - radius - origin_.x)));
    const int i1 = std::min(width_ - 1, static_cast<int>(std::floor(std::max(a.x, b.x) + radius - origin_.x)));
    const int j0 = std::max(0, static_cast<int>(std::floor(std::min(a.y, b.y) - radius - origin_.y)));
    const int j1 = std::min(depth_ - 1, static_cast<int>(std::floor(std::max(a.y, b.y) + radius - origin_.y)));
    for (int j = j0; j <= j1; ++j) {
        for (int i = i0; i <= i1; ++i) {
            // Distance to the segment rounds off both ends, so stretches that share a point join
            // without a notch at the bend.
            if (DistanceToSegment(CellCentre(i, j), a, b) <= radius) {
                Close(i, j);
            }
        }
    }
}

void RouteGrid::CloseBox(base::Vector2 centre, base::Vector2 axis, float halfLength, float halfWidth, float grow) {
    const base::Vector2 across = RightOf(axis);
    const float reach = std::sqrt(halfLength * halfLength + halfWidth * halfWidth) + grow;
    const int i0 = std::max(0, static_cast<int>(std::floor(centre.x - reach - origin_.x)));
    const int i1 = std::min(width_ - 1, static_cast<int>(std::floor(centre.x + reach - origin_.x)));
    const int j0 = std::max(0, static_cast<int>(std::floor(centre.y - reach - origin_.y)));
    const int j1 = std::min(depth_ - 1, static_cast<int>(std::floor(centre.y + reach - origin_.y)));
    for (int j = j0; j <= j1; ++j) {
        for (int i = i0; i <= i1; ++i) {
            const base::Vector2 d = CellCentre(i, j) - centre;
            // The two dot products are the offsets along and across the box, in metres only if
            // axis is of unit length. Half sizes of 4 and 2.5 with grow at 0.3 close middles
            // within 4.3 and 2.8, and the corners stay square.
            if (std::fabs(base::Vector2::Dot(d, axis)) <= halfLength + grow &&
                std::fabs(base::Vector2::Dot(d, across)) <= halfWidth + grow) {
                Close(i, j);
            }
        }
    }
}

}  // namespace kite::content

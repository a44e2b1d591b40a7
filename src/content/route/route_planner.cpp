/*
 * Finds a least-cost way over the grid's cells, pulls it straight and turns it into ground points
 * with length, climb and time. Plan moves an end on closed or off-grid ground to an open cell,
 * lets Search link the two cells, then gives Straighten the waypoints with their running costs.
 * WalkAlong is the shared measure, both for Straighten's comparisons and for the final figures.
 * Costs are seconds at 1 m/s throughout; the runner's speed is divided in last, by TimeAlong.
 */
#include "content/route/route_planner.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <queue>
#include <utility>

namespace kite::content {

namespace {

// Lines are measured in steps this long: short enough that no cell is stepped over, except at a corner.
constexpr float sampleStep = 0.2f;
// A straight run may replace at most this many waypoints of the searched route at a time.
constexpr int straightenWindow = 64;
// Straightening gives up after this many waypoints in a row that a straight run could not improve on.
constexpr int straightenPatience = 12;
constexpr float unreached = std::numeric_limits<float>::infinity();

// A search step as cell offsets, with the metres between the two cells' middles: a knight's move
// is the square root of 5.
struct Move {
    int di = 0;
    int dj = 0;
    float length = 1.0f;
};

// The eight neighbours and the eight knight's moves: with these the searched routes stay within a few per cent of
// the straight line in any direction.
constexpr Move moves[] = {
    {1, 0, 1.0f},        {-1, 0, 1.0f},        {0, 1, 1.0f},         {0, -1, 1.0f},
    {1, 1, 1.41421356f}, {1, -1, 1.41421356f}, {-1, 1, 1.41421356f}, {-1, -1, 1.41421356f},
    {2, 1, 2.23606798f}, {2, -1, 2.23606798f}, {-2, 1, 2.23606798f}, {-2, -1, 2.23606798f},
    {1, 2, 2.23606798f}, {1, -2, 2.23606798f}, {-1, 2, 2.23606798f}, {-1, -2, 2.23606798f},
};

}  // namespace

RoutePlanner::RoutePlanner(const World& world, const RoutePlannerDef& def)
    : def_(def), grid_(world, def.grid), heights_(world.heights) {}

Route RoutePlanner::Plan(base::Vector2 from, base::Vector2 to, float speed) const {
    Route route;
    if (!(speed > 0.0f) || !std::isfinite(speed)) {
        return route;
    }
    // An end in a closed cell (a flag at a boulder's foot) starts the search from the nearest open one.
    Ends ends;
    Cell start;
    Cell goal;
    if (const bool inGrid = grid_.CellOf(from, start.i, start.j); !inGrid || !grid_.IsOpen(start.i, start.j)) {
        // Noted before NearestOpen overwrites start, so that Straighten may run straight out of
        // this closed cell. Outside the grid, -1, -1 matches no cell a run may stand in.
        ends.from = inGrid ? start : Cell{-1, -1};
        if (!grid_.NearestOpen(from, def_.reach, start.i, start.j)) {
            return route;
        }
    }
    if (const bool inGrid = grid_.CellOf(to, goal.i, goal.j); !inGrid || !grid_.IsOpen(goal.i, goal.j)) {
        ends.to = inGrid ? goal : Cell{-1, -1};
        if (!grid_.NearestOpen(to, def_.reach, goal.i, goal.j)) {
            return route;
        }
    }
    std::vector<float> searchCosts;
    const std::vector<Cell> cells = Search(start, goal, searchCosts);
    if (cells.empty()) {
        return route;
    }

    // The waypoints: the exact ends and every searched cell's middle, with the running cost to each.
    std::vector<base::Vector2> points = {from};
    std::vector<float> costs = {0.0f};
    // Null ends, because this stretch may cross closed ground. A lead of 0.5 and search costs 0,
    // 1, 2 make the running costs 0, 0.5, 1.5, 2.5.
    const float lead = WalkAlong(from, grid_.CellCentre(start.i, start.j), nullptr).cost;
    for (size_t k = 0; k < cells.size(); ++k) {
        points.push_back(grid_.CellCentre(cells[k].i, cells[k].j));
        costs.push_back(lead + searchCosts[k]);
    }
    // Must come before the goal point is appended: points.back() is still the goal cell's middle
    // here.
    costs.push_back(costs.back() + WalkAlong(points.back(), to, nullptr).cost);
    points.push_back(to);
    const std::vector<base::Vector2> kept = Straighten(points, costs, ends);

    route.found = true;
    for (size_t k = 0; k < kept.size(); ++k) {
        const base::Vector2 p = kept[k];
        int i = 0;
        int j = 0;
        // The ends stand on the ground itself; the waypoints between run where the runner's feet are, on a bridge's
        // deck too.
        const bool between = k > 0 && k + 1 < kept.size() && grid_.CellOf(p, i, j);
        route.points.push_back({p.x, between ? grid_.Height(i, j) : heights_.HeightAt(p.x, p.y), p.y});
    }
    for (size_t k = 1; k < kept.size(); ++k) {
        const Walk walk = WalkAlong(kept[k - 1], kept[k], nullptr);
        route.length += walk.length;
        route.climb += walk.climb;
    }
    route.time = TimeAlong(route.points, speed);
    return route;
}

float RoutePlanner::TimeAlong(const std::vector<base::Vector3>& points, float speed) const {
    if (!(speed > 0.0f)) {
        return unreached;
    }
    double cost = 0.0;
    for (size_t k = 1; k < points.size(); ++k) {
        const base::Vector2 a{points[k - 1].x, points[k - 1].z};
        const base::Vector2 b{points[k].x, points[k].z};
        cost += static_cast<double>(WalkAlong(a, b, nullptr).cost);
    }
    // 100 flat metres at factor 0.5 cost 200, which at 4 m/s takes 50 seconds.
    return static_cast<float>(cost / static_cast<double>(speed));
}

// Descents cost nothing and give nothing back, so Search's estimate stays a lower bound. With
// climbCost 8, rising 2 m onto ground of factor 0.5 costs 8 * 2 / 0.5 = 32.
float RoutePlanner::ClimbCost(float rise, float factor) const {
    return rise > 0.0f ? def_.climbCost * rise / factor : 0.0f;
}

// Takes the speed factor at the middle of each short step and charges climbs as the cell changes.
// When open comes back false, the other figures are partial and must not be used.
RoutePlanner::Walk RoutePlanner::WalkAlong(base::Vector2 a, base::Vector2 b, const Ends* ends) const {
    Walk walk;
    // Reads ends without a null check, so this and canStep may be called only when ends is given.
    // InGrid comes first because IsOpen indexes unchecked.
    const auto passable = [&](Cell c) {
        return grid_.InGrid(c.i, c.j) && (grid_.IsOpen(c.i, c.j) || c == ends->from || c == ends->to);
    };
    const auto canStep = [&](Cell p, Cell c) {
        if (std::abs(c.i - p.i) > 1 || std::abs(c.j - p.j) > 1 || !passable(c)) {
            return false;
        }
        if (c.i != p.i && c.j != p.j && (!passable({c.i, p.j}) || !passable({p.i, c.j}))) {
            return false;
        }
        return grid_.WithinSlope(p.i, p.j, c.i, c.j);
    };
    Cell previous{-1, -1};
    const bool inside = grid_.CellOf(a, previous.i, previous.j);
    if (ends != nullptr && (!inside || !passable(previous))) {
        walk.open = false;
        return walk;
    }
    // Entering a cell climbs from the one before it.
    const auto enter = [&](Cell cell) {
        if (grid_.InGrid(previous.i, previous.j) && grid_.InGrid(cell.i, cell.j)) {
            const float rise = grid_.Height(cell.i, cell.j) - grid_.Height(previous.i, previous.j);
            walk.climb += std::max(0.0f, rise);
            walk.cost += ClimbCost(rise, grid_.SpeedFactor(cell.i, cell.j));
        }
        previous = cell;
    };
    walk.length = base::Vector2::Distance(a, b);
    // At least one step, so that coincident points do not divide by zero. A 0.5 m run takes 3
    // steps of about 0.167 m.
    const int steps = std::max(1, static_cast<int>(std::ceil(walk.length / sampleStep)));
    const float ds = walk.length / static_cast<float>(steps);
    for (int s = 0; s < steps; ++s) {
        const base::Vector2 p = base::Vector2::Lerp(a, b, (static_cast<float>(s) + 0.5f) / static_cast<float>(steps));
        Cell cell{-1, -1};
        const bool onGrid = grid_.CellOf(p, cell.i, cell.j);
        if (cell != previous) {
            if (ends != nullptr && (!onGrid || !canStep(previous, cell))) {
                walk.open = false;
                return walk;
            }
            enter(cell);
        }
        walk.cost += ds / (onGrid ? grid_.SpeedFactor(cell.i, cell.j) : 1.0f);
    }
    // The last sample lies half a step short of b, so b's own cell may still have to be tested and
    // its climb charged.
    Cell last{-1, -1};
    if (grid_.CellOf(b, last.i, last.j) && last != previous) {
        if (ends != nullptr && !canStep(previous, last)) {
            walk.open = false;
            return walk;
        }
        enter(last);
    }
    return walk;
}

std::vector<RoutePlanner::Cell> RoutePlanner::Search(Cell start, Cell goal, std::vector<float>& costs) const {
    const size_t count = static_cast<size_t>(grid_.Width()) * static_cast<size_t>(grid_.Depth());
    std::vector<float> reached(count, unreached);
    std::vector<int> parent(count, -1);
    std::vector<uint8_t> settled(count, 0);
    const base::Vector2 goalCentre = grid_.CellCentre(goal.i, goal.j);
    const float fastest = grid_.FastestFactor();
    // A* needs this not to exceed the true remaining cost, hence the straight distance at the
    // grid's best factor, with climbs left out. Too high an estimate could settle the goal by a
    // dearer route.
    const auto estimate = [&](int i, int j) {
        return base::Vector2::Distance(grid_.CellCentre(i, j), goalCentre) / fastest;
    };
    // Ties between equal estimates go to the lower cell index, so every run finds the same route.
    using Entry = std::pair<float, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
    const int startIndex = grid_.Index(start.i, start.j);
    const int goalIndex = grid_.Index(goal.i, goal.j);
    reached[static_cast<size_t>(startIndex)] = 0.0f;
    open.push({estimate(start.i, start.j), startIndex});
    while (!open.empty()) {
        const int index = open.top().second;
        open.pop();
        // A cell is queued again when a cheaper way to it turns up; its older, dearer entry is
        // dropped here.
        if (settled[static_cast<size_t>(index)] != 0) {
            continue;
        }
        settled[static_cast<size_t>(index)] = 1;
        if (index == goalIndex) {
            break;
        }
        const int i = index % grid_.Width();
        const int j = index / grid_.Width();
        const float here = reached[static_cast<size_t>(index)];
        const float wHere = 1.0f / grid_.SpeedFactor(i, j);
        for (const Move& move : moves) {
            const int ni = i + move.di;
            const int nj = j + move.dj;
            // With both ends of a move in the grid, the cells between are too, so the unchecked
            // lookups below stay in range.
            if (!grid_.InGrid(ni, nj)) {
                continue;
            }
            const int next = grid_.Index(ni, nj);
            if (settled[static_cast<size_t>(next)] != 0) {
                continue;
            }
            float cost = 0.0f;
            const bool knight = std::abs(move.di) + std::abs(move.dj) == 3;
            if (knight) {
                // The cells a straight line through the move's middles crosses, in order.
                const int si = move.di > 0 ? 1 : -1;
                const int sj = move.dj > 0 ? 1 : -1;
                const bool wide = std::abs(move.di) == 2;
                // A (2, 1) move from (0, 0) passes (1, 0) and (1, 1); a (1, 2) move passes (0, 1)
                // and (1, 1).
                const Cell chain[4] = {{i, j}, wide ? Cell{i + si, j} : Cell{i, j + sj}, {i + si, j + sj}, {ni, nj}};
                float weights = 0.0f;
                bool passable = true;
                for (int k = 1; k < 4 && passable; ++k) {
                    passable = grid_.CanStep(chain[k - 1].i, chain[k - 1].j, chain[k].i, chain[k].j);
                }
                if (!passable) {
                    continue;
                }
                for (const Cell& c : chain) {
                    weights += 1.0f / grid_.SpeedFactor(c.i, c.j);
                }
                // Each cell holds a quarter of the line. With one at factor 0.5 and three at 1,
                // the cost is 2.236 * 5 / 4, about 2.795.
                cost = move.length * weights * 0.25f;
            } else {
                if (!grid_.CanStep(i, j, ni, nj)) {
                    continue;
                }
                // The border lies halfway: a straight step from factor 1 to 0.5 costs (1 + 2) / 2
                // = 1.5.
                cost = move.length * (wHere + 1.0f / grid_.SpeedFactor(ni, nj)) * 0.5f;
            }
            cost += ClimbCost(grid_.Height(ni, nj) - grid_.Height(i, j), grid_.SpeedFactor(ni, nj));
            const float total = here + cost;
            if (total < reached[static_cast<size_t>(next)]) {
                reached[static_cast<size_t>(next)] = total;
                parent[static_cast<size_t>(next)] = index;
                open.push({total + estimate(ni, nj), next});
            }
        }
    }
    std::vector<Cell> cells;
    costs.clear();
    if (settled[static_cast<size_t>(goalIndex)] == 0) {
        return cells;
    }
    // The start's parent is still -1, which ends the walk back.
    for (int index = goalIndex; index >= 0; index = parent[static_cast<size_t>(index)]) {
        cells.push_back({index % grid_.Width(), index / grid_.Width()});
        costs.push_back(reached[static_cast<size_t>(index)]);
    }
    std::reverse(cells.begin(), cells.end());
    std::reverse(costs.begin(), costs.end());
    return cells;
}

// Greedy: from each kept waypoint it takes the farthest later one it finds that a straight run
// reaches at no more than the searched cost, and goes on from there. The next waypoint is the
// fallback, taken unchecked, so the loop moves forward even where no straight run is open.
std::vector<base::Vector2> RoutePlanner::Straighten(const std::vector<base::Vector2>& points,
                                                    const std::vector<float>& costs, const Ends& ends) const {
    std::vector<base::Vector2> kept = {points.front()};
    const int last = static_cast<int>(points.size()) - 1;
    int from = 0;
    while (from < last) {
        int best = from + 1;
        int misses = 0;
        for (int to = from + 2; to <= std::min(last, from + straightenWindow); ++to) {
            const Walk straight = WalkAlong(points[static_cast<size_t>(from)], points[static_cast<size_t>(to)], &ends);
            if (!straight.open) {
                break;
            }
            const float searched = costs[static_cast<size_t>(to)] - costs[static_cast<size_t>(from)];
            // The slack absorbs rounding between the two measures: a searched cost of 100 admits
            // up to about 100.0101.
            if (straight.cost <= searched * 1.0001f + 1e-4f) {
                best = to;
                misses = 0;
            } else if (++misses > straightenPatience) {
                // A dearer run does not stop the scan at once, since a later waypoint may line up
                // better; the thirteenth miss in a row does.
                break;
            }
        }
        kept.push_back(points[static_cast<size_t>(best)]);
        from = best;
    }
    return kept;
}

}  // namespace kite::content

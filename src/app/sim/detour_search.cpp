/*
 * Runs an A* search over a window of the ground grid, with travel time as the cost, and tests
 * straight runs by the same step rule. Find sets the two ends, Search builds the window with its
 * cache of open cells, and Find drops both again. Search and GentleRun judge a move through Step,
 * which asks Open about the cells and the grid about the slope. Blocked cells outlast a search and
 * stay closed until they are cleared.
 */
#include "app/sim/detour_search.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <queue>
#include <utility>

namespace kite::app {

namespace {

constexpr float diagonal = 1.41421356f;
// Samples of a straight run per metre.
constexpr float samplesPerMetre = 3.0f;

}  // namespace

DetourSearch::DetourSearch(const content::RouteGrid& grid, const DetourSearchDef& def) : grid_(grid), def_(def) {}

// A point outside the grid closes nothing, and closing the same cell twice counts once.
void DetourSearch::Block(base::Vector2 p) {
    int i = 0;
    int j = 0;
    if (grid_.CellOf(p, i, j)) {
        blocked_.insert(grid_.Index(i, j));
    }
}

// Outside a search the window is 0 wide, so the answer is worked out afresh and a new Block shows
// at once.
bool DetourSearch::Open(int i, int j) const {
    const int li = i - window_.i0;
    const int lj = j - window_.j0;
    if (li < 0 || lj < 0 || li >= window_.width || lj >= window_.depth) {
        return OpenNow(i, j);
    }
    int8_t& known =
        window_.open[static_cast<size_t>(lj) * static_cast<size_t>(window_.width) + static_cast<size_t>(li)];
    // The answer can be kept because neither the ends nor the blocked cells change during a
    // search.
    if (known < 0) {
        known = OpenNow(i, j) ? 1 : 0;
    }
    return known == 1;
}

bool DetourSearch::OpenNow(int i, int j) const {
    // The grid bound comes first, so the other tests see only cells inside it.
    return grid_.InGrid(i, j) && grid_.IsOpen(i, j) && blocked_.count(grid_.Index(i, j)) == 0 &&
           (!Steep(i, j) || NearEnd(i, j));
}

bool DetourSearch::Steep(int i, int j) const {
    const float h = grid_.Height(i, j);
    constexpr int offsets[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const auto& offset : offsets) {
        const int ni = i + offset[0];
        const int nj = j + offset[1];
        // Rises and drops both count: at the default 0.7, a neighbour 0.8 lower makes this cell
        // steep, and this cell makes that one steep too. Neighbours beyond the grid's edge are
        // passed over.
        if (grid_.InGrid(ni, nj) && std::fabs(grid_.Height(ni, nj) - h) > def_.gentleRise) {
            return true;
        }
    }
    return false;
}

bool DetourSearch::NearEnd(int i, int j) const {
    const base::Vector2 c = grid_.CellCentre(i, j);
    for (const base::Vector2 end : ends_) {
        if (base::Vector2::Distance(c, end) <= def_.reach) {
            return true;
        }
    }
    return false;
}

bool DetourSearch::Step(int i0, int j0, int i1, int j1) const {
    if (!Open(i1, j1)) {
        return false;
    }
    const bool isDiagonal = i0 != i1 && j0 != j1;
    // A diagonal passes the corner of two more cells, so both must be open: (4,4) to (5,5) needs
    // (5,4) and (4,5).
    if (isDiagonal && (!Open(i1, j0) || !Open(i0, j1))) {
        return false;
    }
    return grid_.WithinSlope(i0, j0, i1, j1);
}

bool DetourSearch::GentleRun(base::Vector2 a, base::Vector2 b) const {
    const float length = base::Vector2::Distance(a, b);
    // A 2.5 m run gets ceil(7.5) = 8 samples. At least one is taken, so equal ends don't divide by
    // zero.
    const int samples = std::max(1, static_cast<int>(std::ceil(length * samplesPerMetre)));
    int pi = 0;
    int pj = 0;
    if (!grid_.CellOf(a, pi, pj)) {
        return false;
    }
    for (int s = 1; s <= samples; ++s) {
        const base::Vector2 p = a + (b - a) * (static_cast<float>(s) / static_cast<float>(samples));
        int i = 0;
        int j = 0;
        if (!grid_.CellOf(p, i, j)) {
            return false;
        }
        if (i == pi && j == pj) {
            continue;
        }
        // A run from cell to cell: the same rules as the search's steps, a corner cut included.
        if (std::abs(i - pi) > 1 || std::abs(j - pj) > 1 || !Step(pi, pj, i, j)) {
            return false;
        }
        pi = i;
        pj = j;
    }
    return true;
}

std::vector<base::Vector3> DetourSearch::Find(base::Vector2 from, base::Vector2 to) {
    // Set before the search, since the cached answers depend on NearEnd. Cleared afterwards, or
    // GentleRun would let steep cells near old ends through and cached answers would hide later
    // blocks.
    ends_ = {from, to};
    std::vector<base::Vector3> points = Search(from, to);
    ends_.clear();
    window_ = {};
    return points;
}

std::vector<base::Vector3> DetourSearch::Search(base::Vector2 from, base::Vector2 to) const {
    int si = 0;
    int sj = 0;
    int gi = 0;
    int gj = 0;
    if (!grid_.NearestOpen(from, def_.reach, si, sj) || !grid_.NearestOpen(to, def_.reach, gi, gj)) {
        return {};
    }
    // The window: both ends and the margin round them, inside the grid.
    const int reachCells = static_cast<int>(def_.margin);
    // With a margin of 60, columns 100 and 130 give a window from 40 to 190, 151 cells wide, if
    // the grid reaches that far.
    const int i0 = std::max(0, std::min(si, gi) - reachCells);
    const int j0 = std::max(0, std::min(sj, gj) - reachCells);
    const int i1 = std::min(grid_.Width() - 1, std::max(si, gi) + reachCells);
    const int j1 = std::min(grid_.Depth() - 1, std::max(sj, gj) + reachCells);
    const int w = i1 - i0 + 1;
    const int h = j1 - j0 + 1;
    window_ = {i0, j0, w, h, std::vector<int8_t>(static_cast<size_t>(w) * static_cast<size_t>(h), int8_t{-1})};
    const auto local = [&](int i, int j) {
        return static_cast<size_t>(j - j0) * static_cast<size_t>(w) + static_cast<size_t>(i - i0);
    };
    std::vector<float> cost(static_cast<size_t>(w) * static_cast<size_t>(h), std::numeric_limits<float>::infinity());
    std::vector<int> came(cost.size(), -1);
    // Dividing by the fastest factor keeps the estimate from exceeding the real cost, which the
    // least-time result rests on. For 5 cells by 3 it is about 6.24 over that factor.
    const float fastest = std::max(grid_.FastestFactor(), 0.01f);
    const auto estimate = [&](int i, int j) {
        const float di = static_cast<float>(std::abs(i - gi));
        const float dj = static_cast<float>(std::abs(j - gj));
        return (std::max(di, dj) + (diagonal - 1.0f) * std::min(di, dj)) / fastest;
    };
    using Entry = std::pair<float, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    cost[local(si, sj)] = 0.0f;
    open.push({estimate(si, sj), static_cast<int>(local(si, sj))});
    bool reached = false;
    while (!open.empty()) {
        const auto [priority, index] = open.top();
        open.pop();
        const int i = i0 + index % w;
        const int j = j0 + index / w;
        const float here = cost[static_cast<size_t>(index)];
        // A cell is pushed again when a cheaper way to it turns up, and its older entry stays
        // queued. That entry's priority is now too high, so it is skipped; the small slack allows
        // for rounding.
        if (priority > here + estimate(i, j) + 1e-4f) {
            continue;
        }
        if (i == gi && j == gj) {
            reached = true;
            break;
        }
        for (int dj = -1; dj <= 1; ++dj) {
            for (int di = -1; di <= 1; ++di) {
                const int ni = i + di;
                const int nj = j + dj;
                if ((di == 0 && dj == 0) || ni < i0 || nj < j0 || ni > i1 || nj > j1 || !Step(i, j, ni, nj)) {
                    continue;
                }
                const float run = di != 0 && dj != 0 ? diagonal : 1.0f;
                // The cell entered sets the speed: a diagonal into a factor of 0.5 costs about
                // 2.83. The floor keeps a zero factor from dividing by zero.
                const float factor = std::max(grid_.SpeedFactor(ni, nj), 0.01f);
                const float next = here + run / factor;
                const size_t n = local(ni, nj);
                if (next < cost[n]) {
                    cost[n] = next;
                    came[n] = index;
                    open.push({next + estimate(ni, nj), static_cast<int>(n)});
                }
            }
        }
    }
    if (!reached) {
        return {};
    }
    std::vector<base::Vector3> points;
    // Walks back from the goal. The start keeps its -1, as no step can beat its cost of 0, and so
    // ends the loop.
    for (int index = static_cast<int>(local(gi, gj)); index >= 0; index = came[static_cast<size_t>(index)]) {
        const int i = i0 + index % w;
        const int j = j0 + index / w;
        const base::Vector2 c = grid_.CellCentre(i, j);
        points.push_back({c.x, grid_.Height(i, j), c.y});
    }
    std::reverse(points.begin(), points.end());
    return points;
}

}  // namespace kite::app

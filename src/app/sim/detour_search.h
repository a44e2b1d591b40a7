// The bot's own way round what stopped it: a least-time search over the route planner's ground grid that keeps off
// cells steeper than a runner can surely climb (a bank or a ditch's wall that the planner's slope between cell
// middles lets through may still stop the body) and off the cells where the bot found itself blocked. Steep cells
// near the two ends are let through, so a runner standing in a ditch can still leave it. It searches a window round
// the two ends only, so a detour costs little.
#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "base/vector2.h"
#include "base/vector3.h"
#include "content/route/route_grid.h"

namespace kite::app {

struct DetourSearchDef {
    // Metres of rise from a cell to any of its four neighbours that the search still takes: 35 degrees.
    float gentleRise = 0.7f;
    // Metres round the two ends that the search may use.
    float margin = 60.0f;
    // The ends may stand this close to closed ground.
    float reach = 3.0f;
};

class DetourSearch final {
public:
    explicit DetourSearch(const content::RouteGrid& grid, const DetourSearchDef& def = {});

    // Closes the cell holding p for later searches and runs.
    void Block(base::Vector2 p);
    void ClearBlocks() { blocked_.clear(); }
    size_t Blocked() const { return blocked_.size(); }

    // Cell by cell from one ground point to the other (x, height, z), through gentle open ground; empty when there is
    // no such way inside the window.
    std::vector<base::Vector3> Find(base::Vector2 from, base::Vector2 to);
    // Whether a straight run stays on open, unblocked cells that are not steep.
    bool GentleRun(base::Vector2 a, base::Vector2 b) const;

private:
    std::vector<base::Vector3> Search(base::Vector2 from, base::Vector2 to) const;
    // Open, unblocked and not steep, or steep but within reach of one of the ends given; remembered for the cells of
    // the search in hand, whose steps ask again for the same cells many times over.
    bool Open(int i, int j) const;
    bool OpenNow(int i, int j) const;
    bool Steep(int i, int j) const;
    bool NearEnd(int i, int j) const;
    bool Step(int i0, int j0, int i1, int j1) const;

    const content::RouteGrid& grid_;
    DetourSearchDef def_;
    std::set<int64_t> blocked_;
    // The ends of the search in hand, whose surroundings may be steep; none outside a search.
    std::vector<base::Vector2> ends_;
    // The cells the search in hand may use, with what Open said of each so far: -1 not asked yet. Empty outside a
    // search.
    struct Window {
        int i0 = 0;
        int j0 = 0;
        int width = 0;
        int depth = 0;
        std::vector<int8_t> open;
    };
    mutable Window window_;
};

}  // namespace kite::app

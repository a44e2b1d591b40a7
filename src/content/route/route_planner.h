// Least-cost routes over a world's ground: how a runner gets from one point to another around water, rock faces,
// buildings, boulders and trunks, through the ground's speed zones and over its slopes, and how long it takes.
#pragma once

#include <vector>

#include "base/vector2.h"
#include "base/vector3.h"
#include "content/route/route_grid.h"
#include "content/world/heightfield.h"
#include "content/world/world.h"

namespace kite::content {

struct RoutePlannerDef {
    RouteGridDef grid;
    // Flat metres that one metre of climbing costs on top of its run. 0 is the game's runner, whose pace the slope
    // does not change; about 8 is a person on foot.
    float climbCost = 0.0f;
    // The start and the goal may stand this close to an obstacle (a flag at a boulder's foot): the route begins
    // at the nearest open ground within this reach.
    float reach = 3.0f;
};

struct Route {
    bool found = false;
    // From the start to the goal, each point on the ground it is run on (x, height, z).
    std::vector<base::Vector3> points;
    // Metres over the ground's plane: what the map measures and what the runner covers.
    float length = 0.0f;
    // Metres climbed.
    float climb = 0.0f;
    // Seconds at the speed asked for, the speed zones and the climb's cost included.
    float time = 0.0f;
};

class RoutePlanner final {
public:
    explicit RoutePlanner(const World& world, const RoutePlannerDef& def = {});

    // The route of least time between two points of the ground (x, z) for a runner whose full speed is speed
    // metres per second; found is false when no route joins them or speed is not positive.
    Route Plan(base::Vector2 from, base::Vector2 to, float speed) const;

    // The time along a line of points at speed, on the grid's speed zones and heights; the line need not be open.
    float TimeAlong(const std::vector<base::Vector3>& points, float speed) const;

    const RouteGrid& Grid() const { return grid_; }

private:
    struct Cell {
        int i = 0;
        int j = 0;
        bool operator==(const Cell&) const = default;
    };
    // A straight run measured over the grid, cost in seconds at 1 m/s.
    struct Walk {
        bool open = true;
        float length = 0.0f;
        float climb = 0.0f;
        float cost = 0.0f;
    };
    // Cells a run may stand in although they are closed: where the route's ends stand beside an obstacle.
    struct Ends {
        Cell from{-1, -1};
        Cell to{-1, -1};
    };

    // The straight run from a to b in short steps. With ends, open is false as soon as it enters a closed cell (other
    // than the ends'), cuts a closed corner or climbs a step too steep; without, it measures whatever lies there.
    Walk WalkAlong(base::Vector2 a, base::Vector2 b, const Ends* ends) const;
    // The cells the search went through, start to goal, with the cost of reaching each; empty when the goal cannot be
    // reached.
    std::vector<Cell> Search(Cell start, Cell goal, std::vector<float>& costs) const;
    // Drops the waypoints a straight run can skip without costing more; costs are the waypoints' running totals.
    std::vector<base::Vector2> Straighten(const std::vector<base::Vector2>& points, const std::vector<float>& costs,
                                          const Ends& ends) const;
    float ClimbCost(float rise, float factor) const;

    RoutePlannerDef def_;
    RouteGrid grid_;
    // The ground's own heights, for the route's ends, which need not stand in a cell's middle.
    Heightfield heights_;
};

}  // namespace kite::content

// Following a planned route on the ground, as a runner looking a few metres ahead would: the heading to steer to and
// how fast to go, from where the runner stands and faces. It only cuts towards a point further along the route when
// the straight run there is open ground, so trunks and boulders the route goes round are gone round.
#pragma once

#include <functional>
#include <vector>

#include "base/vector2.h"
#include "base/vector3.h"

namespace kite::app {

struct RouteFollowerDef {
    // How far ahead along the route the runner aims, metres.
    float lookAhead = 3.0f;
    // A waypoint this close counts as reached.
    float reachRadius = 1.0f;
    // Heading errors above this many degrees are turned on the spot, or nearly.
    float turnOnSpot = 60.0f;
};

struct SteerCommand {
    // Degrees to turn towards the aim, positive clockwise seen from above (the game's headings).
    float turn = 0.0f;
    // 0 stands still, 1 runs at full speed.
    float throttle = 0.0f;
};

class RouteFollower final {
public:
    // Whether the straight run between two ground points (x, z) is open to the runner.
    using OpenRun = std::function<bool(base::Vector2, base::Vector2)>;

    explicit RouteFollower(const RouteFollowerDef& def = {}) : def_(def) {}

    // A new route (x, height, z) to follow from its first point; openRun may be empty (all ground open).
    void SetRoute(const std::vector<base::Vector3>& points, OpenRun openRun);
    bool HasRoute() const { return !points_.empty(); }
    // The steering towards the route's point of aim for a runner at position (x, z) heading so many degrees.
    SteerCommand Steer(base::Vector2 position, float heading);
    // Metres of route left from the waypoint in hand to the end, plus the way to that waypoint.
    float Remaining(base::Vector2 position) const;

    // The heading from one ground point to another, degrees in -180..180: 0 is north (+z), 90 east (+x).
    static float HeadingTo(base::Vector2 from, base::Vector2 to);
    // a - b brought into -180..180.
    static float AngleBetween(float a, float b);

private:
    base::Vector2 Aim(base::Vector2 position) const;

    RouteFollowerDef def_;
    std::vector<base::Vector2> points_;
    // The waypoint being run to.
    size_t next_ = 0;
    OpenRun openRun_;
};

}  // namespace kite::app

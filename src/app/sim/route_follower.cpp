#include "app/sim/route_follower.h"

#include <algorithm>
#include <cmath>

#include "base/mathf.h"

namespace kite::app {

namespace {

constexpr float degreesPerRadian = 57.2957795f;

}  // namespace

void RouteFollower::SetRoute(const std::vector<base::Vector3>& points, OpenRun openRun) {
    points_.clear();
    for (const base::Vector3& p : points) {
        points_.push_back({p.x, p.z});
    }
    // The first point is where the runner stands.
    next_ = points_.size() > 1 ? 1 : 0;
    openRun_ = std::move(openRun);
}

float RouteFollower::HeadingTo(base::Vector2 from, base::Vector2 to) {
    const base::Vector2 d = to - from;
    if (d.SqrMagnitude() <= 0.0f) {
        return 0.0f;
    }
    return std::atan2(d.x, d.y) * degreesPerRadian;
}

float RouteFollower::AngleBetween(float a, float b) {
    float d = std::fmod(a - b, 360.0f);
    if (d > 180.0f) {
        d -= 360.0f;
    } else if (d < -180.0f) {
        d += 360.0f;
    }
    return d;
}

base::Vector2 RouteFollower::Aim(base::Vector2 position) const {
    // The waypoint in hand is always a fair aim: the planner's straight runs join the waypoints.
    base::Vector2 aim = points_[next_];
    float budget = def_.lookAhead - base::Vector2::Distance(position, aim);
    for (size_t i = next_; i + 1 < points_.size() && budget > 0.0f; ++i) {
        const base::Vector2 a = points_[i];
        const base::Vector2 b = points_[i + 1];
        const float length = base::Vector2::Distance(a, b);
        const base::Vector2 candidate = length <= budget ? b : a + (b - a) * (budget / length);
        if (openRun_ && !openRun_(position, candidate)) {
            break;
        }
        aim = candidate;
        budget -= length;
    }
    return aim;
}

SteerCommand RouteFollower::Steer(base::Vector2 position, float heading) {
    if (points_.empty()) {
        return {};
    }
    // Waypoints passed: reached, or behind the runner along the leg to the next one.
    while (next_ + 1 < points_.size()) {
        const base::Vector2 here = points_[next_];
        const base::Vector2 after = points_[next_ + 1];
        const bool reached = base::Vector2::Distance(position, here) < def_.reachRadius;
        const bool passed =
            base::Vector2::Dot(position - here, after - here) > 0.0f && (!openRun_ || openRun_(position, after));
        if (!reached && !passed) {
            break;
        }
        ++next_;
    }
    const base::Vector2 aim = Aim(position);
    SteerCommand command;
    command.turn = AngleBetween(HeadingTo(position, aim), heading);
    const float error = std::fabs(command.turn);
    // Full speed while the aim is nearly ahead, slower in a bend, hardly moving while turning round.
    command.throttle = error >= def_.turnOnSpot ? 0.1f : 1.0f - 0.9f * error / def_.turnOnSpot;
    return command;
}

float RouteFollower::Remaining(base::Vector2 position) const {
    if (points_.empty()) {
        return 0.0f;
    }
    float total = base::Vector2::Distance(position, points_[next_]);
    for (size_t i = next_; i + 1 < points_.size(); ++i) {
        total += base::Vector2::Distance(points_[i], points_[i + 1]);
    }
    return total;
}

}  // namespace kite::app

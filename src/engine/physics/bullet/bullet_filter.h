// Collision filter groups of the Bullet world. Static colliders never pair with each other in the broadphase, and
// triggers pair with nothing there: their overlaps come from queries made after each step.
#pragma once

namespace kite::engine {

inline constexpr int staticSolidGroup = 1 << 0;
inline constexpr int staticTriggerGroup = 1 << 1;
inline constexpr int bodySolidGroup = 1 << 2;
inline constexpr int bodyTriggerGroup = 1 << 3;
inline constexpr int solidGroups = staticSolidGroup | bodySolidGroup;

}  // namespace kite::engine

// Collision filter groups of the Bullet world, and the tags that tell its objects apart. Static colliders never pair
// with each other in the broadphase, and triggers pair with nothing there: their overlaps come from queries made after
// each step.
#pragma once

namespace kite::engine {

inline constexpr int staticSolidGroup = 1 << 0;
inline constexpr int staticTriggerGroup = 1 << 1;
inline constexpr int bodySolidGroup = 1 << 2;
inline constexpr int bodyTriggerGroup = 1 << 3;
inline constexpr int solidGroups = staticSolidGroup | bodySolidGroup;

// What the user index of a Bullet object says its user pointer is: a BulletCollider, a BulletBody or a StaticCell.
inline constexpr int colliderTag = 1;
inline constexpr int bodyTag = 2;
inline constexpr int cellTag = 3;

}  // namespace kite::engine

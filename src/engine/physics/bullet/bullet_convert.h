// Conversions between the engine's maths types and Bullet's; both use the same axes and quaternion convention. A pose
// from the engine is usable in Bullet when it is finite and inside the world's limit.
#pragma once

#include <cmath>

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include "base/quaternion.h"
#include "base/vector3.h"
#include "engine/physics/physics_world.h"

namespace kite::engine {

inline btVector3 ToBullet(base::Vector3 v) {
    return {v.x, v.y, v.z};
}

inline base::Vector3 FromBullet(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

inline btQuaternion ToBullet(base::Quaternion q) {
    return {q.x, q.y, q.z, q.w};
}

inline base::Quaternion FromBullet(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}

inline btTransform ToBullet(base::Vector3 position, base::Quaternion rotation) {
    return btTransform(ToBullet(rotation), ToBullet(position));
}

inline bool IsFinite(const btVector3& v) {
    return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z());
}

inline bool IsUsable(const btTransform& t) {
    const btQuaternion q = t.getRotation();
    const btVector3& p = t.getOrigin();
    return IsFinite(p) && std::isfinite(q.x()) && std::isfinite(q.y()) && std::isfinite(q.z()) &&
           std::isfinite(q.w()) && std::fabs(p.x()) <= physicsWorldLimit && std::fabs(p.y()) <= physicsWorldLimit &&
           std::fabs(p.z()) <= physicsWorldLimit;
}

}  // namespace kite::engine

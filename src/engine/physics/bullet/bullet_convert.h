// Conversions between the engine's maths types and Bullet's; both use the same axes and quaternion convention.
#pragma once

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include "base/quaternion.h"
#include "base/vector3.h"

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

}  // namespace kite::engine

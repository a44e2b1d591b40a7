#include "engine/physics/bullet/bullet_character_mover.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <BulletCollision/BroadphaseCollision/btBroadphaseInterface.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletCollision/CollisionShapes/btTriangleCallback.h>
#include <BulletCollision/NarrowPhaseCollision/btManifoldPoint.h>
#include <LinearMath/btAabbUtil2.h>

#include "engine/physics/bullet/bullet_filter.h"
#include "engine/physics/bullet/bullet_static_cells.h"

namespace kite::engine {

namespace {

// The gap a walk keeps from what it touches, so that the next sweep starts clear of it.
constexpr float skin = 0.005f;
// How far below the body ground still counts as under it.
constexpr float groundProbe = 0.05f;
// Moves shorter than this are not swept.
constexpr float tinyMove = 1e-5f;
// Hits whose normal faces the motion less than this are grazes and do not stop it.
constexpr float grazing = 1e-3f;
// Penetrations shallower than this are left alone.
constexpr float penetrationSlop = 1e-3f;
constexpr int slideIterations = 4;
constexpr int recoveryIterations = 4;

const btVector3 up(0.0f, 1.0f, 0.0f);

// The nearest hit of a solid that the motion runs into, passing through the moving body itself.
class SweepCallback final : public btCollisionWorld::ClosestConvexResultCallback {
public:
    SweepCallback(const btVector3& from, const btVector3& to, const btCollisionObject* self, const btVector3& direction)
        : ClosestConvexResultCallback(from, to), self_(self), direction_(direction) {
        m_collisionFilterGroup = bodySolidGroup;
        m_collisionFilterMask = solidGroups;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return proxy->m_clientObject != self_ && ClosestConvexResultCallback::needsCollision(proxy);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        const btVector3 normal =
            normalInWorldSpace ? result.m_hitNormalLocal
                               : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        // Moving away from a surface, or along it, is never blocked by it; that also lets a body leave a
        // surface it has sunk into.
        if (normal.dot(direction_) > -grazing) {
            return m_closestHitFraction;
        }
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }

private:
    const btCollisionObject* self_ = nullptr;
    btVector3 direction_;
};

// The nearest solid along a ray, passing through the moving body.
class RayCallback final : public btCollisionWorld::ClosestRayResultCallback {
public:
    RayCallback(const btVector3& from, const btVector3& to, const btCollisionObject* self)
        : ClosestRayResultCallback(from, to), self_(self) {
        m_collisionFilterGroup = bodySolidGroup;
        m_collisionFilterMask = solidGroups;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return proxy->m_clientObject != self_ && ClosestRayResultCallback::needsCollision(proxy);
    }

private:
    const btCollisionObject* self_ = nullptr;
};

// Solid objects whose boxes overlap a box, in the broadphase's order.
class SolidCandidates final : public btBroadphaseAabbCallback {
public:
    explicit SolidCandidates(const btCollisionObject* self) : self_(self) {}

    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (object != self_ && (proxy->m_collisionFilterGroup & solidGroups) != 0) {
            found.push_back(object);
        }
        return true;
    }

    std::vector<btCollisionObject*> found;

private:
    const btCollisionObject* self_ = nullptr;
};

// The deepest penetration of the probe into the other object, as the way out for the probe.
class PenetrationCallback final : public btCollisionWorld::ContactResultCallback {
public:
    explicit PenetrationCallback(const btCollisionObject* probe) : probe_(probe) {}

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* first, int /*partId0*/,
                             int /*index0*/, const btCollisionObjectWrapper* /*second*/, int /*partId1*/,
                             int /*index1*/) override {
        const float distance = point.getDistance();
        if (distance < deepest) {
            deepest = distance;
            // The normal points from the second object towards the first.
            way = first->getCollisionObject() == probe_ ? point.m_normalWorldOnB : -point.m_normalWorldOnB;
        }
        return 0.0f;
    }

    float deepest = 0.0f;
    btVector3 way{0.0f, 1.0f, 0.0f};

private:
    const btCollisionObject* probe_ = nullptr;
};

// The first touch of a sphere let straight down onto a heightfield's triangles, found from the triangles themselves
// rather than by a sweep: the highest the sphere's centre can be while it touches one, over the triangle's faces, edges
// and corners. The triangles are the ones the heightfield hands its sweeps, so the surface is the same one.
class DropCallback final : public btTriangleCallback {
public:
    DropCallback(const btTransform& toWorld, const btVector3& centre, float radius)
        : toWorld_(toWorld), x_(centre.x()), z_(centre.z()), radius_(radius) {}

    void processTriangle(btVector3* triangle, int /*partId*/, int /*triangleIndex*/) override {
        const btVector3 a = toWorld_ * triangle[0];
        const btVector3 b = toWorld_ * triangle[1];
        const btVector3 c = toWorld_ * triangle[2];
        Face(a, b, c);
        Edge(a, b);
        Edge(b, c);
        Edge(c, a);
        Corner(a);
        Corner(b);
        Corner(c);
    }

    bool found = false;
    // The centre's height at the touch and the point touched.
    double centreY = -SIMD_INFINITY;
    btVector3 point{0.0f, 0.0f, 0.0f};

private:
    void Offer(double y, const btVector3& touched) {
        if (y > centreY) {
            found = true;
            centreY = y;
            point = touched;
        }
    }

    void Face(const btVector3& a, const btVector3& b, const btVector3& c) {
        btVector3 normal = (b - a).cross(c - a);
        if (normal.y() < 0.0f) {
            normal = -normal;
        }
        const float length = normal.length();
        if (length <= 0.0f || normal.y() < 1e-6f * length) {
            return;
        }
        normal /= length;
        const double y = a.y() + (radius_ - normal.x() * (x_ - a.x()) - normal.z() * (z_ - a.z())) / normal.y();
        const double px = x_ - radius_ * normal.x();
        const double pz = z_ - radius_ * normal.z();
        // Where the touch lies within the triangle seen from above; on its rim an edge or a corner touches first.
        const auto side = [&](const btVector3& from, const btVector3& to) {
            return (static_cast<double>(to.x()) - from.x()) * (pz - from.z()) -
                   (static_cast<double>(to.z()) - from.z()) * (px - from.x());
        };
        const double ab = side(a, b);
        const double bc = side(b, c);
        const double ca = side(c, a);
        if ((ab >= 0.0 && bc >= 0.0 && ca >= 0.0) || (ab <= 0.0 && bc <= 0.0 && ca <= 0.0)) {
            Offer(y, btVector3(static_cast<float>(px), static_cast<float>(y - radius_ * normal.y()),
                               static_cast<float>(pz)));
        }
    }

    // The centre lies at the radius from the edge's line, on the upper side, with its nearest point on the edge.
    void Edge(const btVector3& a, const btVector3& b) {
        const double ex = static_cast<double>(b.x()) - a.x();
        const double ey = static_cast<double>(b.y()) - a.y();
        const double ez = static_cast<double>(b.z()) - a.z();
        const double length = std::sqrt(ex * ex + ey * ey + ez * ez);
        if (length <= 0.0) {
            return;
        }
        const double ux = ex / length;
        const double uy = ey / length;
        const double uz = ez / length;
        const double wx = x_ - a.x();
        const double wz = z_ - a.z();
        const double along = wx * ux + wz * uz;
        const double level = 1.0 - uy * uy;
        if (level <= 1e-12) {
            return;
        }
        const double r = radius_;
        const double half = along * uy;
        const double discriminant = half * half - level * (wx * wx + wz * wz - along * along - r * r);
        if (discriminant < 0.0) {
            return;
        }
        const double rise = (half + std::sqrt(discriminant)) / level;
        const double at = along + rise * uy;
        if (at < 0.0 || at > length) {
            return;
        }
        Offer(a.y() + rise, btVector3(static_cast<float>(a.x() + ux * at), static_cast<float>(a.y() + uy * at),
                                      static_cast<float>(a.z() + uz * at)));
    }

    void Corner(const btVector3& corner) {
        const double dx = x_ - corner.x();
        const double dz = z_ - corner.z();
        const double across = dx * dx + dz * dz;
        const double r2 = static_cast<double>(radius_) * radius_;
        if (across <= r2) {
            Offer(corner.y() + std::sqrt(r2 - across), corner);
        }
    }

    btTransform toWorld_;
    double x_ = 0.0;
    double z_ = 0.0;
    float radius_ = 0.0f;
};

// The touch of a sphere let down at foot's x and z onto the heightfield's triangles within a box.
DropCallback DropOnto(const btCollisionObject& field, const btVector3& boxMin, const btVector3& boxMax,
                      const btVector3& foot, float radius) {
    const btTransform& toWorld = field.getWorldTransform();
    btVector3 localMin;
    btVector3 localMax;
    btTransformAabb(boxMin, boxMax, 0.0f, toWorld.inverse(), localMin, localMax);
    DropCallback drop(toWorld, foot, radius);
    static_cast<const btHeightfieldTerrainShape*>(field.getCollisionShape())
        ->processAllTriangles(&drop, localMin, localMax);
    return drop;
}

}  // namespace

BulletCharacterMover::BulletCharacterMover(btCollisionWorld& world, const btCollisionObject& self,
                                           std::vector<MoverShape> shapes, const btQuaternion& rotation,
                                           float slopeLimitDegrees)
    : world_(&world),
      self_(&self),
      shapes_(std::move(shapes)),
      rotation_(rotation),
      minGroundNormalY_(std::cos(slopeLimitDegrees * SIMD_RADS_PER_DEG) - 1e-4f) {}

BulletCharacterMover::SweepHit BulletCharacterMover::Sweep(const btVector3& from, const btVector3& to) const {
    SweepHit nearest;
    const btVector3 delta = to - from;
    if (delta.length2() < tinyMove * tinyMove) {
        return nearest;
    }
    if (VerticalOverGround(from, to, nearest)) {
        return nearest;
    }
    const btVector3 direction = delta.normalized();
    for (const MoverShape& shape : shapes_) {
        const btTransform start = btTransform(rotation_, from) * shape.local;
        const btTransform end = btTransform(rotation_, to) * shape.local;
        SweepCallback callback(start.getOrigin(), end.getOrigin(), self_, direction);
        world_->convexSweepTest(shape.shape, start, end, callback);
        if (callback.hasHit() && callback.m_closestHitFraction < nearest.fraction) {
            nearest.hit = true;
            nearest.fraction = callback.m_closestHitFraction;
            nearest.normal = callback.m_hitNormalWorld.normalized();
            nearest.point = callback.m_hitPointWorld;
        }
    }
    return nearest;
}

const btCapsuleShape* BulletCharacterMover::LoneUprightCapsule() const {
    if (shapes_.size() != 1 || shapes_.front().shape->getShapeType() != CAPSULE_SHAPE_PROXYTYPE) {
        return nullptr;
    }
    const MoverShape& shape = shapes_.front();
    const auto* capsule = static_cast<const btCapsuleShape*>(shape.shape);
    const btVector3 axis = (btMatrix3x3(rotation_) * shape.local.getBasis()).getColumn(capsule->getUpAxis());
    return std::fabs(axis.y()) < 1.0f - 1e-6f ? nullptr : capsule;
}

bool BulletCharacterMover::VerticalOverGround(const btVector3& from, const btVector3& to, SweepHit& nearest) const {
    // An upright capsule moving straight up or down, alone in its box but for heightfields, touches them with its
    // lower sphere first unless it has sunk into one.
    const btCapsuleShape* capsule = LoneUprightCapsule();
    if (capsule == nullptr || from.x() != to.x() || from.z() != to.z()) {
        return false;
    }
    const MoverShape& shape = shapes_.front();
    const btTransform start = btTransform(rotation_, from) * shape.local;
    const btTransform end = btTransform(rotation_, to) * shape.local;
    btVector3 boxMin;
    btVector3 boxMax;
    btVector3 endMin;
    btVector3 endMax;
    shape.shape->getAabb(start, boxMin, boxMax);
    shape.shape->getAabb(end, endMin, endMax);
    boxMin.setMin(endMin);
    boxMax.setMax(endMax);
    const btVector3 clearance(2.0f * skin, 2.0f * skin, 2.0f * skin);
    boxMin -= clearance;
    boxMax += clearance;
    SolidCandidates candidates(self_);
    world_->getBroadphase()->aabbTest(boxMin, boxMax, candidates);
    const float radius = capsule->getRadius();
    const btVector3 foot = start.getOrigin() - up * capsule->getHalfHeight();
    const float dy = to.y() - from.y();
    for (const btCollisionObject* other : candidates.found) {
        if (BulletStaticCells::IsCell(*other)) {
            if (BulletStaticCells::AnyMemberIn(*other, boxMin, boxMax)) {
                // A static solid could be in the way: only a sweep knows.
                return false;
            }
            continue;
        }
        if (other->getCollisionShape()->getShapeType() != TERRAIN_SHAPE_PROXYTYPE) {
            // Something else could be in the way: only a sweep knows.
            return false;
        }
        const DropCallback drop = DropOnto(*other, boxMin, boxMax, foot, radius);
        if (!drop.found) {
            continue;
        }
        const auto touchY = static_cast<float>(drop.centreY);
        const btVector3 normal = (btVector3(foot.x(), touchY, foot.z()) - drop.point) / radius;
        if (touchY > foot.y() + penetrationSlop || normal.y() < 0.01f) {
            // Sunk into the ground or touching it side-on: left to the sweep.
            return false;
        }
        if (dy > 0.0f) {
            // Rising away from the ground never meets it.
            continue;
        }
        const float fraction = std::max(0.0f, foot.y() - touchY) / -dy;
        if (fraction < nearest.fraction) {
            nearest.hit = true;
            nearest.fraction = fraction;
            nearest.normal = normal.normalized();
            nearest.point = drop.point;
        }
    }
    return true;
}

bool BulletCharacterMover::IsWalkable(const SweepHit& hit) const {
    if (hit.normal.y() >= minGroundNormalY_) {
        return true;
    }
    // On the rim of a step the contact normal leans out over the edge although the step's top is flat: look at
    // the face just inside the rim.
    btVector3 inward(-hit.normal.x(), 0.0f, -hit.normal.z());
    if (hit.normal.y() <= 0.0f || inward.length2() < 1e-8f) {
        return false;
    }
    inward.normalize();
    const btVector3 from = hit.point + inward * 0.02f + up * 0.1f;
    const btVector3 to = from - up * 0.2f;
    RayCallback ray(from, to, self_);
    world_->rayTest(from, to, ray);
    return ray.hasHit() && ray.m_hitNormalWorld.normalized().y() >= minGroundNormalY_ &&
           std::fabs(ray.m_hitPointWorld.y() - hit.point.y()) < 0.05f;
}

btVector3 BulletCharacterMover::Slide(btVector3 position, const btVector3& delta, bool steepAsWalls) const {
    btVector3 remaining = delta;
    btVector3 firstNormal(0.0f, 0.0f, 0.0f);
    bool hadHit = false;
    for (int i = 0; i < slideIterations && remaining.length2() > tinyMove * tinyMove; ++i) {
        const SweepHit hit = Sweep(position, position + remaining);
        if (!hit.hit) {
            position += remaining;
            break;
        }
        position += remaining * hit.fraction + hit.normal * skin;
        btVector3 normal = hit.normal;
        if (steepAsWalls && normal.y() < minGroundNormalY_) {
            // A walk does not climb steep ground or ceilings: they push back level, like walls.
            const btVector3 level(normal.x(), 0.0f, normal.z());
            if (level.length2() > 1e-8f) {
                normal = level.normalized();
            }
        }
        remaining *= 1.0f - hit.fraction;
        remaining -= normal * remaining.dot(normal);
        if (hadHit && remaining.dot(firstNormal) < 0.0f) {
            // Caught between two surfaces: only their crease is left to follow.
            btVector3 crease = firstNormal.cross(normal);
            if (crease.length2() < 1e-8f) {
                break;
            }
            crease.normalize();
            remaining = crease * remaining.dot(crease);
        }
        if (remaining.dot(delta) <= 0.0f) {
            break;
        }
        firstNormal = normal;
        hadHit = true;
    }
    return position;
}

BulletCharacterMover::Landing BulletCharacterMover::Down(const btVector3& position, float distance,
                                                         float highestContact) const {
    const SweepHit hit = Sweep(position, position - up * distance);
    if (!hit.hit || hit.point.y() > highestContact || !IsWalkable(hit)) {
        return {};
    }
    return {true, position - up * (distance * hit.fraction) + up * skin};
}

float BulletCharacterMover::Bottom(const btVector3& position) const {
    float bottom = SIMD_INFINITY;
    for (const MoverShape& shape : shapes_) {
        btVector3 boxMin;
        btVector3 boxMax;
        shape.shape->getAabb(btTransform(rotation_, position) * shape.local, boxMin, boxMax);
        bottom = std::min(bottom, boxMin.y());
    }
    return bottom;
}

BulletCharacterMover::Fall BulletCharacterMover::Vertical(btVector3 position, float dy) const {
    Fall fall;
    const btVector3 motion(0.0f, dy, 0.0f);
    btVector3 remaining = motion;
    for (int i = 0; i < slideIterations && remaining.length2() > tinyMove * tinyMove; ++i) {
        const SweepHit hit = Sweep(position, position + remaining);
        if (!hit.hit) {
            position += remaining;
            break;
        }
        position += remaining * hit.fraction + hit.normal * skin;
        if (dy < 0.0f && IsWalkable(hit)) {
            fall.landed = true;
            break;
        }
        if (dy > 0.0f) {
            fall.blocked = true;
            break;
        }
        // Steep ground: slide down along it, keeping only the part of the speed that lies along it.
        remaining *= 1.0f - hit.fraction;
        remaining -= hit.normal * remaining.dot(hit.normal);
        fall.speedFactor *= 1.0f - hit.normal.y() * hit.normal.y();
        if (remaining.dot(motion) <= 0.0f) {
            break;
        }
    }
    fall.position = position;
    return fall;
}

BulletCharacterMover::Landing BulletCharacterMover::WalkOnGround(const btVector3& position, const btVector3& horizontal,
                                                                 float stepHeight) const {
    // First over the top: rise by the step height, walk, and come back down onto the ground, which may lie up to a
    // step height below where the walk started.
    // Only ground the body could step onto counts, not the rim of something taller that its side brushes.
    const float highestContact = Bottom(position) + stepHeight + skin;
    const SweepHit ceiling = Sweep(position, position + up * stepHeight);
    const float rise = ceiling.hit ? std::max(0.0f, stepHeight * ceiling.fraction - skin) : stepHeight;
    const btVector3 over = Slide(position + up * rise, horizontal, true);
    if (const Landing landing = Down(over, rise + stepHeight, highestContact); landing.found) {
        return landing;
    }
    // The way over ends on steep ground, on none or on something too tall: walk at ground level instead.
    const btVector3 along = Slide(position, horizontal, true);
    if (const Landing landing = Down(along, stepHeight, highestContact); landing.found) {
        return landing;
    }
    return {false, along};
}

void BulletCharacterMover::RecoverFromPenetration(btVector3& position) {
    for (int iteration = 0; iteration < recoveryIterations; ++iteration) {
        float deepest = -penetrationSlop;
        btVector3 way(0.0f, 1.0f, 0.0f);
        for (const MoverShape& shape : shapes_) {
            if (shape.probe == nullptr) {
                continue;
            }
            shape.probe->setWorldTransform(btTransform(rotation_, position) * shape.local);
            btVector3 boxMin;
            btVector3 boxMax;
            shape.shape->getAabb(shape.probe->getWorldTransform(), boxMin, boxMax);
            SolidCandidates candidates(self_);
            world_->getBroadphase()->aabbTest(boxMin, boxMax, candidates);
            for (btCollisionObject* other : candidates.found) {
                if (ClearOf(*other, boxMin, boxMax, position)) {
                    continue;
                }
                PenetrationCallback contact(shape.probe);
                world_->contactPairTest(shape.probe, other, contact);
                if (contact.deepest < deepest) {
                    deepest = contact.deepest;
                    way = contact.way;
                }
            }
        }
        if (deepest >= -penetrationSlop) {
            return;
        }
        position += way * (skin - deepest);
    }
}

bool BulletCharacterMover::ClearOf(const btCollisionObject& other, const btVector3& boxMin, const btVector3& boxMax,
                                   const btVector3& position) const {
    if (BulletStaticCells::IsCell(other)) {
        return !BulletStaticCells::AnyMemberIn(other, boxMin, boxMax);
    }
    const btCapsuleShape* capsule = LoneUprightCapsule();
    if (capsule == nullptr || other.getCollisionShape()->getShapeType() != TERRAIN_SHAPE_PROXYTYPE) {
        return false;
    }
    const btTransform pose = btTransform(rotation_, position) * shapes_.front().local;
    const btVector3 foot = pose.getOrigin() - up * capsule->getHalfHeight();
    // Every sphere of the capsule stands straight above the lower one, so none touches the ground once that one stands
    // higher than any touch of the triangles in its box. A capsule clear of them once raised by half the slop has sunk
    // in less than that, which counts for nothing; a runner standing on the ground just touches it.
    const DropCallback drop = DropOnto(other, boxMin, boxMax, foot, capsule->getRadius());
    return !drop.found || foot.y() + 0.5 * penetrationSlop > drop.centreY;
}

bool BulletCharacterMover::IsOnGround(const btVector3& position) {
    return Down(position, groundProbe).found;
}

WalkResult BulletCharacterMover::Walk(const WalkRequest& request) {
    btVector3 position = request.start;
    RecoverFromPenetration(position);
    if (!request.useGravity) {
        return {Slide(position, request.displacement, false), 0.0f, false};
    }
    const btVector3 horizontal(request.displacement.x(), 0.0f, request.displacement.z());
    float verticalSpeed = request.verticalSpeed;
    bool grounded = verticalSpeed <= 0.0f && IsOnGround(position);
    if (grounded) {
        verticalSpeed = 0.0f;
    } else {
        verticalSpeed += request.gravity * request.step;
    }
    if (horizontal.length2() <= tinyMove * tinyMove) {
        if (grounded) {
            // Standing: settle onto the ground rather than hover a little above it.
            if (const Landing landing = Down(position, groundProbe); landing.found) {
                position = landing.position;
            }
        }
    } else {
        if (grounded) {
            const Landing landing = WalkOnGround(position, horizontal, request.stepHeight);
            position = landing.position;
            grounded = landing.found;
        } else {
            position = Slide(position, horizontal, true);
        }
    }
    if (!grounded) {
        const Fall fall = Vertical(position, verticalSpeed * request.step);
        position = fall.position;
        verticalSpeed *= fall.speedFactor;
        if (fall.landed) {
            grounded = true;
            verticalSpeed = 0.0f;
        } else if (fall.blocked) {
            verticalSpeed = 0.0f;
        }
    }
    return {position, verticalSpeed, grounded};
}

}  // namespace kite::engine

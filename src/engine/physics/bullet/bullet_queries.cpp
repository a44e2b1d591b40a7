/*
 * Finds which colliders overlap a trigger after a step, and which solid a ray hits first. The
 * overlap search starts from the bodies in the world: the broadphase gives candidates by box,
 * cells and other bodies are broken down into their member colliders, and a contact test settles
 * each pair. A ray is one Bullet ray test whose child index is turned back into a collider. Both
 * tell Bullet's objects apart by their user index tags and read poses as they stand, so colliders
 * must be synced first.
 */
#include "engine/physics/bullet/bullet_queries.h"

#include <algorithm>
#include <cstddef>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/bullet/bullet_colliders.h"
#include "engine/physics/bullet/bullet_convert.h"
#include "engine/physics/bullet/bullet_filter.h"
#include "engine/physics/bullet/bullet_static_cells.h"

namespace kite::engine {

namespace {

// Every Bullet object whose broadphase box overlaps a box, in the broadphase's own (deterministic) order.
class BoxQuery final : public btBroadphaseAabbCallback {
public:
    bool process(const btBroadphaseProxy* proxy) override {
        found.push_back(static_cast<btCollisionObject*>(proxy->m_clientObject));
        return true;
    }

    std::vector<btCollisionObject*> found;
};

// Whether two objects overlap, not merely come close.
class OverlapCallback final : public btCollisionWorld::ContactResultCallback {
public:
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* /*first*/, int /*partId0*/,
                             int /*index0*/, const btCollisionObjectWrapper* /*second*/, int /*partId1*/,
                             int /*index1*/) override {
        // Bullet can also report points where the shapes are still slightly apart, with a positive
        // distance; only a negative one means penetration, so touching at exactly 0 does not
        // count.
        if (point.getDistance() < 0.0f) {
            overlap = true;
        }
        return 0.0f;
    }

    bool overlap = false;
};

// The nearest solid along a ray, with the child of a body's or a cell's compound shape it hit.
class SolidRay final : public btCollisionWorld::ClosestRayResultCallback {
public:
    SolidRay(const btVector3& from, const btVector3& to) : ClosestRayResultCallback(from, to) {
        // Bullet's filter test works both ways, so the ray poses as a body solid: static meshes
        // and heightfields accept only that group. Triggers drop out because their groups are not
        // in solidGroups.
        m_collisionFilterGroup = bodySolidGroup;
        m_collisionFilterMask = solidGroups;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        // For a convex child of a compound Bullet puts the child's index in m_triangleIndex; a
        // plain convex shape has no such info and gives -1. A later result is a nearer one, so the
        // last index kept belongs to the closest hit.
        child = result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }

    int child = -1;
};

bool Overlap(BulletDynamicsWorld& world, btCollisionObject& a, btCollisionObject& b) {
    OverlapCallback callback;
    world.contactPairTest(&a, &b, callback);
    return callback.overlap;
}

}  // namespace

std::vector<TriggerOverlap> FindTriggerOverlaps(BulletDynamicsWorld& world, const BulletBodies& bodies) {
    std::vector<TriggerOverlap> overlaps;
    std::vector<BulletCollider*> members;
    const auto consider = [&](BulletCollider& mine, BulletCollider& other) {
        // Two solids make no trigger overlap. A removed collider keeps its entry, with a null
        // pointer, until the next sync, so it is passed over here.
        if (other.collider == nullptr || other.object == nullptr || (!mine.builtTrigger && !other.builtTrigger)) {
            return;
        }
        if (!Overlap(world, *mine.object, *other.object)) {
            return;
        }
        // The trigger goes first in the result: a solid of this body inside another object's
        // trigger is reported as that trigger, then the solid, then false.
        if (mine.builtTrigger) {
            overlaps.push_back({mine.collider, other.collider, other.builtTrigger});
        } else {
            overlaps.push_back({other.collider, mine.collider, false});
        }
    };
    for (const auto& entryPtr : bodies.Entries()) {
        const BulletBody& entry = *entryPtr;
        if (!entry.inWorld) {
            continue;
        }
        std::vector<BulletCollider*> mine = entry.solids;
        mine.insert(mine.end(), entry.triggers.begin(), entry.triggers.end());
        for (BulletCollider* collider : mine) {
            btVector3 boxMin;
            btVector3 boxMax;
            collider->shape.shape->getAabb(collider->object->getWorldTransform(), boxMin, boxMax);
            BoxQuery query;
            world.getBroadphase()->aabbTest(boxMin, boxMax, query);
            for (btCollisionObject* object : query.found) {
                if (BulletCollider* other = BulletColliders::EntryOf(object)) {
                    if (other->body != &entry) {
                        consider(*collider, *other);
                    }
                } else if (BulletStaticCells::IsCell(*object)) {
                    // Static solids only count against triggers.
                    if (collider->builtTrigger) {
                        members.clear();
                        BulletStaticCells::MembersIn(*object, boxMin, boxMax, members);
                        for (BulletCollider* member : members) {
                            consider(*collider, *member);
                        }
                    }
                } else if (object->getUserIndex() == bodyTag && object != entry.body.get() && collider->builtTrigger) {
                    // A body's solids are not in the broadphase themselves, so the body's own box
                    // stands for them and each solid is then tested alone.
                    for (BulletCollider* solid : static_cast<BulletBody*>(object->getUserPointer())->solids) {
                        consider(*collider, *solid);
                    }
                }
            }
        }
    }
    return overlaps;
}

std::optional<RaycastHit> CastSolidRay(BulletDynamicsWorld& world, base::Vector3 origin, base::Vector3 direction,
                                       float maxDistance) {
    // Caps an infinite distance so that the end point stays finite. A world reaching L each way
    // along three axes is about 3.46 L from corner to corner, so 4 L still crosses it from any
    // point inside.
    const float reach = std::min(maxDistance, 4.0f * physicsWorldLimit);
    const btVector3 from = ToBullet(origin);
    const btVector3 to = from + ToBullet(direction.Normalized()) * reach;
    SolidRay ray(from, to);
    world.rayTest(from, to, ray);
    if (!ray.hasHit()) {
        return std::nullopt;
    }
    Collider* collider = nullptr;
    if (BulletCollider* entry = BulletColliders::EntryOf(ray.m_collisionObject)) {
        collider = entry->collider;
    } else if (BulletStaticCells::IsCell(*ray.m_collisionObject)) {
        if (BulletCollider* member = BulletStaticCells::MemberOf(*ray.m_collisionObject, ray.child)) {
            collider = member->collider;
        }
    } else if (ray.m_collisionObject->getUserIndex() == bodyTag) {
        const auto* body = static_cast<const BulletBody*>(ray.m_collisionObject->getUserPointer());
        // The child index goes straight into solids, so that list must keep the order of the
        // compound's children. An index out of range leaves the collider null while the hit is
        // still returned.
        if (ray.child >= 0 && static_cast<size_t>(ray.child) < body->solids.size()) {
            collider = body->solids[static_cast<size_t>(ray.child)]->collider;
        }
    }
    btVector3 normal = ray.m_hitNormalWorld.normalized();
    if (normal.dot(to - from) > 0.0f) {
        normal = -normal;
    }
    // The fraction is of reach, not of maxDistance: with a reach of 50, a fraction of 0.2 gives a
    // distance of 10.
    return RaycastHit{FromBullet(ray.m_hitPointWorld), FromBullet(normal), reach * ray.m_closestHitFraction, collider};
}

}  // namespace kite::engine

#include "engine/physics/bullet/bullet_dynamics_world.h"

#include "base/assert.h"

namespace kite::engine {

BulletDynamicsWorld::BulletDynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                                         btConstraintSolver* solver, btCollisionConfiguration* configuration)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration) {}

// Still objects must be taken out by their owner first: Bullet's own teardown only knows its list.
BulletDynamicsWorld::~BulletDynamicsWorld() {
    KITE_ASSERT(stillCount_ == 0);
}

void BulletDynamicsWorld::AddStill(btCollisionObject* object, int group, int mask) {
    KITE_ASSERT(object->getBroadphaseHandle() == nullptr && object->getWorldArrayIndex() == -1);
    KITE_ASSERT(object->isStaticObject());
    // As addCollisionObject boxes a new member: tightly, without the contact margin a later update adds.
    btVector3 boxMin;
    btVector3 boxMax;
    object->getCollisionShape()->getAabb(object->getWorldTransform(), boxMin, boxMax);
    const int type = object->getCollisionShape()->getShapeType();
    object->setBroadphaseHandle(
        getBroadphase()->createProxy(boxMin, boxMax, type, object, group, mask, getDispatcher()));
    ++stillCount_;
}

void BulletDynamicsWorld::RemoveStill(btCollisionObject* object) {
    btBroadphaseProxy* proxy = object->getBroadphaseHandle();
    KITE_ASSERT(proxy != nullptr && object->getWorldArrayIndex() == -1);
    getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(proxy, getDispatcher());
    getBroadphase()->destroyProxy(proxy, getDispatcher());
    object->setBroadphaseHandle(nullptr);
    --stillCount_;
}

}  // namespace kite::engine

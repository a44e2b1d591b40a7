// Bullet's discrete dynamics world with a second kind of member: objects that only stand in the broadphase.
//
// Bullet walks its whole object list several times a step (island building, saving kinematic states, refreshing
// boxes), though a forest's thousands of static colliders never move by themselves. Objects added with AddStill are
// found by every query and collide with bodies as any member does, but stay off that list, so each step costs what
// moves. Their boxes are set when they are added and again only through updateSingleAabb, when their owner moves them.
#pragma once

#include <btBulletDynamicsCommon.h>

namespace kite::engine {

class BulletDynamicsWorld final : public btDiscreteDynamicsWorld {
public:
    BulletDynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                        btCollisionConfiguration* configuration);
    ~BulletDynamicsWorld() override;
    BulletDynamicsWorld(const BulletDynamicsWorld&) = delete;
    BulletDynamicsWorld& operator=(const BulletDynamicsWorld&) = delete;

    // A static, sleeping object (CF_STATIC_OBJECT, never simulated), boxed where it stands now.
    void AddStill(btCollisionObject* object, int group, int mask);
    void RemoveStill(btCollisionObject* object);

private:
    int stillCount_ = 0;
};

}  // namespace kite::engine

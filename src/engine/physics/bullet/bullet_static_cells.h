// The static solids of a world gathered into few Bullet objects: one compound shape per square cell of the ground.
//
// A forest is thousands of trunks that never move. As objects of their own each is a leaf of Bullet's broadphase, taken
// in one by one and looked over as the tree is kept in shape; in a cell they are children of one compound, which Bullet
// searches through its own tree of their boxes. A cell sits at the origin, so a child's transform is its collider's
// pose in the world. What a query meets in a cell is told by the child: its member, the collider it stands for.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/bullet/bullet_dynamics_world.h"

namespace kite::engine {

struct BulletCollider;

struct StaticCell {
    btCompoundShape compound{true, 0};
    btCollisionObject object;
    // The collider each child of the compound stands for, in the compound's order.
    std::vector<BulletCollider*> members;
    bool inWorld = false;
    // Changed since the cell's box in the broadphase was last set.
    bool changed = false;
};

class BulletStaticCells final {
public:
    explicit BulletStaticCells(BulletDynamicsWorld& world);
    BulletStaticCells(const BulletStaticCells&) = delete;
    BulletStaticCells& operator=(const BulletStaticCells&) = delete;

    // The collider's object must have its shape and a usable pose; it joins the cell its pose lies in.
    void Add(BulletCollider& entry);
    void Remove(BulletCollider& entry);
    // The member's object has been given a new pose; it stays in its cell, whose box grows to hold it.
    void Move(BulletCollider& entry);
    // Cells changed since the last call take their new boxes in the broadphase; emptied ones leave it.
    void Flush();

    // Whether an object is a cell, and the member a child of it stands for.
    static bool IsCell(const btCollisionObject& object);
    static BulletCollider* MemberOf(const btCollisionObject& cell, int child);
    // The members of a cell whose boxes overlap a box, added to found in the cell's own (deterministic) order; the
    // boxes are the ones the broadphase would give the members as objects of their own.
    static void MembersIn(const btCollisionObject& cell, const btVector3& boxMin, const btVector3& boxMax,
                          std::vector<BulletCollider*>& found);
    static bool AnyMemberIn(const btCollisionObject& cell, const btVector3& boxMin, const btVector3& boxMax);

private:
    StaticCell& CellAt(const btVector3& position);
    void MarkChanged(StaticCell& cell);

    BulletDynamicsWorld* world_ = nullptr;
    std::map<std::pair<int64_t, int64_t>, std::unique_ptr<StaticCell>> cells_;
    std::vector<StaticCell*> changed_;
};

}  // namespace kite::engine

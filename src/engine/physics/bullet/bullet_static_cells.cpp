/*
 * Gathers static colliders into compound shapes by the ground square their pose lies in, and finds
 * them again by child index or by box. Add, Remove and Move alter a cell's compound at once and
 * put the cell on a list; Flush then brings its box and its presence in the world up to date, so
 * it has to run before the broadphase can see the changes. A child's index in the compound equals
 * its index in the cell's members and the number stored in its collider, and the three must change
 * together.
 */
#include "engine/physics/bullet/bullet_static_cells.h"

#include <cmath>

#include "base/assert.h"
#include "engine/physics/bullet/bullet_colliders.h"
#include "engine/physics/bullet/bullet_filter.h"

namespace kite::engine {

namespace {

// Metres along each side of a cell: a few dozen trunks in a forest, and a runner's box meets one to four cells.
constexpr float cellSize = 32.0f;

// Rounds down rather than towards zero, so cells on both sides of the origin are equally wide: 31
// gives 0, 32 gives 1 and -1 gives -1.
int64_t CellIndex(float coordinate) {
    return static_cast<int64_t>(std::floor(coordinate / cellSize));
}

// The children of a cell's compound whose boxes overlap a box.
class ChildQuery final : public btDbvt::ICollide {
public:
    ChildQuery(const StaticCell& cell, std::vector<BulletCollider*>* found) : cell_(cell), found_(found) {}

    // Called by Bullet's tree for each leaf whose box overlaps; the leaf carries the child's
    // index, which also indexes the members.
    void Process(const btDbvtNode* leaf) override {
        any = true;
        if (found_ != nullptr) {
            found_->push_back(cell_.members[static_cast<size_t>(leaf->dataAsInt)]);
        }
    }

    bool any = false;

private:
    const StaticCell& cell_;
    std::vector<BulletCollider*>* found_ = nullptr;
};

const StaticCell& CellOf(const btCollisionObject& object) {
    KITE_ASSERT(BulletStaticCells::IsCell(object));
    return *static_cast<const StaticCell*>(object.getUserPointer());
}

// The box can be in world coordinates because the cell's own transform is the identity. With a
// null found it reports only whether something overlaps.
bool Query(const btCollisionObject& object, const btVector3& boxMin, const btVector3& boxMax,
           std::vector<BulletCollider*>* found) {
    const StaticCell& cell = CellOf(object);
    ChildQuery query(cell, found);
    const btDbvt& tree = *cell.compound.getDynamicAabbTree();
    tree.collideTV(tree.m_root, btDbvtVolume::FromMM(boxMin, boxMax), query);
    return query.any;
}

}  // namespace

BulletStaticCells::BulletStaticCells(BulletDynamicsWorld& world) : world_(&world) {}

// The tag is what makes the user pointer readable as a StaticCell, so test it before using an
// object as a cell.
bool BulletStaticCells::IsCell(const btCollisionObject& object) {
    return object.getUserIndex() == cellTag;
}

BulletCollider* BulletStaticCells::MemberOf(const btCollisionObject& cell, int child) {
    const StaticCell& owner = CellOf(cell);
    // An index that names no child gives null instead of reading outside the members.
    if (child < 0 || static_cast<size_t>(child) >= owner.members.size()) {
        return nullptr;
    }
    return owner.members[static_cast<size_t>(child)];
}

void BulletStaticCells::MembersIn(const btCollisionObject& cell, const btVector3& boxMin, const btVector3& boxMax,
                                  std::vector<BulletCollider*>& found) {
    Query(cell, boxMin, boxMax, &found);
}

bool BulletStaticCells::AnyMemberIn(const btCollisionObject& cell, const btVector3& boxMin, const btVector3& boxMax) {
    return Query(cell, boxMin, boxMax, nullptr);
}

// Height is ignored, so a cell is a column without top or bottom. Cells are created on first use
// and stay in the map when emptied; being held by pointer, they keep the address that the Bullet
// object, the colliders and the changed list store.
StaticCell& BulletStaticCells::CellAt(const btVector3& position) {
    std::unique_ptr<StaticCell>& cell = cells_[{CellIndex(position.x()), CellIndex(position.z())}];
    if (cell == nullptr) {
        cell = std::make_unique<StaticCell>();
        cell->object.setCollisionShape(&cell->compound);
        cell->object.setUserIndex(cellTag);
        cell->object.setUserPointer(cell.get());
        cell->object.setFriction(surfaceFriction);
        cell->object.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        // Never simulated; re-boxed by hand when its members change.
        cell->object.forceActivationState(ISLAND_SLEEPING);
    }
    return *cell;
}

void BulletStaticCells::MarkChanged(StaticCell& cell) {
    // The flag keeps a cell from being listed twice, so Flush handles it once however many members
    // changed.
    if (!cell.changed) {
        cell.changed = true;
        changed_.push_back(&cell);
    }
}

void BulletStaticCells::Add(BulletCollider& entry) {
    KITE_ASSERT(entry.cell == nullptr && entry.object != nullptr && entry.shape.shape != nullptr);
    const btTransform& pose = entry.object->getWorldTransform();
    StaticCell& cell = CellAt(pose.getOrigin());
    entry.cell = &cell;
    // The count before the child is added is the index it is about to get.
    entry.child = cell.compound.getNumChildShapes();
    // The compound keeps a plain pointer to the shape, so the collider must be removed before its
    // shape is destroyed or replaced.
    cell.compound.addChildShape(pose, entry.shape.shape.get());
    cell.members.push_back(&entry);
    MarkChanged(cell);
}

void BulletStaticCells::Remove(BulletCollider& entry) {
    StaticCell& cell = *entry.cell;
    const auto child = static_cast<size_t>(entry.child);
    KITE_ASSERT(child < cell.members.size() && cell.members[child] == &entry);
    // The compound moves its last child into the gap; the members follow it.
    cell.compound.removeChildShapeByIndex(entry.child);
    cell.members[child] = cell.members.back();
    // With members A, B and C, removing A puts C at index 0 and its stored index must follow.
    // Removing the last member writes to the entry itself, so the entry is reset only afterwards.
    cell.members[child]->child = entry.child;
    cell.members.pop_back();
    entry.cell = nullptr;
    entry.child = -1;
    MarkChanged(cell);
}

void BulletStaticCells::Move(BulletCollider& entry) {
    // The child's box in the compound's tree moves now; passing false leaves the costlier box
    // around the whole compound to Flush.
    entry.cell->compound.updateChildTransform(entry.child, entry.object->getWorldTransform(), false);
    MarkChanged(*entry.cell);
}

void BulletStaticCells::Flush() {
    for (StaticCell* cell : changed_) {
        cell->changed = false;
        // Removing or moving a child leaves the compound's box as it was.
        cell->compound.recalculateLocalAabb();
        // A cell that was filled and emptied again between two calls is neither wanted nor in the
        // world, and passes through untouched.
        const bool wanted = !cell->members.empty();
        if (wanted && cell->inWorld) {
            world_->updateSingleAabb(&cell->object);
        } else if (wanted) {
            world_->AddStill(&cell->object, staticSolidGroup, bodySolidGroup);
        } else if (cell->inWorld) {
            world_->RemoveStill(&cell->object);
        }
        cell->inWorld = wanted;
    }
    changed_.clear();
}

}  // namespace kite::engine

/*
 * Turns a collider and its object's scale into a Bullet collision shape, together with the data
 * that shape points into. MakeBulletShape branches on the collider's kind, applies the scale and,
 * for shapes described by sizes, keeps each size above a minimum. Heightfields and meshes are
 * marked concave, and their heights or triangles travel in the returned struct because Bullet
 * reads them through raw pointers while the shape is in use.
 */
#include "engine/physics/bullet/bullet_shape.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btCylinderShape.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include "base/assert.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/bullet/bullet_convert.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/cylinder_collider.h"
#include "engine/physics/heightfield_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/sphere_collider.h"

namespace kite::engine {

namespace {

// Bullet's default margin, which box and cylinder shapes keep inside their extents.
constexpr float defaultMargin = 0.04f;

// The minimum is applied again after scaling: a radius of 0.5 at scale 0.001 would be 0.0005 and
// becomes 0.01.
float Sized(float value) {
    return std::max(value, minColliderSize);
}

// Box and cylinder shapes shrink their core by the margin, so a margin must stay well inside small ones.
void FitMargin(btConvexInternalShape& shape, float smallestHalfExtent) {
    // Below a half extent of 0.2 the second term wins: 0.05 gives a margin of 0.01 instead of
    // 0.04.
    shape.setMargin(std::min(defaultMargin, 0.2f * smallestHalfExtent));
}

}  // namespace

BulletShape MakeBulletShape(const Collider& collider, base::Vector3 scale) {
    BulletShape built;
    built.scale = scale;
    // Sizes use magnitudes, so a negative scale cannot produce a negative extent; the mesh branch
    // alone applies the signed scale.
    const base::Vector3 s{std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
    // Spheres, capsules and cylinders must stay round, so the larger of the x and z scales widens
    // them.
    const float across = std::max(s.x, s.z);
    switch (collider.Shape()) {
        case ColliderShape::Box: {
            const base::Vector3 size = static_cast<const BoxCollider&>(collider).Size();
            const btVector3 half(Sized(size.x * s.x) * 0.5f, Sized(size.y * s.y) * 0.5f, Sized(size.z * s.z) * 0.5f);
            auto box = std::make_unique<btBoxShape>(half);
            FitMargin(*box, std::min({half.x(), half.y(), half.z()}));
            built.shape = std::move(box);
            break;
        }
        case ColliderShape::Sphere: {
            const float radius = static_cast<const SphereCollider&>(collider).Radius();
            built.shape = std::make_unique<btSphereShape>(Sized(radius * std::max(across, s.y)));
            break;
        }
        case ColliderShape::Capsule: {
            const auto& capsule = static_cast<const CapsuleCollider&>(collider);
            const float radius = Sized(capsule.Radius() * across);
            // Bullet takes the length between the centres of the half spheres, not the full
            // height. Radius 0.5 and height 2 at scale (2, 1, 1) give radius 1, height 2 and
            // length 0, a sphere; without the lower bound the length could be negative.
            const float height = std::max(Sized(capsule.Height() * s.y), 2.0f * radius);
            built.shape = std::make_unique<btCapsuleShape>(radius, height - 2.0f * radius);
            break;
        }
        case ColliderShape::Cylinder: {
            const auto& cylinder = static_cast<const CylinderCollider&>(collider);
            const float radius = Sized(cylinder.Radius() * across);
            const float halfHeight = Sized(cylinder.Height() * s.y) * 0.5f;
            auto shape = std::make_unique<btCylinderShape>(btVector3(radius, halfHeight, radius));
            FitMargin(*shape, std::min(radius, halfHeight));
            built.shape = std::move(shape);
            break;
        }
        case ColliderShape::Heightfield: {
            const auto& field = static_cast<const HeightfieldCollider&>(collider);
            // Shares ownership of the grid, since the Bullet shape keeps only the pointer to its
            // samples.
            built.heights = field.Heights();
            built.concave = true;
            const float cellX = Sized(field.CellSize() * s.x);
            const float cellZ = Sized(field.CellSize() * s.z);
            // A factor rather than a size, so it has its own tiny minimum, which keeps a zero y
            // scale from collapsing the shape.
            const float scaleY = std::max(s.y, 1e-6f);
            auto shape = std::make_unique<btHeightfieldTerrainShape>(
                field.Columns(), field.Rows(), built.heights->data(), field.MinHeight(), field.MaxHeight(), 1, false);
            // The grid is built with unit spacing, and the scaling turns that into the cell size.
            shape->setLocalScaling(btVector3(cellX, scaleY, cellZ));
            shape->buildAccelerator();
            // Half the grid's extent: 3 columns with cells of 2 span 4, so x is 2; heights from 0
            // to 10 at scale 1 put y at 5.
            built.offset = btVector3(static_cast<float>(field.Columns() - 1) * cellX * 0.5f,
                                     (field.MinHeight() + field.MaxHeight()) * 0.5f * scaleY,
                                     static_cast<float>(field.Rows() - 1) * cellZ * 0.5f);
            built.shape = std::move(shape);
            break;
        }
        case ColliderShape::Mesh: {
            const auto& mesh = static_cast<const MeshCollider&>(collider);
            built.concave = true;
            // Leaves the shape null, which the assert below accepts for a mesh; callers have to
            // check for it.
            if (mesh.TriangleCount() == 0) {
                break;
            }
            built.mesh = std::make_unique<btTriangleMesh>();
            const auto& vertices = mesh.Vertices();
            const auto& indices = mesh.Indices();
            const auto vertex = [&](size_t i) {
                return ToBullet(base::Vector3::Scale(vertices[static_cast<size_t>(indices[i])], scale));
            };
            for (size_t i = 0; i < indices.size(); i += 3) {
                built.mesh->addTriangle(vertex(i), vertex(i + 1), vertex(i + 2), false);
            }
            // The shape refers to the triangle mesh without owning it. The mesh lives on the heap,
            // so its address holds when the struct is moved.
            built.shape = std::make_unique<btBvhTriangleMeshShape>(built.mesh.get(), true);
            break;
        }
    }
    KITE_ASSERT(built.shape != nullptr || collider.Shape() == ColliderShape::Mesh);
    return built;
}

}  // namespace kite::engine

#include "game/scenes/world_physics.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/quaternion.h"
#include "content/world/ground_class.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/cylinder_collider.h"
#include "engine/physics/heightfield_collider.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/movement/speed_zones.h"

namespace kite::game {

namespace {

constexpr float degreesPerRadian = 57.29577951308232f;
// Walls of water and edge stand this high above the ground, so nobody climbs over them.
constexpr float wallHeight = 6.0f;
// Water shallower than this near a bridge is left open so the bridge's ends are reachable.
constexpr float bridgeClearance = 3.0f;
// Trunk and boulder colliders on one object.
constexpr int collidersPerGroup = 64;

float Yaw(base::Vector2 axis) {
    return std::atan2(axis.x, axis.y) * degreesPerRadian;
}

// A solid box of its own object, turned about the vertical so that its local z runs along axis.
void AddBox(engine::Scene& scene, engine::GameObject& parent, const std::string& name, base::Vector3 centre,
            base::Vector2 axis, base::Vector3 size) {
    engine::GameObject& object = scene.CreateObject(name, &parent);
    object.GetTransform().SetPosition(centre);
    object.GetTransform().SetRotation(base::Quaternion::Euler({0.0f, Yaw(axis), 0.0f}));
    engine::BoxColliderDef def;
    def.size = size;
    object.AddComponent<engine::BoxCollider>(def);
}

// A wall along a to b, standing on the lower of the ground heights at its ends.
void AddWall(engine::Scene& scene, engine::GameObject& parent, const content::World& world, const std::string& name,
             base::Vector2 a, base::Vector2 b, float thickness) {
    const base::Vector2 d = b - a;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    if (length < 0.01f) {
        return;
    }
    const base::Vector2 mid = (a + b) * 0.5f;
    const float foot = std::min(world.heights.HeightAt(a.x, a.y), world.heights.HeightAt(b.x, b.y)) - 1.0f;
    AddBox(scene, parent, name, {mid.x, foot + wallHeight * 0.5f, mid.y}, d * (1.0f / length),
           {thickness, wallHeight, length});
}

float DistanceToSegment(base::Vector2 p, base::Vector2 a, base::Vector2 b) {
    const base::Vector2 ab = b - a;
    const float lengthSquared = ab.x * ab.x + ab.y * ab.y;
    const float t =
        lengthSquared > 0.0f ? std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / lengthSquared, 0.0f, 1.0f) : 0.0f;
    const base::Vector2 closest = a + ab * t;
    const base::Vector2 d = p - closest;
    return std::sqrt(d.x * d.x + d.y * d.y);
}

bool NearCrossing(const content::World& world, base::Vector2 p, float reach) {
    for (const content::Crossing& crossing : world.crossings) {
        if (DistanceToSegment(p, {crossing.a.x, crossing.a.z}, {crossing.b.x, crossing.b.z}) <
            crossing.width * 0.5f + reach) {
            return true;
        }
    }
    return false;
}

void AddSpeedZone(engine::Scene& scene, engine::GameObject& parent, const content::SpeedZone& zone, int index) {
    engine::GameObject& object = scene.CreateObject("Speed zone " + std::to_string(index), &parent);
    object.GetTransform().SetPosition(zone.centre);
    engine::BoxColliderDef def;
    def.size = zone.size;
    def.isTrigger = true;
    object.AddComponent<engine::BoxCollider>(def);
    // The four zone scripts, each taking the factors nearest its own.
    if (zone.factor < 0.5f) {
        object.AddComponent<Speed_0_4>();
    } else if (zone.factor < 0.7f) {
        object.AddComponent<Speed_0_6>();
    } else if (zone.factor < 1.0f) {
        object.AddComponent<Speed_0_8>();
    } else {
        object.AddComponent<Speed_1_1>();
    }
}

}  // namespace

void WorldPhysics::Add(engine::Scene& scene, const content::World& world, bool withSpeedZones) {
    const content::Heightfield& heights = world.heights;
    engine::GameObject& ground = scene.CreateObject("Ground");
    engine::HeightfieldColliderDef groundDef;
    groundDef.origin = {heights.Origin().x, 0.0f, heights.Origin().y};
    groundDef.columns = heights.Width();
    groundDef.rows = heights.Depth();
    groundDef.cellSize = content::Heightfield::cellSize;
    groundDef.heights = heights.Heights();
    ground.AddComponent<engine::HeightfieldCollider>(groundDef);

    engine::GameObject& obstacles = scene.CreateObject("Obstacles");
    // Trunks and boulders in groups of a few dozen per object: thousands of them, all alike, and a collider looks
    // through its own object's components for a rigidbody, so one object carrying them all costs the square of
    // their number whenever the physics rechecks its attachments.
    engine::GameObject* group = nullptr;
    int inGroup = collidersPerGroup;
    int groups = 0;
    const auto nextCollider = [&]() -> engine::GameObject& {
        if (inGroup == collidersPerGroup) {
            group = &scene.CreateObject("Trunks and boulders " + std::to_string(++groups), &obstacles);
            inGroup = 0;
        }
        ++inGroup;
        return *group;
    };
    for (const content::Tree& tree : world.trees) {
        engine::CylinderColliderDef trunk;
        trunk.center = tree.position + base::Vector3{0.0f, tree.height * 0.25f, 0.0f};
        trunk.radius = std::max(tree.trunkRadius, 0.1f);
        trunk.height = std::max(tree.height * 0.5f, 1.0f);
        nextCollider().AddComponent<engine::CylinderCollider>(trunk);
    }
    for (const content::Boulder& boulder : world.boulders) {
        engine::CylinderColliderDef rock;
        rock.center = boulder.position + base::Vector3{0.0f, boulder.height * 0.5f, 0.0f};
        rock.radius = boulder.radius;
        rock.height = boulder.height;
        nextCollider().AddComponent<engine::CylinderCollider>(rock);
    }
    int n = 0;
    for (const content::Cliff& cliff : world.cliffs) {
        const base::Vector2 a{cliff.a.x, cliff.a.z};
        const base::Vector2 b{cliff.b.x, cliff.b.z};
        const base::Vector2 d = b - a;
        const float length = std::sqrt(d.x * d.x + d.y * d.y);
        if (length < 0.01f) {
            continue;
        }
        // The face's rock stands behind its foot line, away from where it looks.
        const base::Vector2 mid = (a + b) * 0.5f - cliff.outward * 0.5f;
        const float foot = std::min(cliff.a.y, cliff.b.y);
        AddBox(scene, obstacles, "Cliff " + std::to_string(++n), {mid.x, foot + cliff.height * 0.5f, mid.y},
               d * (1.0f / length), {1.0f, cliff.height, length});
    }
    n = 0;
    for (const content::Building& building : world.buildings) {
        AddBox(scene, obstacles, "Building " + std::to_string(++n),
               building.centre + base::Vector3{0.0f, building.height * 0.5f, 0.0f}, building.axis,
               {building.halfWidth * 2.0f, building.height, building.halfLength * 2.0f});
    }
    n = 0;
    for (const content::EdgePiece& piece : world.edge) {
        AddWall(scene, obstacles, world, "Edge " + std::to_string(++n), piece.a, piece.b, 0.5f);
    }
    for (const content::Fence& fence : world.fences) {
        if (fence.isEdge) {
            continue;
        }
        for (size_t i = 1; i < fence.points.size(); ++i) {
            AddWall(scene, obstacles, world, "Fence " + std::to_string(++n), fence.points[i - 1], fence.points[i],
                    0.2f);
        }
    }
    // Deep water: every lake and river, as walls round a pond and boxes along a river, open where a bridge is.
    n = 0;
    for (const content::Pond& pond : world.ponds) {
        if (!pond.isLake) {
            continue;
        }
        AddBox(scene, obstacles, "Lake " + std::to_string(++n), {pond.centre.x, pond.level, pond.centre.y}, pond.axis,
               {pond.halfWidth * 2.0f * 0.9f, wallHeight, pond.halfLength * 2.0f * 0.9f});
    }
    n = 0;
    for (const content::Stream& stream : world.streams) {
        if (!stream.isRiver) {
            continue;
        }
        for (size_t i = 1; i < stream.points.size(); ++i) {
            const base::Vector3 a3 = stream.points[i - 1];
            const base::Vector3 b3 = stream.points[i];
            const base::Vector2 a{a3.x, a3.z};
            const base::Vector2 d = base::Vector2{b3.x, b3.z} - a;
            const float length = std::sqrt(d.x * d.x + d.y * d.y);
            // In pieces of about two metres, so that the water stays open only right at its bridges.
            const int pieces = std::max(1, static_cast<int>(std::ceil(length / 2.0f)));
            for (int k = 0; k < pieces; ++k) {
                const float t0 = static_cast<float>(k) / static_cast<float>(pieces);
                const float t1 = static_cast<float>(k + 1) / static_cast<float>(pieces);
                const base::Vector2 p0 = a + d * t0;
                const base::Vector2 p1 = a + d * t1;
                if (NearCrossing(world, (p0 + p1) * 0.5f, bridgeClearance)) {
                    continue;
                }
                AddWall(scene, obstacles, world, "River " + std::to_string(++n), p0, p1,
                        std::max(stream.width * 0.8f, 1.0f));
            }
        }
    }
    n = 0;
    for (const content::Crossing& crossing : world.crossings) {
        if (crossing.kind != content::CrossingKind::Bridge) {
            continue;
        }
        const base::Vector3 mid = (crossing.a + crossing.b) * 0.5f;
        const base::Vector2 d{crossing.b.x - crossing.a.x, crossing.b.z - crossing.a.z};
        const float length = std::sqrt(d.x * d.x + d.y * d.y);
        if (length < 0.01f) {
            continue;
        }
        AddBox(scene, obstacles, "Bridge " + std::to_string(++n), mid - base::Vector3{0.0f, 0.15f, 0.0f},
               d * (1.0f / length), {crossing.width, 0.3f, length + 2.0f});
    }

    if (withSpeedZones) {
        engine::GameObject& zones = scene.CreateObject("Speed zones");
        int index = 0;
        for (const content::SpeedZone& zone : world.speedZones) {
            AddSpeedZone(scene, zones, zone, ++index);
        }
    }
}

}  // namespace kite::game

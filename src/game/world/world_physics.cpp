#include "game/world/world_physics.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "base/quaternion.h"
#include "content/world/ground_class.h"
#include "content/world/track_builder.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/cylinder_collider.h"
#include "engine/physics/heightfield_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/movement/speed_zone_grid.h"

namespace kite::game {

namespace {

constexpr float degreesPerRadian = 57.29577951308232f;
// Walls of water and edge stand this high above the ground, so nobody climbs over them.
constexpr float wallHeight = 6.0f;
// A bridge's deck reaches this far onto the banks beyond its ends.
constexpr float deckOverhang = 1.0f;
// Wall pieces meeting at less than about a degree leave no gap worth closing.
constexpr float straightEnough = 0.9998f;
// Slivers a crossing leaves of a wall piece, too small to stop anyone, are left out.
constexpr float minWallArea = 0.01f;
// Trunk and boulder colliders on one object.
constexpr int collidersPerGroup = 64;

float Yaw(base::Vector2 axis) {
    return std::atan2(axis.x, axis.y) * degreesPerRadian;
}

// The unit direction a quarter turn from a to b.
base::Vector2 RightOfLine(base::Vector2 a, base::Vector2 b) {
    const base::Vector2 d = (b - a).Normalized();
    return {d.y, -d.x};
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

// The strip across a river that a crossing keeps free of walls: a bridge's deck, or a ford's raised bed.
struct Opening {
    base::Vector2 centre;
    // Unit direction from the crossing's a to its b, and the one across it.
    base::Vector2 along;
    base::Vector2 across;
    float halfLength = 0.0f;
    float halfWidth = 0.0f;
};

using Outline = std::vector<base::Vector2>;

std::vector<Opening> OpeningsOf(const content::World& world) {
    std::vector<Opening> openings;
    for (const content::Crossing& crossing : world.crossings) {
        const base::Vector2 a{crossing.a.x, crossing.a.z};
        const base::Vector2 b{crossing.b.x, crossing.b.z};
        const float length = base::Vector2::Distance(a, b);
        if (length < 0.01f) {
            continue;
        }
        Opening opening;
        opening.centre = (a + b) * 0.5f;
        opening.along = (b - a) / length;
        opening.across = {-opening.along.y, opening.along.x};
        const bool isBridge = crossing.kind == content::CrossingKind::Bridge;
        opening.halfLength = length * 0.5f + (isBridge ? deckOverhang : 0.0f);
        opening.halfWidth = crossing.width * 0.5f + (isBridge ? 0.0f : content::fordShoulder);
        openings.push_back(opening);
    }
    return openings;
}

Outline OutlineOf(const Opening& opening) {
    const base::Vector2 l = opening.along * opening.halfLength;
    const base::Vector2 w = opening.across * opening.halfWidth;
    return {opening.centre - l - w, opening.centre + l - w, opening.centre + l + w, opening.centre - l + w};
}

// The least and the greatest distance of an outline's corners along normal.
std::pair<float, float> Extent(const Outline& outline, base::Vector2 normal) {
    float least = 1e30f;
    float greatest = -1e30f;
    for (base::Vector2 p : outline) {
        least = std::min(least, base::Vector2::Dot(p, normal));
        greatest = std::max(greatest, base::Vector2::Dot(p, normal));
    }
    return {least, greatest};
}

// Whether two convex outlines share any area: no edge direction of either separates them.
bool Overlap(const Outline& first, const Outline& second) {
    for (const Outline* outline : {&first, &second}) {
        for (size_t i = 0; i < outline->size(); ++i) {
            const base::Vector2 edge = (*outline)[(i + 1) % outline->size()] - (*outline)[i];
            const base::Vector2 normal{-edge.y, edge.x};
            const auto [leastFirst, greatestFirst] = Extent(first, normal);
            const auto [leastSecond, greatestSecond] = Extent(second, normal);
            if (greatestFirst <= leastSecond || greatestSecond <= leastFirst) {
                return false;
            }
        }
    }
    return true;
}

// The part of a convex outline where the distance along normal from origin is at least offset.
Outline Beyond(const Outline& outline, base::Vector2 origin, base::Vector2 normal, float offset) {
    Outline kept;
    for (size_t i = 0; i < outline.size(); ++i) {
        const base::Vector2 p = outline[i];
        const base::Vector2 q = outline[(i + 1) % outline.size()];
        const float dp = base::Vector2::Dot(p - origin, normal) - offset;
        const float dq = base::Vector2::Dot(q - origin, normal) - offset;
        if (dp >= 0.0f) {
            kept.push_back(p);
        }
        if ((dp < 0.0f) != (dq < 0.0f)) {
            kept.push_back(p + (q - p) * (dp / (dp - dq)));
        }
    }
    return kept;
}

float Area(const Outline& outline) {
    float twice = 0.0f;
    for (size_t i = 0; i < outline.size(); ++i) {
        const base::Vector2 p = outline[i];
        const base::Vector2 q = outline[(i + 1) % outline.size()];
        twice += p.x * q.y - q.x * p.y;
    }
    return std::abs(twice) * 0.5f;
}

// A wall on a convex outline, from foot up by the walls' height, as a closed mesh.
void AddPrism(engine::Scene& scene, engine::GameObject& parent, const std::string& name, const Outline& outline,
              float foot) {
    base::Vector2 centre;
    for (base::Vector2 p : outline) {
        centre += p / static_cast<float>(outline.size());
    }
    engine::MeshColliderDef def;
    for (base::Vector2 p : outline) {
        def.vertices.push_back({p.x - centre.x, 0.0f, p.y - centre.y});
        def.vertices.push_back({p.x - centre.x, wallHeight, p.y - centre.y});
    }
    const int corners = static_cast<int>(outline.size());
    for (int i = 0; i < corners; ++i) {
        const int j = (i + 1) % corners;
        def.indices.insert(def.indices.end(), {2 * i, 2 * j, 2 * j + 1, 2 * i, 2 * j + 1, 2 * i + 1});
        if (i > 0 && j > 0) {
            def.indices.insert(def.indices.end(), {0, 2 * j, 2 * i, 1, 2 * i + 1, 2 * j + 1});
        }
    }
    engine::GameObject& object = scene.CreateObject(name, &parent);
    object.GetTransform().SetPosition({centre.x, foot, centre.y});
    object.AddComponent<engine::MeshCollider>(std::move(def));
}

// What crossings leave of a wall's outline beside their strips, so the water is open exactly where a deck or a ford is
// and walled right up to its sides; cut says whether any strip reached it.
std::vector<Outline> Uncrossed(const Outline& outline, const std::vector<Opening>& openings, bool& cut) {
    std::vector<Outline> parts{outline};
    cut = false;
    for (const Opening& opening : openings) {
        const Outline strip = OutlineOf(opening);
        std::vector<Outline> left;
        for (const Outline& part : parts) {
            if (!Overlap(part, strip)) {
                left.push_back(part);
                continue;
            }
            cut = true;
            for (const base::Vector2 normal : {opening.across, -opening.across}) {
                Outline beside = Beyond(part, opening.centre, normal, opening.halfWidth);
                if (beside.size() >= 3 && Area(beside) > minWallArea) {
                    left.push_back(std::move(beside));
                }
            }
        }
        parts = std::move(left);
    }
    return parts;
}

// A many-sided outline round a circle of that radius.
Outline Around(base::Vector2 centre, float radius) {
    constexpr int sides = 12;
    constexpr float turn = 6.283185307179586f / sides;
    const float reach = radius / std::cos(turn * 0.5f);
    Outline outline;
    for (int k = 0; k < sides; ++k) {
        const float angle = turn * static_cast<float>(k);
        outline.push_back(centre + base::Vector2{std::cos(angle), std::sin(angle)} * reach);
    }
    return outline;
}

// The walls of what crossings leave of an outline, each standing a metre below the lowest ground at its corners and
// at the river's line.
void AddCutWalls(engine::Scene& scene, engine::GameObject& parent, const content::World& world,
                 const std::vector<Outline>& parts, float lineFoot, int& n) {
    for (const Outline& part : parts) {
        float foot = lineFoot;
        for (base::Vector2 p : part) {
            foot = std::min(foot, world.heights.HeightAt(p.x, p.y));
        }
        AddPrism(scene, parent, "River " + std::to_string(++n), part, foot - 1.0f);
    }
}

// The four zone factors, each taking the factors nearest its own.
float ZoneFactor(float factor) {
    if (factor < 0.5f) {
        return 0.4f;
    }
    if (factor < 0.7f) {
        return 0.6f;
    }
    return factor < 1.0f ? 0.8f : 1.2f;
}

// One trigger round all the zones, a metre wider on every side so that the physics' rounding of its edges loses no
// overlap of a zone at the corners, and the grid that follows the colliders inside it through the zones.
void AddSpeedZones(engine::Scene& scene, const std::vector<content::SpeedZone>& zones) {
    std::vector<SpeedZoneBox> boxes;
    boxes.reserve(zones.size());
    for (const content::SpeedZone& zone : zones) {
        const base::Vector3 half = zone.size * 0.5f;
        boxes.push_back({{zone.centre - half, zone.centre + half}, ZoneFactor(zone.factor)});
    }
    engine::GameObject& object = scene.CreateObject("Speed zones");
    auto& grid = object.AddComponent<SpeedZoneGrid>(std::move(boxes));
    if (grid.ZoneCount() == 0) {
        return;
    }
    const AxisBox& bounds = grid.Bounds();
    constexpr base::Vector3 reach{1.0f, 1.0f, 1.0f};
    engine::BoxColliderDef def;
    def.center = (bounds.least + bounds.greatest) * 0.5f;
    def.size = bounds.greatest - bounds.least + reach * 2.0f;
    def.isTrigger = true;
    object.AddComponent<engine::BoxCollider>(def);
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
    // Deep water: every lake and river, as walls round a pond and along a river, open where a bridge or a ford is.
    n = 0;
    for (const content::Pond& pond : world.ponds) {
        if (!pond.isLake) {
            continue;
        }
        AddBox(scene, obstacles, "Lake " + std::to_string(++n), {pond.centre.x, pond.level, pond.centre.y}, pond.axis,
               {pond.halfWidth * 2.0f * 0.9f, wallHeight, pond.halfLength * 2.0f * 0.9f});
    }
    n = 0;
    const std::vector<Opening> openings = OpeningsOf(world);
    for (const content::Stream& stream : world.streams) {
        if (!stream.isRiver) {
            continue;
        }
        const float thickness = std::max(stream.width * 0.8f, 1.0f);
        for (size_t i = 1; i < stream.points.size(); ++i) {
            const base::Vector3 a3 = stream.points[i - 1];
            const base::Vector3 b3 = stream.points[i];
            const base::Vector2 a{a3.x, a3.z};
            const base::Vector2 d = base::Vector2{b3.x, b3.z} - a;
            const float length = std::sqrt(d.x * d.x + d.y * d.y);
            if (length < 0.01f) {
                continue;
            }
            // In pieces of about two metres, each standing on the bed where it is.
            const int pieces = std::max(1, static_cast<int>(std::ceil(length / 2.0f)));
            const base::Vector2 side = RightOfLine(a, a + d) * (thickness * 0.5f);
            for (int k = 0; k < pieces; ++k) {
                const base::Vector2 p0 = a + d * (static_cast<float>(k) / static_cast<float>(pieces));
                const base::Vector2 p1 = a + d * (static_cast<float>(k + 1) / static_cast<float>(pieces));
                bool cut = false;
                const std::vector<Outline> parts =
                    Uncrossed({p0 - side, p1 - side, p1 + side, p0 + side}, openings, cut);
                if (!cut) {
                    AddWall(scene, obstacles, world, "River " + std::to_string(++n), p0, p1, thickness);
                    continue;
                }
                const float lineFoot = std::min(world.heights.HeightAt(p0.x, p0.y), world.heights.HeightAt(p1.x, p1.y));
                AddCutWalls(scene, obstacles, world, parts, lineFoot, n);
            }
            // Where the river turns, a post as thick as the walls closes the wedge their ends leave on the outside.
            if (i + 1 == stream.points.size()) {
                continue;
            }
            const base::Vector2 joint{b3.x, b3.z};
            const base::Vector2 next = base::Vector2{stream.points[i + 1].x, stream.points[i + 1].z} - joint;
            if (base::Vector2::Dot(d / length, next.Normalized()) > straightEnough) {
                continue;
            }
            const float lineFoot = world.heights.HeightAt(joint.x, joint.y);
            bool cut = false;
            const std::vector<Outline> parts = Uncrossed(Around(joint, thickness * 0.5f), openings, cut);
            if (cut) {
                AddCutWalls(scene, obstacles, world, parts, lineFoot, n);
                continue;
            }
            engine::GameObject& post = scene.CreateObject("River " + std::to_string(++n), &obstacles);
            engine::CylinderColliderDef def;
            def.center = {joint.x, lineFoot - 1.0f + wallHeight * 0.5f, joint.y};
            def.radius = thickness * 0.5f;
            def.height = wallHeight;
            post.AddComponent<engine::CylinderCollider>(def);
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
               d * (1.0f / length), {crossing.width, 0.3f, length + deckOverhang * 2.0f});
    }

    if (withSpeedZones) {
        AddSpeedZones(scene, world.speedZones);
    }
}

}  // namespace kite::game

// The physics of Riverside's river at its crossings: a runner crosses where the map shows a bridge or a ford, and
// beside a bridge's deck the river bed is walled right up to the deck's sides, so nobody steps off it into a pit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "base/log.h"
#include "content/world/shape_math.h"
#include "content/world/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/world/game_content.h"
#include "game/world/world_physics.h"
#include "platform/headless/headless_platform.h"

namespace kite::game::scenes {
namespace {

// The bed lies at its full depth within a quarter of the river's width of its line.
constexpr float bedShare = 0.25f;
// The runner's capsule keeps this far inside the deck's edges.
constexpr float runnerRadius = 0.35f;
// The grid the rays are cast on, in metres.
constexpr float spacing = 0.25f;

class RiversidePhysics {
public:
    RiversidePhysics() : platform_(platform::HeadlessDef{0.02f, {}, false}) {
        base::Log log;
        GameContent worlds;
        const content::World* generated = worlds.GetWorld("Riverside", log);
        EXPECT_NE(generated, nullptr);
        // Without the forest's thousands of trunks and boulders, which every ray would bring up to date first.
        world_ = *generated;
        world_.trees.clear();
        world_.boulders.clear();
        platform_.GetEngine().Scenes().Register(
            "Riverside", [this](engine::Scene& scene) { WorldPhysics::Add(scene, world_, false); });
        platform_.Start("Riverside");
    }

    const content::World& World() const { return world_; }

    // The name of the object whose collider a ray straight down from above p meets first; empty for none.
    std::string HitBelow(base::Vector2 p, float from) {
        engine::PhysicsWorld& physics = platform_.GetEngine().Scenes().ActiveScene()->Physics();
        const std::optional<engine::RaycastHit> hit = physics.Raycast({p.x, from, p.y}, {0.0f, -1.0f, 0.0f}, 100.0f);
        if (!hit.has_value() || hit->collider == nullptr) {
            return "";
        }
        lastHeight_ = hit->point.y;
        return hit->collider->GetGameObject().Name();
    }
    float LastHeight() const { return lastHeight_; }

private:
    platform::HeadlessPlatform platform_;
    content::World world_;
    float lastHeight_ = 0.0f;
};

const content::Stream& River(const content::World& world) {
    for (const content::Stream& stream : world.streams) {
        if (stream.isRiver) {
            return stream;
        }
    }
    ADD_FAILURE() << "Riverside has no river";
    return world.streams.front();
}

float DistanceToRiver(const content::Stream& river, base::Vector2 p) {
    std::vector<base::Vector2> line;
    for (const base::Vector3& point : river.points) {
        line.push_back({point.x, point.z});
    }
    return content::NearestOnPolyline(line, p).distance;
}

// Counts the points that fail a check and says where the first one was.
class Misses {
public:
    void Check(bool ok, base::Vector2 p, const std::string& what) {
        if (!ok && count_++ == 0) {
            first_ = "at (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ") " + what;
        }
    }
    int Count() const { return count_; }
    const std::string& First() const { return first_; }

private:
    int count_ = 0;
    std::string first_;
};

bool StartsWith(const std::string& name, const std::string& prefix) {
    return name.rfind(prefix, 0) == 0;
}

TEST(WorldPhysicsTest, RiversideCrossingsAreOpenAndTheBedBesideADeckIsWalled) {
    RiversidePhysics physics;
    const content::World& world = physics.World();
    const content::Stream& river = River(world);
    int bridges = 0;
    int fords = 0;
    for (const content::Crossing& crossing : world.crossings) {
        const bool isBridge = crossing.kind == content::CrossingKind::Bridge;
        SCOPED_TRACE((isBridge ? "the bridge of " : "the ford of ") + crossing.track);
        (isBridge ? bridges : fords) += 1;
        const base::Vector2 a{crossing.a.x, crossing.a.z};
        const base::Vector2 b{crossing.b.x, crossing.b.z};
        const float length = base::Vector2::Distance(a, b);
        const base::Vector2 along = (b - a) / length;
        const base::Vector2 across{-along.y, along.x};
        const float above = std::max(crossing.a.y, crossing.b.y) + 10.0f;
        Misses closed;
        Misses open;
        int walled = 0;
        for (float t = 0.0f; t <= length; t += spacing) {
            // Across the crossing where the runner fits: on the deck, or through the ford's water.
            const float reach = crossing.width * 0.5f - runnerRadius;
            for (float s = -reach; s <= reach; s += spacing) {
                const base::Vector2 p = a + along * t + across * s;
                // Over the water: on the banks the ground may stand as high as the deck.
                if (DistanceToRiver(river, p) > river.width * 0.5f) {
                    continue;
                }
                const std::string hit = physics.HitBelow(p, above);
                if (isBridge) {
                    closed.Check(StartsWith(hit, "Bridge") && std::abs(physics.LastHeight() - crossing.a.y) < 0.05f, p,
                                 "the ray meets " + hit + " at " + std::to_string(physics.LastHeight()));
                } else {
                    closed.Check(hit == "Ground", p, "the ford is closed by " + hit);
                }
            }
            if (!isBridge) {
                continue;
            }
            // Beside the deck, over the bed: a wall.
            for (const float side : {-1.0f, 1.0f}) {
                for (float s = crossing.width * 0.5f + 0.01f; s <= crossing.width * 0.5f + river.width; s += spacing) {
                    const base::Vector2 p = a + along * t + across * (s * side);
                    if (DistanceToRiver(river, p) > river.width * bedShare) {
                        continue;
                    }
                    const std::string hit = physics.HitBelow(p, above);
                    open.Check(StartsWith(hit, "River"), p,
                               std::to_string(s - crossing.width * 0.5f) + " m beside the deck, the ray meets " + hit);
                    walled += StartsWith(hit, "River") ? 1 : 0;
                }
            }
        }
        EXPECT_EQ(closed.Count(), 0) << "the crossing is closed " << closed.First();
        EXPECT_EQ(open.Count(), 0) << "the bed is open " << open.First();
        if (isBridge) {
            EXPECT_GT(walled, 0) << "the bridge crosses no bed";
        }
    }
    EXPECT_EQ(bridges, 2);
    EXPECT_EQ(fords, 2);
}

}  // namespace
}  // namespace kite::game::scenes

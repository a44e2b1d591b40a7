// A headless engine with one empty scene for physics tests, and the pieces they build scenes from.
#pragma once

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "base/vector3.h"
#include "engine/core/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/heightfield_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "platform/headless/headless_platform.h"

namespace kite::engine::testing {

// The runner's body: a capsule 1.8 m tall and 0.3 m in radius standing on the object's position (its feet).
inline constexpr float runnerRadius = 0.3f;
inline constexpr float runnerHeight = 1.8f;

// One frame is one physics step of 0.02 s.
class PhysicsTestScene {
public:
    explicit PhysicsTestScene(const platform::HeadlessDef& def = {}) : platform(def) {
        platform.GetEngine().Scenes().Register("physics", [](Scene&) {});
        platform.Start("physics");
    }

    Scene& GetScene() { return *platform.GetEngine().Scenes().ActiveScene(); }
    PhysicsWorld& Physics() { return GetScene().Physics(); }
    void RunFrames(int count) { platform.RunFrames(count); }
    int64_t Frame() { return platform.GetEngine().Clock().FrameCount(); }
    const base::LogCapture& LogLines() const { return platform.LogLines(); }

    GameObject& Object(const std::string& name, base::Vector3 position) {
        GameObject& object = GetScene().CreateObject(name);
        object.GetTransform().SetPosition(position);
        return object;
    }

    // A static box whose top face is at height top, spanning x and z from -half to +half around (x, z).
    GameObject& Floor(float top = 0.0f, float half = 200.0f) {
        return Box("Floor", {0.0f, top - 0.5f, 0.0f}, {2.0f * half, 1.0f, 2.0f * half});
    }

    GameObject& Box(const std::string& name, base::Vector3 center, base::Vector3 size, bool trigger = false) {
        GameObject& box = Object(name, center);
        BoxColliderDef def;
        def.size = size;
        def.isTrigger = trigger;
        box.AddComponent<BoxCollider>(def);
        return box;
    }

    // A heightfield from a profile along x (one sample per metre, columns 0..columns-1), the same on every row.
    GameObject& Terrain(int columns, int rows, const std::function<float(float x)>& profile) {
        HeightfieldColliderDef def;
        def.columns = columns;
        def.rows = rows;
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                def.heights.push_back(profile(static_cast<float>(column)));
            }
        }
        GameObject& terrain = Object("Terrain", {0.0f, 0.0f, 0.0f});
        terrain.AddComponent<HeightfieldCollider>(std::move(def));
        return terrain;
    }

    Rigidbody& Runner(base::Vector3 feet, const std::string& name = "Runner") {
        GameObject& runner = Object(name, feet);
        CapsuleColliderDef capsule;
        capsule.center = {0.0f, runnerHeight * 0.5f, 0.0f};
        capsule.radius = runnerRadius;
        capsule.height = runnerHeight;
        runner.AddComponent<CapsuleCollider>(capsule);
        RigidbodyDef body;
        body.freezeRotation = true;
        return runner.AddComponent<Rigidbody>(body);
    }

    platform::HeadlessPlatform platform;
};

// Walks its object's body at a constant velocity, as the runner controllers do: every physics step it moves the
// body to its position plus velocity times the step.
class Walker final : public Behaviour {
public:
    explicit Walker(base::Vector3 velocity) : velocity_(velocity) {}

    void OnCreate() override { body_ = GetGameObject().GetComponent<Rigidbody>(); }
    void OnPhysicsStep() override { body_->MovePosition(body_->Position() + velocity_ * PhysicsStep()); }

    void SetVelocity(base::Vector3 velocity) { velocity_ = velocity; }

private:
    base::Vector3 velocity_;
    Rigidbody* body_ = nullptr;
};

}  // namespace kite::engine::testing

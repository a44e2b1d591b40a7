// One physics step on the largest map: a runner walking over 1,000 x 1,000 m of terrain at 1 m cells among 5,000
// tree trunks and 2,000 trigger boxes (speed zones and controls).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "base/log.h"
#include "base/noise.h"
#include "base/rng.h"
#include "engine/core/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/bullet/bullet_physics.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/cylinder_collider.h"
#include "engine/physics/heightfield_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/prefs/memory_pref_store.h"
#include "engine/scene/scene.h"

namespace {

using namespace kite;
using base::Vector3;

// A side of 1000 cells needs 1001 samples, since both end points count: the samples stand at 0, 1,
// ... 1000.
constexpr int samples = 1001;
// Seconds per physics step. It sets both the runner's stride and the time simulated, and the 50
// steps of PhysicsSimulatedSecond make one second only at this value.
constexpr float step = 0.02f;

// Rolling hills up to about 25 m high.
float Ground(float x, float z) {
    // The seed is fixed, so equal coordinates give equal heights on every call; the objects can
    // therefore be set on the terrain without asking the collider.
    base::FbmDef fbm;
    fbm.frequency = 1.0f / 150.0f;
    return 25.0f * base::Fbm(x, z, 11u, fbm);
}

engine::EngineDef OnBullet() {
    engine::EngineDef def;
    def.physicsBackEnd = engine::CreateBulletPhysicsWorld;
    return def;
}

// Owns an engine with the one scene it builds; scene_ and runner_ only point into that scene.
class LargestMap {
public:
    LargestMap() {
        // The builder keeps this object's address and sets runner_ during the load, so the load
        // must come before the first Step.
        engine_.Scenes().Register("map", [this](engine::Scene& scene) { Build(scene); });
        engine_.Scenes().LoadSceneNow("map");
        scene_ = engine_.Scenes().ActiveScene();
        // The first step takes every collider in.
        Step();
    }

    // The runner walks at 5 m/s on a wide circle round the middle of the map.
    void Step() {
        // A turn of 0.002 rad for each 0.1 m stride gives a circle of radius 0.1 / 0.002 = 50 m,
        // about 3142 steps a lap.
        heading_ += 0.002f;
        const Vector3 direction{std::sin(heading_), 0.0f, std::cos(heading_)};
        runner_->MovePosition(runner_->Position() + direction * (5.0f * step));
        scene_->RunPhysicsStep(step);
    }

    Vector3 RunnerPosition() const { return runner_->Position(); }

private:
    void Build(engine::Scene& scene) {
        engine::HeightfieldColliderDef terrain;
        terrain.columns = samples;
        terrain.rows = samples;
        terrain.heights.reserve(static_cast<size_t>(samples) * samples);
        // Row by row, with the column as x and the row as z; the objects below pass Ground their x
        // and z in the same order.
        for (int row = 0; row < samples; ++row) {
            for (int column = 0; column < samples; ++column) {
                terrain.heights.push_back(Ground(static_cast<float>(column), static_cast<float>(row)));
            }
        }
        scene.CreateObject("Terrain").AddComponent<engine::HeightfieldCollider>(std::move(terrain));

        // A fixed seed places everything alike in every run. All draws share one sequence, so an
        // added or reordered draw shifts everything after it.
        base::Rng rng(2024);
        for (int i = 0; i < 5000; ++i) {
            const float x = rng.Range(5.0f, 995.0f);
            const float z = rng.Range(5.0f, 995.0f);
            engine::CylinderColliderDef trunk;
            trunk.radius = rng.Range(0.1f, 0.4f);
            trunk.height = 8.0f;
            engine::GameObject& tree = scene.CreateObject("Tree");
            // With the 8 m trunk centred here, it reaches from 0.5 m below the ground to 7.5 m
            // above, leaving no gap on a slope.
            tree.GetTransform().SetPosition({x, Ground(x, z) + 3.5f, z});
            tree.AddComponent<engine::CylinderCollider>(trunk);
        }
        for (int i = 0; i < 2000; ++i) {
            const float x = rng.Range(10.0f, 990.0f);
            const float z = rng.Range(10.0f, 990.0f);
            engine::BoxColliderDef zone;
            // Braces evaluate left to right, so the x size is drawn before the z size.
            zone.size = {rng.Range(4.0f, 20.0f), 6.0f, rng.Range(4.0f, 20.0f)};
            zone.isTrigger = true;
            engine::GameObject& object = scene.CreateObject("Zone");
            object.GetTransform().SetPosition({x, Ground(x, z), z});
            object.AddComponent<engine::BoxCollider>(zone);
        }

        engine::GameObject& runner = scene.CreateObject("Runner");
        runner.GetTransform().SetPosition({500.0f, Ground(500.0f, 300.0f) + 0.5f, 300.0f});
        engine::CapsuleColliderDef capsule;
        // Half of the 1.8 m height, which puts the capsule's bottom at the object's origin, 0.5 m
        // above the ground at the start.
        capsule.center = {0.0f, 0.9f, 0.0f};
        capsule.radius = 0.3f;
        capsule.height = 1.8f;
        runner.AddComponent<engine::CapsuleCollider>(capsule);
        engine::RigidbodyDef body;
        body.freezeRotation = true;
        runner_ = &runner.AddComponent<engine::Rigidbody>(body);
    }

    // The log and the store are declared before the engine that is built from them, so they also
    // outlive it.
    base::Log log_;
    engine::MemoryPrefStore prefs_;
    engine::Engine engine_{log_, prefs_, OnBullet()};
    engine::Scene* scene_ = nullptr;
    engine::Rigidbody* runner_ = nullptr;
    float heading_ = 0.0f;
};

// The map is built outside the timed loop. A step of 100 microseconds would give the counter
// 0.0001 / 0.02 = 0.005.
void PhysicsStep(benchmark::State& state) {
    LargestMap map;
    for (auto _ : state) {
        map.Step();
    }
    benchmark::DoNotOptimize(map.RunnerPosition());
    // Wall-clock seconds spent per simulated second, at 50 steps a second.
    state.counters["per_simulated_second"] =
        benchmark::Counter(step, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(PhysicsStep)->Unit(benchmark::kMicrosecond);

void PhysicsSimulatedSecond(benchmark::State& state) {
    LargestMap map;
    for (auto _ : state) {
        for (int i = 0; i < 50; ++i) {
            map.Step();
        }
    }
    benchmark::DoNotOptimize(map.RunnerPosition());
}
BENCHMARK(PhysicsSimulatedSecond)->Unit(benchmark::kMillisecond);

// Generating the heights, building the scene and the first step that takes every collider in.
void LargestMapBuilt(benchmark::State& state) {
    for (auto _ : state) {
        // Declared inside the loop, so tearing the map down is timed too.
        LargestMap map;
        benchmark::DoNotOptimize(map.RunnerPosition());
    }
}
BENCHMARK(LargestMapBuilt)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

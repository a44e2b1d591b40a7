// One headless frame of a scene with many scripted objects: the engine's own cost per frame.
#include <benchmark/benchmark.h>

#include "engine/scene/behaviour.h"
#include "engine/scene/scene.h"
#include "platform/headless/headless_platform.h"

namespace {

using namespace kite;

// A typical small script: reads the frame time and nudges its object.
class Spinner final : public engine::Behaviour {
public:
    void OnFrame() override { GetTransform().Rotate({0.0f, 90.0f * DeltaTime(), 0.0f}); }
};

void HeadlessFrame(benchmark::State& state) {
    platform::HeadlessPlatform platform;
    const int count = static_cast<int>(state.range(0));
    platform.GetEngine().Scenes().Register("bench", [count](engine::Scene& scene) {
        for (int i = 0; i < count; ++i) {
            scene.CreateObject("object " + std::to_string(i)).AddComponent<Spinner>();
        }
    });
    platform.Start("bench");
    platform.RunFrame();
    for (auto _ : state) {
        platform.RunFrame();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(HeadlessFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

void FindByName(benchmark::State& state) {
    platform::HeadlessPlatform platform;
    platform.GetEngine().Scenes().Register("bench", [](engine::Scene& scene) {
        for (int i = 0; i < 1000; ++i) {
            scene.CreateObject("object " + std::to_string(i));
        }
    });
    platform.Start("bench");
    const engine::Scene& scene = *platform.GetEngine().Scenes().ActiveScene();
    for (auto _ : state) {
        benchmark::DoNotOptimize(scene.Find("object 999"));
    }
}
BENCHMARK(FindByName);

}  // namespace

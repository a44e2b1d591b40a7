// The world's frame at 1280 x 720 from the densest view of each map: triangles and draw calls against a mid-range
// phone's budget, the CPU time of culling and submitting, and the whole frame's time on whatever GPU (or Mesa's
// llvmpipe) is here. Each iteration is one whole frame, waited for until the GPU has finished. Then the run scene of
// each map's beginner course as the player sees it once the clock runs, its panels and buttons over the world: the
// renderer's CPU time per frame, world, sky and UI.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>

#include "app/sim/course_bot.h"
#include "engine/render/gles3/gles3_renderer.h"
#include "game/state/catalogue.h"
#include "game/world/game_content.h"
#include "game/world/world_view_scene.h"
#include "platform/headless/headless_platform.h"
#include "platform/sdl/offscreen_renderer.h"

namespace {

using namespace kite;

// A mid-range phone's budget per frame.
constexpr double triangleBudget = 400000.0;
constexpr double drawCallBudget = 300.0;

void BM_DensestView(benchmark::State& state, const std::string& world) {
    game::GameContent gameContent;
    platform::HeadlessPlatform headless(platform::HeadlessDef{1.0f / 60.0f, engine::Screen{1280, 720}, false});
    headless.GetEngine().SetContent(&gameContent);
    game::WorldViewDef def;
    def.world = world;
    def.densest = true;
    headless.GetEngine().Scenes().Register("bench",
                                           [def](engine::Scene& scene) { game::BuildWorldViewScene(scene, def); });
    std::string error;
    const std::unique_ptr<platform::OffscreenRenderer> offscreen =
        platform::OffscreenRenderer::Attach(headless.GetEngine(), headless.GetLog(), error);
    if (offscreen == nullptr) {
        state.SkipWithError(error.c_str());
        return;
    }
    headless.Start("bench");
    // The first frames build the world and upload it; the benchmark measures the frames after.
    headless.RunFrames(3);
    platform::OffscreenRenderer::Finish();
    double cullMicroseconds = 0.0;
    double submitMicroseconds = 0.0;
    double renderMicroseconds = 0.0;
    for (auto _ : state) {
        headless.RunFrame();
        platform::OffscreenRenderer::Finish();
        const engine::gles3::RenderStats& frame = offscreen->Renderer().LastFrameStats();
        cullMicroseconds += static_cast<double>(frame.worldCullMicroseconds);
        submitMicroseconds += static_cast<double>(frame.worldCpuMicroseconds - frame.worldCullMicroseconds);
        renderMicroseconds += static_cast<double>(frame.frameCpuMicroseconds);
    }
    const engine::gles3::RenderStats& stats = offscreen->Renderer().LastFrameStats();
    state.counters["triangles"] = static_cast<double>(stats.triangles);
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["instances"] = stats.worldInstances;
    const double frames = std::max(static_cast<double>(state.iterations()), 1.0);
    state.counters["cull_ms"] = cullMicroseconds / 1000.0 / frames;
    state.counters["submit_ms"] = submitMicroseconds / 1000.0 / frames;
    state.counters["render_cpu_ms"] = renderMicroseconds / 1000.0 / frames;
    state.counters["triangles_in_budget"] = static_cast<double>(stats.triangles) <= triangleBudget ? 1.0 : 0.0;
    state.counters["draw_calls_in_budget"] = stats.drawCalls <= drawCallBudget ? 1.0 : 0.0;
    if (static_cast<double>(stats.triangles) > triangleBudget || stats.drawCalls > drawCallBudget) {
        state.SkipWithError("over the phone's budget");
    }
}

BENCHMARK_CAPTURE(BM_DensestView, StudyMap, std::string("Study map"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DensestView, ThreeSwamps, std::string("Three swamps"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DensestView, ThreeHills, std::string("Three hills"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DensestView, Riverside, std::string("Riverside"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DensestView, Demonstrate, std::string("Demonstrate"))->Unit(benchmark::kMillisecond);

// The bot's run scene, drawn by the offscreen renderer from the start signal on while the runner stands at the
// start: every frame the renderer walks the whole scene, world, course furniture and the run screen's UI.
void RunScene(benchmark::State& state, const app::SimOptions& options) {
    app::CourseBot bot(options);
    std::string error;
    platform::HeadlessPlatform& headless = bot.Platform();
    const std::unique_ptr<platform::OffscreenRenderer> offscreen =
        platform::OffscreenRenderer::Attach(headless.GetEngine(), headless.GetLog(), error);
    if (offscreen == nullptr) {
        state.SkipWithError(error.c_str());
        return;
    }
    if (!bot.Prepare(options) || !bot.Tap("StartBtn")) {
        state.SkipWithError("the run scene did not become ready");
        return;
    }
    // Through the countdown, so the clock runs and the run screen shows what it shows while running.
    headless.RunFrames(static_cast<int>(3.5f / options.frameTime));
    platform::OffscreenRenderer::Finish();
    double renderMicroseconds = 0.0;
    for (auto _ : state) {
        headless.RunFrame();
        platform::OffscreenRenderer::Finish();
        renderMicroseconds += static_cast<double>(offscreen->Renderer().LastFrameStats().frameCpuMicroseconds);
    }
    const double frames = std::max(static_cast<double>(state.iterations()), 1.0);
    state.counters["render_cpu_ms"] = renderMicroseconds / 1000.0 / frames;
    state.counters["draw_calls"] = offscreen->Renderer().LastFrameStats().drawCalls;
    state.counters["ui_quads"] = offscreen->Renderer().LastFrameStats().uiQuads;
}

const bool registered = [] {
    for (const game::CourseRow& course : game::Courses()) {
        if (course.rank != 0) {
            continue;
        }
        app::SimOptions options;
        options.map = std::string(course.map);
        options.distance = std::string(course.distance);
        benchmark::RegisterBenchmark(("RunScene/" + options.map).c_str(), [options](benchmark::State& state) {
            RunScene(state, options);
        })->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

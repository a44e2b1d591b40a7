// Frame time of the GL ES 3 renderer, offscreen at 1280 x 720 on whatever GPU (or Mesa's llvmpipe) is here: an
// empty scene, and a screen full of UI. Each iteration is one whole frame, waited for until the GPU has finished.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "engine/render/gles3/gles3_renderer.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "platform/headless/headless_platform.h"
#include "platform/sdl/offscreen_renderer.h"

namespace {

using namespace kite;

constexpr int columns = 16;
constexpr int rows = 12;

engine::PictureRef Gradient() {
    auto picture = std::make_shared<engine::Picture>();
    picture->name = "bench/gradient";
    picture->width = 64;
    picture->height = 64;
    picture->rgba.resize(size_t{64} * 64 * 4);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            uint8_t* p = &picture->rgba[static_cast<size_t>(y * 64 + x) * 4];
            p[0] = static_cast<uint8_t>(x * 4);
            p[1] = static_cast<uint8_t>(y * 4);
            p[2] = 128;
            p[3] = 255;
        }
    }
    return picture;
}

// A full-screen background, then a grid of 16 x 12 tiles, each a picture under a panel with a label: the busiest
// screen the game's menus come near (course selection has 21 buttons with locks, marks and labels).
void FullUi(engine::Scene& scene) {
    const engine::PictureRef picture = Gradient();
    engine::GameObject& background = scene.CreateObject("Background");
    engine::UiRectDef full;
    full.anchorMin = {0.0f, 0.0f};
    full.anchorMax = {1.0f, 1.0f};
    full.size = {0.0f, 0.0f};
    background.AddComponent<engine::UiRect>(full);
    background.AddComponent<engine::Image>(nullptr, base::Color{0.2f, 0.3f, 0.2f, 1.0f});
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const std::string name = std::to_string(row) + "-" + std::to_string(column);
            engine::UiRectDef tile;
            tile.anchorMin = tile.anchorMax = {0.0f, 0.0f};
            tile.size = {74.0f, 54.0f};
            tile.offset = {40.0f + 80.0f * static_cast<float>(column), 30.0f + 60.0f * static_cast<float>(row)};
            engine::GameObject& image = scene.CreateObject("Tile " + name);
            image.AddComponent<engine::UiRect>(tile);
            image.AddComponent<engine::Image>(picture);
            engine::GameObject& panel = scene.CreateObject("Panel " + name);
            panel.AddComponent<engine::UiRect>(tile);
            panel.AddComponent<engine::Image>(nullptr, base::Color{1.0f, 1.0f, 1.0f, 0.4f});
            engine::TextDef label;
            label.text = "Course " + name;
            label.fontSize = 14.0f;
            panel.AddComponent<engine::Text>(label);
        }
    }
}

void RunFrames(benchmark::State& state, const engine::SceneBuilder& build) {
    platform::HeadlessPlatform headless(platform::HeadlessDef{1.0f / 60.0f, engine::Screen{1280, 720}, false});
    headless.GetEngine().Scenes().Register("bench", build);
    std::string error;
    const std::unique_ptr<platform::OffscreenRenderer> offscreen =
        platform::OffscreenRenderer::Attach(headless.GetEngine(), headless.GetLog(), error);
    if (offscreen == nullptr) {
        state.SkipWithError(error.c_str());
        return;
    }
    headless.Start("bench");
    // The first frames paint and upload every label and picture; the benchmark measures the frames after.
    headless.RunFrames(3);
    platform::OffscreenRenderer::Finish();
    for (auto _ : state) {
        headless.RunFrame();
        platform::OffscreenRenderer::Finish();
    }
    const engine::gles3::RenderStats& stats = offscreen->Renderer().LastFrameStats();
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["triangles"] = static_cast<double>(stats.triangles);
    state.counters["ui_quads"] = stats.uiQuads;
}

void BM_EmptyScene(benchmark::State& state) {
    RunFrames(state, [](engine::Scene&) {});
}
BENCHMARK(BM_EmptyScene)->Unit(benchmark::kMillisecond);

void BM_FullUi(benchmark::State& state) {
    RunFrames(state, FullUi);
}
BENCHMARK(BM_FullUi)->Unit(benchmark::kMillisecond);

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

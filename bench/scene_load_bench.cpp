// Loading each scene of the game headless, as the kite command builds it with the game's services: the time from the
// load to the end of the scene's first frame, in which its scripts are created. Each scene's first load in the
// process is measured on its own (cold: a run scene's world is generated then, and its pictures painted), with the
// most heap it held at once and what it keeps while it is shown; the timed loads after it are warm.
//
// StartToMenu is the game's start: from the start scene's load, through its consent step, to the end of the menu's
// first frame. Its first run in the process is the cold start; run it alone (--benchmark_filter=^StartToMenu$) for a
// start that no load before it has warmed.
#include <benchmark/benchmark.h>

#include "bench/heap_counter.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <string>

#include "app/game_services.h"
#include "app/scene_catalog.h"
#include "app/ui_test_scene.h"
#include "content/art/text_painter.h"
#include "engine/scene/scene.h"
#include "game/scenes/scene_loading.h"
#include "game/world/game_content.h"
#include "platform/headless/headless_platform.h"
#include "platform/headless/recording_audio_output.h"

namespace {

using namespace kite;

constexpr double mebibyte = 1024.0 * 1024.0;
// The scene every load starts from, so that each load replaces the same small scene.
constexpr std::string_view restScene = "Help";

// The game on the headless platform for the whole program: its content and the caches stay warm between benchmarks.
struct Game {
    game::GameContent content;
    platform::HeadlessPlatform platform{platform::HeadlessDef{1.0f / 60.0f, engine::Screen{1920, 1080}, false}};
    // As on a phone: the course map paints on a worker while the run scene is up.
    app::GameServices services{platform.GetEngine(), platform.GetLog(), content,
                               engine::PaintedResources::Background::Worker};

    // Heard, as on a phone: the scenes that play sounds have them made.
    platform::RecordingAudioOutput audio;

    Game() {
        app::SceneCatalog::RegisterAll(platform.GetEngine().Scenes());
        platform.GetEngine().SetAudioOutput(&audio);
    }
    ~Game() { platform.GetEngine().SetAudioOutput(nullptr); }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;
};

Game& TheGame() {
    static Game game;
    return game;
}

// To the end of the scene proper's first frame, through the loading screen a world made for the first time shows.
void Load(Game& game, const std::string& scene) {
    game.platform.Start(scene);
    game::SceneLoading::WaitUntilLoaded(game.platform.GetEngine(), [&game] { game.platform.RunFrame(); });
    game.platform.RunFrame();
}

// The first load of each scene in the process; the benchmark library runs a benchmark more than once, so it is kept
// from the first time.
struct ColdLoad {
    double milliseconds = 0.0;
    long long peak = 0;
    long long held = 0;
};

ColdLoad MeasureColdLoad(Game& game, const std::string& scene) {
    static std::map<std::string, ColdLoad> measured;
    const auto found = measured.find(scene);
    if (found != measured.end()) {
        return found->second;
    }
    Load(game, std::string(restScene));
    const long long before = bench::HeapInUse();
    bench::RestartHeapPeak();
    const auto start = std::chrono::steady_clock::now();
    Load(game, scene);
    ColdLoad cold;
    cold.milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    cold.peak = bench::HeapPeak() - before;
    cold.held = bench::HeapInUse() - before;
    return measured.emplace(scene, cold).first->second;
}

// From the start scene to the end of the menu's first frame, the consent step's frames between; false when the menu
// never came.
bool StartUntilMenu(Game& game) {
    game.platform.Start("start");
    // The consent step gives up on an unanswered region check after a few seconds of frames.
    constexpr int mostFrames = 60 * 30;
    for (int frame = 0; frame < mostFrames; ++frame) {
        game.platform.RunFrame();
        const engine::Scene* active = game.platform.GetEngine().Scenes().ActiveScene();
        if (active != nullptr && active->Name() == "menu") {
            game.platform.RunFrame();
            return true;
        }
    }
    return false;
}

void StartToMenu(benchmark::State& state) {
    Game& game = TheGame();
    static double coldMilliseconds = -1.0;
    if (coldMilliseconds < 0.0) {
        const auto start = std::chrono::steady_clock::now();
        if (!StartUntilMenu(game)) {
            state.SkipWithError("the start never went on to the menu");
            return;
        }
        coldMilliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    for (auto _ : state) {
        if (!StartUntilMenu(game)) {
            state.SkipWithError("the start never went on to the menu");
            return;
        }
    }
    state.counters["cold_ms"] = coldMilliseconds;
}

void SceneLoad(benchmark::State& state, const std::string& scene) {
    Game& game = TheGame();
    const ColdLoad cold = MeasureColdLoad(game, scene);
    for (auto _ : state) {
        state.PauseTiming();
        Load(game, std::string(restScene));
        state.ResumeTiming();
        Load(game, scene);
    }
    state.counters["cold_ms"] = cold.milliseconds;
    state.counters["cold_peak_MiB"] = static_cast<double>(cold.peak) / mebibyte;
    state.counters["held_MiB"] = static_cast<double>(cold.held) / mebibyte;
}

const bool registered = [] {
    for (const std::string& name : app::SceneCatalog::Names()) {
        // The game's own scenes: not the renderer's test scene, nor the screens posed for pictures ("Study map
        // (paused)"), which are those scenes again.
        if (name == app::uiTestSceneName || name.find('(') != std::string::npos) {
            continue;
        }
        benchmark::RegisterBenchmark(("SceneLoad/" + name).c_str(), [name](benchmark::State& state) {
            SceneLoad(state, name);
        })->Unit(benchmark::kMillisecond);
    }
    // Last, so that a run of every benchmark measures the other scenes' cold loads as before.
    benchmark::RegisterBenchmark("StartToMenu", StartToMenu)->Unit(benchmark::kMillisecond);
    return true;
}();

// The font caches go before the program ends, so that a leak checker sees a clean exit.
const struct TextCachesRelease {
    ~TextCachesRelease() { content::ReleaseTextCaches(); }
} textCachesRelease;

}  // namespace

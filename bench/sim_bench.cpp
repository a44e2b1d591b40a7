// How fast the bot plays a course headless through the real run scene, its scripts and physics: simulated seconds
// per wall second, with the course's world already generated (kite_world_bench times that). One iteration of a whole
// course is that course from choosing it to the finish; one iteration of a drive is ten simulated seconds of a run,
// the steady loop of each map's beginner course, also given as wall microseconds per physics step.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "app/sim/course_bot.h"
#include "content/art/text_painter.h"
#include "engine/core/engine.h"
#include "engine/scene/scene.h"
#include "game/state/catalogue.h"
#include "game/world/game_content.h"

namespace {

using namespace kite;

// Each run on a bot of its own, as each `kite sim` is, its platform and scenes made afresh; one content keeps the
// world for every run.
void WholeCourse(benchmark::State& state, const app::SimOptions& options) {
    // The first run generates the world and paints the pictures.
    game::GameContent content;
    app::PlayCourse(options, nullptr, &content);
    double simulated = 0.0;
    double wall = 0.0;
    int finished = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const app::SimResult result = app::PlayCourse(options, nullptr, &content);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        simulated += result.simulatedSeconds;
        finished += result.finished ? 1 : 0;
    }
    state.counters["sim_s"] = simulated / static_cast<double>(state.iterations());
    state.counters["sim_s_per_wall_s"] = wall > 0.0 ? simulated / wall : 0.0;
    state.counters["finished"] = static_cast<double>(finished) / static_cast<double>(state.iterations());
}

// Ten seconds of running at a time from the start signal on, the countdown first: short enough to try under the
// sanitizers.
void Drive(benchmark::State& state, const app::SimOptions& options) {
    app::CourseBot bot(options);
    if (!bot.Prepare(options) || !bot.Tap("StartBtn")) {
        state.SkipWithError("the run scene did not become ready");
        return;
    }
    bot.Drive(3.5f);
    double simulated = 0.0;
    double wall = 0.0;
    engine::StepTimes times;
    for (auto _ : state) {
        const double before = bot.Result().simulatedSeconds;
        const auto start = std::chrono::steady_clock::now();
        engine::Scene::MeasureSteps(&times);
        bot.Drive(10.0f);
        engine::Scene::MeasureSteps(nullptr);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        simulated += bot.Result().simulatedSeconds - before;
        if (bot.RunEnded()) {
            state.SkipWithError("the run ended before the drives did");
            return;
        }
    }
    state.counters["sim_s_per_wall_s"] = wall > 0.0 ? simulated / wall : 0.0;
    // A frame of the bot, its scripts and its physics steps, shared out over the steps.
    const double steps = simulated / static_cast<double>(bot.Platform().GetEngine().Stepper().Step());
    state.counters["us_per_step"] = steps > 0.0 ? wall * 1e6 / steps : 0.0;
    // Of which the steps themselves: the behaviours' step hooks, the physics world and the trigger events; the rest is
    // the frames around them (the bot's steering, the frame hooks and routines, the UI).
    const double measured = std::max(static_cast<double>(times.steps), 1.0);
    state.counters["us_hooks_per_step"] = times.behaviourSeconds * 1e6 / measured;
    state.counters["us_world_per_step"] = times.worldSeconds * 1e6 / measured;
    state.counters["us_triggers_per_step"] = times.triggerSeconds * 1e6 / measured;
}

const bool registered = [] {
    // The beginner course of every map and the longest distance of the first.
    for (const game::CourseRow& course : game::Courses()) {
        if (course.rank != 0 && !(course.map == "Study map" && course.distance == "Distance 3")) {
            continue;
        }
        app::SimOptions options;
        options.map = std::string(course.map);
        options.distance = std::string(course.distance);
        if (course.rank == 0) {
            benchmark::RegisterBenchmark(("Drive/" + options.map + "/" + options.distance).c_str(),
                                         [options](benchmark::State& state) { Drive(state, options); })
                ->Unit(benchmark::kMillisecond)
                // A hundred seconds of running: every beginner course lasts longer.
                ->Iterations(10);
        }
        benchmark::RegisterBenchmark(("WholeCourse/" + options.map + "/" + options.distance).c_str(),
                                     [options](benchmark::State& state) { WholeCourse(state, options); })
            ->Unit(benchmark::kSecond)
            ->Iterations(1);
    }
    return true;
}();

const struct TextCachesRelease {
    ~TextCachesRelease() { content::ReleaseTextCaches(); }
} textCachesRelease;

}  // namespace

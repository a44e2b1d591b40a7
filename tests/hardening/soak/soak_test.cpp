// A long session in one process: hundreds of scene loads over every scene of the game, then dozens of whole courses
// played by the bot. What a session holds must not grow with its length: a world, a physics world, a painted picture
// or a scene's objects kept by each load would add megabytes a load.
//
// Three measures: the bytes held through the global new and delete (counted by replacing them), all the bytes held
// through malloc (the C libraries' too: Cairo's pictures, SQLite, Bullet, the sound mixer), and the resident size
// from /proc, which also sees memory the allocator has not given back. A first round over everything warms up what is
// meant to be kept (the game's content with its generated worlds, the painted pictures, the text caches); the growth
// is measured from there.
//
// The bounds: a scene of the game holds at least a few megabytes (a run scene its map picture, its physics and its
// objects; a menu its pictures), so a leak of one scene, world or picture per load grows the heap by hundreds of
// megabytes over 200 loads and by tens of megabytes over 50 runs. An allocator that has not given freed memory back,
// a log that keeps lines and the bot's bookkeeping may grow a little; 16 MiB of either heap measure and 64 MiB of
// resident size leave them room many times over while still catching a leak of 100 KiB a load.
#include <gtest/gtest.h>

#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "app/scene_catalog.h"
#include "app/sim/course_bot.h"
#include "app/ui_test_scene.h"
#include "bench/heap_counter.h"
#include "game/world/game_content.h"
#include "hardening/common/game_harness.h"

namespace kite::hardening {
namespace {

constexpr int sceneLoads = 200;
constexpr int botRuns = 50;
constexpr long long heapBound = 16ll << 20;
constexpr long long residentBound = 64ll << 20;

long long ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    long long pages = 0;
    long long resident = 0;
    statm >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

double MiB(long long bytes) {
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

long long MallocBytes() {
    const struct mallinfo2 info = mallinfo2();
    // Small blocks from the arenas and the large ones mapped on their own.
    return static_cast<long long>(info.uordblks + info.hblkhd);
}

struct Sample {
    long long heap = 0;
    long long malloc = 0;
    long long resident = 0;
};

Sample Now() {
    return {bench::HeapInUse(), MallocBytes(), ResidentBytes()};
}

void Print(const char* what, long long start, long long end) {
    std::printf("  %-9s %8.1f MiB -> %8.1f MiB (%+.2f MiB)\n", what, MiB(start), MiB(end), MiB(end - start));
}

void Report(const char* what, int count, const Sample& start, const Sample& end) {
    std::printf("%s: %d\n", what, count);
    Print("new", start.heap, end.heap);
    Print("malloc", start.malloc, end.malloc);
    Print("resident", start.resident, end.resident);
}

void ExpectBounded(const Sample& start, const Sample& end) {
    EXPECT_LT(end.heap - start.heap, heapBound) << "new and delete: " << MiB(end.heap - start.heap) << " MiB more";
    EXPECT_LT(end.malloc - start.malloc, heapBound) << "malloc: " << MiB(end.malloc - start.malloc) << " MiB more";
    EXPECT_LT(end.resident - start.resident, residentBound)
        << "the resident size: " << MiB(end.resident - start.resident) << " MiB more";
}

std::vector<std::string> GameScenes() {
    std::vector<std::string> names;
    for (const std::string& name : app::SceneCatalog::Names()) {
        // The renderer's own test scene is no scene of the game.
        if (name != app::uiTestSceneName) {
            names.push_back(name);
        }
    }
    return names;
}

void LoadAndPlay(GameHarness& game, const std::string& scene) {
    ASSERT_TRUE(game.Load(scene)) << scene;
    // A few frames of the scene's scripts, and of the scene it moves on to if it does.
    game.Platform().RunFrames(10);
}

TEST(SoakTest, SceneLoadsKeepNothing) {
    const std::vector<std::string> scenes = GameScenes();
    ASSERT_FALSE(scenes.empty());
    GameHarness game;
    for (const std::string& scene : scenes) {
        LoadAndPlay(game, scene);
    }
    const Sample warm = Now();
    std::vector<Sample> cycles;
    for (int load = 0; load < sceneLoads; ++load) {
        LoadAndPlay(game, scenes[static_cast<size_t>(load) % scenes.size()]);
        if (HasFatalFailure()) {
            return;
        }
        if ((load + 1) % scenes.size() == 0) {
            cycles.push_back(Now());
        }
    }
    // The same scene as at the warm point, so that the scene held counts the same on both sides.
    LoadAndPlay(game, scenes.back());
    const Sample end = Now();
    Report("scene loads", sceneLoads, warm, end);
    for (size_t cycle = 0; cycle < cycles.size(); ++cycle) {
        std::printf("  after round %zu: new %.1f MiB, malloc %.1f MiB, resident %.1f MiB\n", cycle + 1,
                    MiB(cycles[cycle].heap), MiB(cycles[cycle].malloc), MiB(cycles[cycle].resident));
    }
    ExpectBounded(warm, end);
}

TEST(SoakTest, BotRunsKeepNothing) {
    // The shortest course, on the smallest world: what a run leaves behind does not depend on the course's length.
    app::SimOptions course;
    course.map = "Study map";
    course.distance = "For beginer";
    ASSERT_EQ(app::CourseBot::Check(course), std::nullopt);
    // A bot of its own for every run, as each `kite sim` has: the platform, the game's services and every scene come
    // and go with it, while one content keeps the world, its route planner and the sounds for every run.
    game::GameContent content;
    int finished = app::PlayCourse(course, nullptr, &content).finished ? 1 : 0;
    const Sample warm = Now();
    for (int run = 0; run < botRuns; ++run) {
        const auto start = std::chrono::steady_clock::now();
        const app::SimResult result = app::PlayCourse(course, nullptr, &content);
        finished += result.finished ? 1 : 0;
        // A run that takes longer each time is a sign of something kept, too.
        std::printf("  run %d: %s, %.2f s\n", run + 1, result.finished ? "finished" : "not finished",
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    const Sample end = Now();
    Report("bot runs", botRuns, warm, end);
    std::printf("  %d of %d runs finished\n", finished, botRuns + 1);
    ExpectBounded(warm, end);
}

}  // namespace
}  // namespace kite::hardening

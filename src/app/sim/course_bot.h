// The course bot: plays a course of the game headless, through the real run scene with its scripts and physics,
// giving only the inputs a player gives. It taps the start button, then steers by tilting (the accelerometer
// reading the platform hands the game) or by dragging the on-screen joystick, as the "Control" setting says, along
// the route planner's path to each control in turn, going round trunks and boulders, and it finds a new way when it
// stops making progress. `kite sim`, the whole-game tests, the soak and the speed measure all play through it.
//
// A bot owns its headless platform and its preferences, in memory or in a store it is given, so the preferences
// (unlocks, best times) carry from one run to the next on the same bot, as they do on a phone, and with a store kept
// in a file from one bot to the next. The game's content (worlds, maps, routes, sounds) is its own too unless it is
// given one to share with the bots before and after it, which then generate each world once between them.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/game_services.h"
#include "app/sim/detour_search.h"
#include "app/sim/recording_pref_store.h"
#include "app/sim/route_follower.h"
#include "app/sim/sim_result.h"
#include "content/route/route_planner.h"
#include "engine/prefs/run_history.h"
#include "game/world/game_content.h"
#include "platform/headless/headless_platform.h"

namespace kite::app {

class CourseBot final {
public:
    // The platform steps defaults.frameTime per frame and echoes the log when defaults.echoLog is set. The
    // preferences are kept in store, or in memory when there is none. A content given must outlive the bot.
    explicit CourseBot(const SimOptions& defaults = {}, std::unique_ptr<engine::PrefStore> store = nullptr,
                       game::GameContent* content = nullptr);
    ~CourseBot();
    CourseBot(const CourseBot&) = delete;
    CourseBot& operator=(const CourseBot&) = delete;

    // A one-line reason when the options name no course of the catalogue, a level outside 0..2, a frame time that is
    // not a number from 0.001 s up to the engine's longest frame or a negative margin; nothing when they can be
    // played.
    static std::optional<std::string> Check(const SimOptions& options);

    // Plays one whole course: chooses it, loads its run scene, taps the start and runs until the finish or until the
    // time limit and the margin have passed. The options must pass Check.
    SimResult Play(const SimOptions& options);

    // The steps of Play, for tests that do more in between.
    // Stores the course, the level and the steering as the course selection and the settings do, resets the run as
    // "Play" does, loads the run scene and waits until it is ready. False when it never became ready.
    bool Prepare(const SimOptions& options);
    // Takes over the run scene being loaded or shown now (reached through the menus, say), waiting until it is ready:
    // the course is the one the preferences hold. False when no run scene became ready.
    bool Attach();
    // A finger's tap on the middle of the named element of the active scene; false when there is none.
    bool Tap(std::string_view name);
    // Steers for that many seconds of simulated time, or less when the run ends.
    void Drive(float seconds);
    // Steers until the run ends: the finish, the time limit and margin, or the run scene left.
    void DriveToEnd();
    // Whether the run has ended, and how it went so far.
    bool RunEnded() const { return ended_; }
    SimResult Result() const;

    platform::HeadlessPlatform& Platform() { return *platform_; }
    RecordingPrefStore& Prefs() { return *prefs_; }

private:
    // An object of the active scene found by name once and then by its id, while it stays active under that name.
    struct Lookup {
        std::string name;
        engine::ObjectId id = 0;
    };

    struct Stuck {
        float bestRemaining = 0.0f;
        float sinceProgress = 0.0f;
        int attempts = 0;
        // Seconds left of a sideways step out of a tight spot, and its way.
        float unstickLeft = 0.0f;
        float unstickTurn = 0.0f;
    };

    // One frame: steer from what the scene shows, run it, then see what changed.
    void Step();
    // The steering of this frame as a turn and a throttle, from the route to the next object due.
    SteerCommand Decide(engine::GameObject& runner);
    void Plan(base::Vector2 from, base::Vector2 to);
    // After no progress: the cells ahead are closed, and the way goes round them over gentle ground if there is one.
    void Detour(base::Vector2 from, base::Vector2 to, const engine::GameObject& runner);
    void Follow(std::vector<base::Vector3> points, base::Vector2 from, base::Vector2 to);
    void ApplyTilt(const SteerCommand& command);
    void ApplyJoystick(const SteerCommand& command);
    void ReleaseJoystick();
    void AfterFrame(const std::vector<std::string>& before, bool wasRunning);
    bool StraightRunOpen(base::Vector2 a, base::Vector2 b) const;
    engine::GameObject* Find(std::string_view name) const;
    // Find, remembering the object: a new scene, or the object hidden, destroyed or renamed, looks again by name.
    engine::GameObject* Find(Lookup& lookup, std::string_view name) const;
    std::vector<std::string> Order() const;
    // A new run scene (a reload builds one): the run starts over.
    void BeginRun(engine::GameObject& runner);

    SimOptions defaults_;
    // Before the platform, so that it outlives the platform's scenes.
    std::unique_ptr<game::GameContent> ownContent_;
    game::GameContent* content_ = nullptr;
    // Owned by the platform, which outlives every use here.
    RecordingPrefStore* prefs_ = nullptr;
    std::unique_ptr<platform::HeadlessPlatform> platform_;
    std::unique_ptr<GameServices> services_;

    SimOptions course_;
    int32_t rang_ = 0;
    double timeLimit_ = 0.0;
    const content::RoutePlanner* planner_ = nullptr;
    std::unique_ptr<DetourSearch> detour_;
    // The runner object of the run being played; another one means the scene was built again.
    engine::ObjectId runnerId_ = 0;
    bool attached_ = false;
    bool ended_ = false;
    bool finished_ = false;
    // Sums of many short frames, in double precision: in floats they would stop growing long before a run's end.
    double runTime_ = 0.0;
    double sinceAttach_ = 0.0;
    std::vector<SimPunch> punches_;
    RouteFollower follower_;
    std::string routeTarget_;
    Lookup runner_{"Runner"};
    Lookup target_;
    Lookup joystick_{"Joystick"};
    Stuck stuck_;
    bool joystickHeld_ = false;
    int wakeFrames_ = 0;
    double simulatedSeconds_ = 0.0;
    int64_t frames_ = 0;
    double loadSeconds_ = 0.0;
    double wallSeconds_ = 0.0;
};

// One course on a bot of its own, with its preferences in store or in memory: what `kite sim` does. The bot has
// content of its own unless it is given one.
// With a history, the run is stored in it at the finish as the game stores a player's, and the result names it.
SimResult PlayCourse(const SimOptions& options, std::unique_ptr<engine::PrefStore> store = nullptr,
                     game::GameContent* content = nullptr, engine::RunHistory* history = nullptr);

}  // namespace kite::app

#include "app/sim/course_bot.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

#include "app/scene_catalog.h"
#include "base/assert.h"
#include "base/format.h"
#include "base/log.h"
#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/joystick.h"
#include "engine/ui/ui_rect.h"
#include "game/history/run_recorder.h"
#include "game/movement/plaer_accal.h"
#include "game/movement/steering_tuning.h"
#include "game/state/catalogue.h"
#include "game/state/control_order.h"
#include "game/state/globall_obj.h"
#include "game/state/pref_keys.h"
#include "game/state/run_tuning.h"

namespace kite::app {

namespace {

// The screen the bot plays on: a phone held sideways.
constexpr engine::Screen botScreen{1920, 1080};
// The longest frame the engine's clock takes as it is.
constexpr float longestFrame = 0.1f;
// The shortest frame a run is played with: a course's time limit and a minute more take 1.3 million frames of it,
// and a shorter one would take the bot longer than anyone waits.
constexpr float shortestFrame = 0.001f;
// Frames a run scene may take to become ready (a loading screen included).
constexpr int readyFrames = 2000;
// Seconds of simulated time the run may take to begin after the scene is ready: the countdown and more.
constexpr float startAllowance = 30.0f;
// Progress of less than this many metres in stuckSeconds of running counts as none.
constexpr float progressStep = 0.5f;
constexpr float stuckSeconds = 2.5f;
constexpr float unstickSeconds = 1.5f;
// Degrees off the heading wanted that count as facing it.
constexpr float facingTolerance = 20.0f;
// Every second attempt to get on steps aside first; the others plan again from where the runner stands.
constexpr int attemptsBeforeStepAside = 2;
// Degrees off the heading wanted at which the joystick is pushed as far sideways as it goes, and how far that is.
constexpr float joystickFullTurn = 20.0f;
constexpr float joystickMostTurn = 0.9f;
// The joystick's pointer, a second finger beside the one that taps.
constexpr int joystickPointer = 1;
// Frames of a full forward tilt that wake the tilt steering.
constexpr int wakeTiltFrames = 3;
constexpr std::string_view startName = "Start(Clone)";
constexpr std::string_view finishName = "Finish(Clone)";
constexpr std::string_view controlPrefix = "KP_";

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

base::Vector2 Ground(base::Vector3 p) {
    return {p.x, p.z};
}

float HeadingOf(const engine::GameObject& object) {
    const base::Vector3 forward = object.GetTransform().Forward();
    return RouteFollower::HeadingTo({0.0f, 0.0f}, {forward.x, forward.z});
}

// "KP_7(Clone)" is control 7; 0 for any other name.
int ControlNumber(std::string_view name) {
    if (name.substr(0, controlPrefix.size()) != controlPrefix) {
        return 0;
    }
    int number = 0;
    for (size_t i = controlPrefix.size(); i < name.size() && name[i] >= '0' && name[i] <= '9'; ++i) {
        number = number * 10 + (name[i] - '0');
    }
    return number;
}

bool IsRunScene(std::string_view name) {
    return game::FindMap(name) != nullptr;
}

// The accelerometer of a phone held up with this forward tilt (its y) and a sideways one (its x), gravity's length
// kept where it can be.
base::Vector3 PhoneHeld(float x, float y) {
    const float rest = 1.0f - x * x - y * y;
    return {x, y, -std::sqrt(std::max(rest, 0.0f))};
}

}  // namespace

CourseBot::CourseBot(const SimOptions& defaults, std::unique_ptr<engine::PrefStore> store, game::GameContent* content)
    : defaults_(defaults), content_(content) {
    if (content_ == nullptr) {
        ownContent_ = std::make_unique<game::GameContent>();
        content_ = ownContent_.get();
    }
    auto prefs = std::make_unique<RecordingPrefStore>(std::move(store));
    prefs_ = prefs.get();
    platform_ = std::make_unique<platform::HeadlessPlatform>(
        platform::HeadlessDef{defaults_.frameTime, botScreen, defaults_.echoLog}, std::move(prefs));
    // Nothing shows the course maps of a headless run, so none is painted.
    services_ = std::make_unique<GameServices>(platform_->GetEngine(), platform_->GetLog(), *content_,
                                               engine::PaintedResources::Background::Off);
    SceneCatalog::RegisterAll(platform_->GetEngine().Scenes());
}

// The services go before the platform whose engine they are installed in, as in a windowed game.
CourseBot::~CourseBot() = default;

std::optional<std::string> CourseBot::Check(const SimOptions& options) {
    if (game::FindMap(options.map) == nullptr) {
        std::string maps;
        for (const game::MapRow& row : game::Maps()) {
            maps += (maps.empty() ? "\"" : ", \"") + std::string(row.name) + "\"";
        }
        return "no map named \"" + options.map + "\" (the maps are " + maps + ")";
    }
    if (game::FindCourse(options.map, options.distance) == nullptr) {
        std::string distances;
        for (const game::CourseRow& row : game::Courses()) {
            if (row.map == options.map) {
                distances += (distances.empty() ? "\"" : ", \"") + std::string(row.distance) + "\"";
            }
        }
        return "no distance \"" + options.distance + "\" on \"" + options.map + "\" (it has " + distances + ")";
    }
    if (options.level < 0 || options.level > 2) {
        return "level " + std::to_string(options.level) + " is not 0, 1 or 2";
    }
    if (!(options.frameTime >= shortestFrame) || options.frameTime > longestFrame) {
        return "the frame time must be from " + base::FormatNumber(shortestFrame) + " to " +
               base::FormatNumber(longestFrame) + " seconds";
    }
    if (!(options.limitMargin >= 0.0f) || !std::isfinite(options.limitMargin)) {
        return "the margin past the time limit must be a number of seconds, 0 or more";
    }
    return std::nullopt;
}

SimResult CourseBot::Play(const SimOptions& options) {
    KITE_ASSERT(!Check(options).has_value());
    if (Prepare(options) && Tap("StartBtn")) {
        DriveToEnd();
    }
    return Result();
}

bool CourseBot::Prepare(const SimOptions& options) {
    KITE_ASSERT(!Check(options).has_value());
    const game::CourseRow* course = game::FindCourse(options.map, options.distance);
    engine::PrefStore& prefs = *prefs_;
    // What a tap on the course's button stores, then the settings' level and steering.
    prefs.SetAll(game::ChoiceOf(*course));
    prefs.Set(game::keys::level, options.level);
    prefs.Set(game::keys::control, options.control == SimControl::Joystick ? 1 : 0);
    // What "Play" does before it loads the run scene.
    game::GloballObj::refresh(prefs);
    engine::SceneManager& scenes = platform_->GetEngine().Scenes();
    const auto start = std::chrono::steady_clock::now();
    if (scenes.ActiveScene() == nullptr) {
        platform_->Start(options.map);
    } else {
        scenes.LoadScene(options.map);
    }
    loadSeconds_ += SecondsSince(start);
    return Attach();
}

bool CourseBot::Attach() {
    engine::PrefStore& prefs = *prefs_;
    ReleaseJoystick();
    attached_ = false;
    ended_ = true;
    const std::string map = prefs.Get(game::keys::map, "Study map");
    course_ = defaults_;
    course_.map = map;
    course_.distance = prefs.Get(game::keys::dist, game::DefaultDistance(map));
    course_.level = prefs.Get(game::keys::level, 0);
    course_.control = prefs.Get(game::keys::control, 0) == 1 ? SimControl::Joystick : SimControl::Tilt;
    rang_ = prefs.Get(game::keys::rang, 0);
    const game::CourseRow* course = game::FindCourse(course_.map, course_.distance);
    timeLimit_ = course != nullptr && course->timeLimit != nullptr ? static_cast<double>(*course->timeLimit) : 0.0;
    // A phone held up, still, while the scene opens: the tilt steering takes this as its resting reading.
    const game::SteeringTuning tuning = game::SteeringTuning::Read(prefs, platform_->GetLog());
    platform_->SetAccelerometer(PhoneHeld(0.0f, tuning.anglStop));
    prefs_->StartRecording();

    const auto ready = [this] {
        const engine::SceneManager& scenes = platform_->GetEngine().Scenes();
        return scenes.ActiveScene() != nullptr && IsRunScene(scenes.ActiveSceneName()) && Find("Runner") != nullptr &&
               Find("StartBtn") != nullptr && Find(startName) != nullptr;
    };
    if (!ready()) {
        const int64_t before = platform_->FramesRun();
        const auto start = std::chrono::steady_clock::now();
        const bool became = platform_->RunUntil(ready, readyFrames);
        loadSeconds_ += SecondsSince(start);
        frames_ += platform_->FramesRun() - before;
        simulatedSeconds_ +=
            static_cast<double>(platform_->FrameTime()) * static_cast<double>(platform_->FramesRun() - before);
        if (!became) {
            platform_->GetLog().Write("Course bot: the run scene of \"" + course_.map + "\" did not become ready");
            return false;
        }
    }
    planner_ = content_->PlannerOf(course_.map, platform_->GetLog());
    detour_ = planner_ != nullptr ? std::make_unique<DetourSearch>(planner_->Grid()) : nullptr;
    BeginRun(*Find("Runner"));
    attached_ = true;
    ended_ = false;
    sinceAttach_ = 0.0;
    return true;
}

void CourseBot::BeginRun(engine::GameObject& runner) {
    runnerId_ = runner.Id();
    finished_ = false;
    runTime_ = 0.0;
    punches_.clear();
    routeTarget_.clear();
    follower_ = RouteFollower();
    stuck_ = Stuck{};
    if (detour_ != nullptr) {
        detour_->ClearBlocks();
    }
    wakeFrames_ = course_.control == SimControl::Tilt ? wakeTiltFrames : 0;
    joystickHeld_ = false;
}

bool CourseBot::Tap(std::string_view name) {
    engine::GameObject* object = Find(name);
    const engine::UiRect* rect = object != nullptr ? object->GetComponent<engine::UiRect>() : nullptr;
    if (rect == nullptr) {
        return false;
    }
    const engine::Rect r = rect->ScreenRect();
    const base::Vector2 at{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    platform_->PointerDown(at);
    Step();
    platform_->PointerUp(at);
    Step();
    return true;
}

void CourseBot::Drive(float seconds) {
    const double end = simulatedSeconds_ + static_cast<double>(seconds);
    while (!ended_ && simulatedSeconds_ + static_cast<double>(platform_->FrameTime()) * 0.5 < end) {
        Step();
    }
}

void CourseBot::DriveToEnd() {
    while (!ended_) {
        Step();
    }
}

engine::GameObject* CourseBot::Find(std::string_view name) const {
    const engine::Scene* scene = platform_->GetEngine().Scenes().ActiveScene();
    return scene != nullptr ? scene->Find(name) : nullptr;
}

engine::GameObject* CourseBot::Find(Lookup& lookup, std::string_view name) const {
    const engine::Scene* scene = platform_->GetEngine().Scenes().ActiveScene();
    if (scene == nullptr) {
        return nullptr;
    }
    if (lookup.name == name && lookup.id != 0) {
        engine::GameObject* known = scene->FindById(lookup.id);
        if (known != nullptr && known->ActiveInHierarchy() && known->Name() == name) {
            return known;
        }
    }
    engine::GameObject* found = scene->Find(name);
    lookup.name = name;
    lookup.id = found != nullptr ? found->Id() : 0;
    return found;
}

std::vector<std::string> CourseBot::Order() const {
    const game::NameList list = game::ControlOrderFor(rang_);
    return list != nullptr ? *list : std::vector<std::string>{};
}

bool CourseBot::StraightRunOpen(base::Vector2 a, base::Vector2 b) const {
    return detour_ == nullptr || detour_->GentleRun(a, b);
}

void CourseBot::Plan(base::Vector2 from, base::Vector2 to) {
    std::vector<base::Vector3> points;
    if (planner_ != nullptr) {
        const content::Route route = planner_->Plan(from, to, game::runnerSpeed);
        if (route.found) {
            points = route.points;
        } else {
            platform_->GetLog().Write("Course bot: no route from " + base::FormatNumber(from.x) + ", " +
                                      base::FormatNumber(from.y) + " to " + base::FormatNumber(to.x) + ", " +
                                      base::FormatNumber(to.y) + "; running straight");
        }
    }
    // The planner lets a runner over any step its slope limit allows between cell middles, but a short steep bank
    // can still stop the body: such a route is run on gentle ground instead where there is a way.
    bool gentle = true;
    for (size_t i = 1; i < points.size() && gentle && detour_ != nullptr; ++i) {
        gentle = detour_->GentleRun(Ground(points[i - 1]), Ground(points[i]));
    }
    if (!gentle) {
        std::vector<base::Vector3> detour = detour_->Find(from, to);
        if (!detour.empty()) {
            points = std::move(detour);
        }
    }
    Follow(std::move(points), from, to);
}

void CourseBot::Detour(base::Vector2 from, base::Vector2 to, const engine::GameObject& runner) {
    if (detour_ == nullptr) {
        Plan(from, to);
        return;
    }
    // What stopped the runner lies just ahead of it, a little to either side too.
    const base::Vector3 forward = runner.GetTransform().Forward();
    const base::Vector2 ahead = base::Vector2{forward.x, forward.z}.Normalized();
    const base::Vector2 side{ahead.y, -ahead.x};
    for (const float along : {1.0f, 1.8f}) {
        for (const float across : {-1.0f, 0.0f, 1.0f}) {
            detour_->Block(from + ahead * along + side * across);
        }
    }
    std::vector<base::Vector3> points = detour_->Find(from, to);
    if (points.empty()) {
        // The closed cells may have shut the only way out: forget them and look again.
        detour_->ClearBlocks();
        points = detour_->Find(from, to);
    }
    if (points.empty()) {
        platform_->GetLog().Write("Course bot: no detour on gentle ground towards " + routeTarget_ +
                                  "; planning again");
        Plan(from, to);
        return;
    }
    Follow(std::move(points), from, to);
}

void CourseBot::Follow(std::vector<base::Vector3> points, base::Vector2 from, base::Vector2 to) {
    if (points.empty()) {
        points = {{from.x, 0.0f, from.y}, {to.x, 0.0f, to.y}};
    }
    // The way ends beside an obstacle when the object stands at one; the object's middle is the goal.
    points.push_back({to.x, 0.0f, to.y});
    follower_.SetRoute(points, [this](base::Vector2 a, base::Vector2 b) { return StraightRunOpen(a, b); });
    stuck_.bestRemaining = follower_.Remaining(from);
    stuck_.sinceProgress = 0.0f;
}

SteerCommand CourseBot::Decide(engine::GameObject& runner) {
    const std::vector<std::string> order = Order();
    if (order.empty()) {
        return {};
    }
    const base::Vector2 position = Ground(runner.GetTransform().Position());
    const float heading = HeadingOf(runner);
    engine::GameObject* target = Find(target_, order.front());
    if (target == nullptr) {
        return {};
    }
    const base::Vector2 goal = Ground(target->GetTransform().Position());
    if (routeTarget_ != order.front() || !follower_.HasRoute()) {
        routeTarget_ = order.front();
        stuck_ = Stuck{};
        Plan(position, goal);
    }
    const float frame = platform_->FrameTime();
    if (stuck_.unstickLeft > 0.0f) {
        // Round to the new heading first, however slowly the steering turns, then a short run that way.
        const float error = RouteFollower::AngleBetween(stuck_.unstickTurn, heading);
        if (std::fabs(error) > facingTolerance) {
            return {error, 0.0f};
        }
        stuck_.unstickLeft -= frame;
        if (stuck_.unstickLeft <= 0.0f) {
            Detour(position, goal, runner);
        }
        return {error, 1.0f};
    }
    const SteerCommand command = follower_.Steer(position, heading);
    // Progress counts only while the run is on (before the signal and while paused the runner cannot move) and the
    // runner is not turning round, which the joystick does slowly.
    if (game::GloballObj::isRun && std::fabs(command.turn) < facingTolerance * 2.0f) {
        const float remaining = follower_.Remaining(position);
        if (remaining < stuck_.bestRemaining - progressStep) {
            stuck_.bestRemaining = remaining;
            stuck_.sinceProgress = 0.0f;
        } else {
            stuck_.sinceProgress += frame;
        }
        if (stuck_.sinceProgress > stuckSeconds) {
            ++stuck_.attempts;
            platform_->GetLog().Write("Course bot: no way on towards " + routeTarget_ + " from " +
                                      base::FormatNumber(position.x) + ", " + base::FormatNumber(position.y) +
                                      " (attempt " + std::to_string(stuck_.attempts) + ")");
            if (stuck_.attempts % attemptsBeforeStepAside == 0) {
                // A step aside, to alternate sides, then a new plan from wherever that left the runner.
                const float side = (stuck_.attempts / attemptsBeforeStepAside) % 2 == 1 ? 90.0f : -90.0f;
                stuck_.unstickTurn = RouteFollower::AngleBetween(heading + side, 0.0f);
                stuck_.unstickLeft = unstickSeconds;
                stuck_.sinceProgress = 0.0f;
            } else {
                Detour(position, goal, runner);
            }
        }
    }
    return command;
}

void CourseBot::ApplyTilt(const SteerCommand& command) {
    const game::SteeringTuning tuning = game::SteeringTuning::Read(*prefs_, platform_->GetLog());
    // The tilt steering turns accelerometer x times the frame time times its rate, 300 degrees per second scaled by
    // the tuning; the phone tilts at most as far as gravity reaches.
    const float rate = 300.0f * tuning.rotSpeed * platform_->FrameTime();
    const float x = rate > 0.0f ? std::clamp(command.turn / rate, -1.0f, 1.0f) : 0.0f;
    float throttle = std::clamp(command.throttle, 0.0f, 1.0f);
    if (wakeFrames_ > 0) {
        // A firm forward tilt first, which wakes the tilt steering from its resting reading.
        --wakeFrames_;
        throttle = 1.0f;
    }
    const float y = tuning.anglStop + throttle * (tuning.angleMax - tuning.anglStop);
    platform_->SetAccelerometer(PhoneHeld(x * std::sqrt(std::max(0.0f, 1.0f - y * y)), y));
}

void CourseBot::ApplyJoystick(const SteerCommand& command) {
    engine::GameObject* stick = Find(joystick_, "Joystick");
    const engine::UiRect* rect = stick != nullptr ? stick->GetComponent<engine::UiRect>() : nullptr;
    const engine::Joystick* joystick = stick != nullptr ? stick->GetComponent<engine::Joystick>() : nullptr;
    if (rect == nullptr || joystick == nullptr || !stick->ActiveInHierarchy() || !joystick->IsEnabled()) {
        // A paused run disables the stick, and a shown dialog hides it: the finger comes off.
        ReleaseJoystick();
        return;
    }
    // The joystick turns its horizontal axis in degrees every frame; forward is its vertical axis, and the stick
    // cannot leave its rim, so a hard turn leaves little forward. The stick eases off the rim as the heading comes
    // right, so the runner always keeps some way on while it turns.
    const float h = std::clamp(command.turn / joystickFullTurn, -joystickMostTurn, joystickMostTurn);
    const float v = std::min(std::clamp(command.throttle, 0.0f, 1.0f), std::sqrt(std::max(0.0f, 1.0f - h * h)));
    const engine::Rect r = rect->ScreenRect();
    const base::Vector2 centre{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    const float radius = std::min(r.width, r.height) * 0.5f;
    // Just inside the rim, so that rounding never pushes the reading past it.
    const base::Vector2 at = centre + base::Vector2{h, v} * (radius * 0.98f);
    if (!joystickHeld_) {
        platform_->PointerDown(centre, joystickPointer);
        joystickHeld_ = true;
    }
    platform_->PointerMove(at, joystickPointer);
}

void CourseBot::ReleaseJoystick() {
    if (!joystickHeld_) {
        return;
    }
    engine::GameObject* stick = Find("Joystick");
    const engine::UiRect* rect = stick != nullptr ? stick->GetComponent<engine::UiRect>() : nullptr;
    base::Vector2 at;
    if (rect != nullptr) {
        const engine::Rect r = rect->ScreenRect();
        at = {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    }
    platform_->PointerUp(at, joystickPointer);
    joystickHeld_ = false;
}

void CourseBot::Step() {
    const auto start = std::chrono::steady_clock::now();
    const std::vector<std::string> before = Order();
    const bool wasRunning = game::GloballObj::isRun;
    engine::GameObject* runner = attached_ && !ended_ ? Find(runner_, "Runner") : nullptr;
    if (runner != nullptr && runner->Id() != runnerId_) {
        // The scene was built again (a reload): the run starts over.
        BeginRun(*runner);
    }
    if (runner != nullptr) {
        const SteerCommand command = Decide(*runner);
        if (course_.control == SimControl::Joystick) {
            ApplyJoystick(command);
        } else {
            ApplyTilt(command);
        }
    }
    platform_->RunFrame();
    ++frames_;
    simulatedSeconds_ += static_cast<double>(platform_->FrameTime());
    if (attached_ && !ended_) {
        AfterFrame(before, wasRunning);
    }
    wallSeconds_ += SecondsSince(start);
}

void CourseBot::AfterFrame(const std::vector<std::string>& before, bool wasRunning) {
    const auto frame = static_cast<double>(platform_->FrameTime());
    sinceAttach_ += frame;
    if (wasRunning && game::GloballObj::isRun) {
        runTime_ += frame;
    }
    const std::vector<std::string> after = Order();
    // The list only ever loses its head; a longer or different one is a new run's.
    if (after.size() < before.size() &&
        std::equal(after.begin(), after.end(), before.end() - static_cast<std::ptrdiff_t>(after.size()))) {
        for (size_t i = 0; i < before.size() - after.size(); ++i) {
            const std::string& reached = before[i];
            if (const int number = ControlNumber(reached); number > 0) {
                punches_.push_back({number, static_cast<float>(runTime_)});
            } else if (reached == finishName) {
                finished_ = wasRunning;
                ended_ = true;
            }
        }
    }
    const engine::SceneManager& scenes = platform_->GetEngine().Scenes();
    if (!IsRunScene(scenes.ActiveSceneName())) {
        // Left for the menu: the run is over, unfinished.
        ended_ = true;
    }
    const auto margin = static_cast<double>(course_.limitMargin);
    if (runTime_ > timeLimit_ + margin || sinceAttach_ > timeLimit_ + margin + static_cast<double>(startAllowance)) {
        ended_ = true;
    }
    if (ended_) {
        ReleaseJoystick();
        prefs_->StopRecording();
    }
}

SimResult CourseBot::Result() const {
    SimResult result;
    result.options = course_;
    result.finished = finished_;
    result.time = static_cast<float>(runTime_);
    result.clock = game::GloballObj::iTime;
    result.punches = punches_;
    result.prefs = prefs_->Written();
    result.simulatedSeconds = simulatedSeconds_;
    result.frames = frames_;
    result.loadSeconds = loadSeconds_;
    result.wallSeconds = wallSeconds_;
    if (const engine::GameObject* runner = Find("Runner")) {
        if (const auto* recorder = runner->GetComponent<game::RunRecorder>()) {
            result.storedRun = recorder->StoredId();
        }
    }
    return result;
}

SimResult PlayCourse(const SimOptions& options, std::unique_ptr<engine::PrefStore> store, game::GameContent* content,
                     engine::RunHistory* history) {
    CourseBot bot(options, std::move(store), content);
    engine::Engine& engine = bot.Platform().GetEngine();
    engine.SetHistory(history);
    SimResult result = bot.Play(options);
    engine.SetHistory(nullptr);
    return result;
}

}  // namespace kite::app

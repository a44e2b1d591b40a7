// The game's generated content, one set for the app that owns it: the worlds by name, their course maps and
// planned routes, the synthesised sounds and the course templates. Each is made the first time something asks for
// it and kept as long as this lives, so that reloading a run does not wait for it again. The app makes one and
// installs it into the engine; the scenes reach it through Of(engine). It must outlive every scene built on it.
// The course maps may be painted on a worker thread while the game goes on: the worlds and the maps are the parts
// safe to use from it (the maps one painting at a time, under MapsLock).
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "base/log.h"
#include "content/map/course_maps.h"
#include "content/route/route_planner.h"
#include "content/world/world.h"
#include "engine/core/content_service.h"
#include "engine/render/world_model.h"
#include "game/state/sound_clips.h"

namespace kite::engine {
class Engine;
class Resources;
}  // namespace kite::engine

namespace kite::game {

struct CourseTemplates;
struct CourseRow;

// Where each leg of a course begins and ends on the ground (x, z): the runner's place, the start, every control in
// the order punched, and the finish; one leg fewer than points. A course whose table is too short has none.
std::vector<base::Vector2> CourseLegEnds(const CourseRow& course);

// The route planner's best routes over the legs of a course (see CourseLegEnds) for a runner of one level: a beginner
// runs at full speed on any ground, the other levels at the speed the ground's zones set. A leg the planner finds no
// way over has a route that is not found.
using LegRoutes = std::vector<content::Route>;

class GameContent final : public engine::ContentService {
public:
    // Problems of the course maps, and of the worlds they ask for, go to the log when one is given.
    explicit GameContent(base::Log* log = nullptr);
    ~GameContent() override;
    GameContent(const GameContent&) = delete;
    GameContent& operator=(const GameContent&) = delete;

    // The content installed in the engine; there must be one.
    static GameContent& Of(const engine::Engine& engine);
    // Where the course maps' problems go from now on: the log of the game being served, or none.
    void SetLog(base::Log* log) { log_ = log; }

    // The world of that name; nullptr, with a line in the log, for a name no world has or a world that failed to
    // generate. Either way the answer is kept: a world is generated once, a failure logged once.
    const content::World* GetWorld(std::string_view name, base::Log& log);
    // True once GetWorld has been asked for that name, whether the world generated or failed.
    bool HasWorld(std::string_view name) const;
    // How many worlds this content has generated, failures included: each name at most once.
    int WorldsGenerated() const {
        const std::lock_guard lock(worldsMutex_);
        return worldsGenerated_;
    }
    // The course maps, painted from these worlds. Where maps may be painted on another thread, hold MapsLock while
    // using them.
    content::CourseMaps& Maps() { return maps_; }
    std::mutex& MapsLock() { return mapsMutex_; }
    // What the renderer draws of one of these worlds, built on first ask and shared by every scene that shows it.
    const engine::LandscapeRef& LandscapeOf(const content::World& world);
    // The route planner over the named world, made on first ask; nullptr when the world has none.
    const content::RoutePlanner* PlannerOf(std::string_view worldName, base::Log& log);
    // The best routes of that course at that level (0 beginner, 1 amateur, 2 elite); nullptr for a course the
    // catalogue has not or a world that failed. Every course of the course's world is planned at both speeds the
    // first time any of them is asked for, on a few threads, and kept as long as the world: the analysis of a run
    // (its splits, its replay) never plans at the finish. Safe to call from any thread.
    const LegRoutes* BestRoutesOf(std::string_view map, std::string_view distance, int32_t level, base::Log& log);
    // With ahead set, every world generated from now on has its courses' best routes planned at once on a thread of
    // their own, so that a game on screen has them before any run finishes; BestRoutesOf waits for that planning when
    // it is asked first. Off by default: a game nobody sees (a headless bot) plans only what it asks for.
    void PlanRoutesAhead(bool ahead);
    // The game's sounds for the scenes of an engine: synthesised the first time an engine that plays sound asks for
    // them; an engine with no audio output (a game played headless) gets no clips, as nothing would hear them.
    const SoundClips& Sounds(const engine::Engine& engine);
    // The start, control and finish templates every run scene spawns its course from, with the engine's sounds.
    const CourseTemplates& Templates(const engine::Engine& engine);

private:
    struct CourseRoutes;
    // The routes of every course of the world, planned the first time; routesMutex_ must be held.
    const std::map<std::string, CourseRoutes, std::less<>>& PlanWorld(std::string_view map, base::Log& log);
    void StartPlanningAhead(std::string_view worldName);

    base::Log* log_ = nullptr;
    // The course maps' log, passing each line on to log_ while there is one.
    base::Log mapsLog_;
    // A failed world is kept too, as nullptr. The lock guards the table, not the generating.
    mutable std::mutex worldsMutex_;
    std::map<std::string, std::unique_ptr<content::World>, std::less<>> worlds_;
    int worldsGenerated_ = 0;
    std::map<std::string, std::unique_ptr<content::RoutePlanner>, std::less<>> planners_;
    // By world, then by distance: the routes for a beginner and for the levels the ground slows. Planned under the
    // lock, so that two asking at once plan once.
    struct CourseRoutes {
        LegRoutes unzoned;
        LegRoutes zoned;
    };
    std::mutex routesMutex_;
    std::map<std::string, std::map<std::string, CourseRoutes, std::less<>>, std::less<>> bestRoutes_;
    // The planning ahead, which the destructor stops between legs and waits for.
    std::mutex aheadMutex_;
    bool planAhead_ = false;
    std::atomic<bool> stopping_ = false;
    std::vector<std::thread> aheadThreads_;
    // By world, which stays where it is as long as this lives.
    std::map<const content::World*, engine::LandscapeRef> landscapes_;
    std::optional<SoundClips> sounds_;
    const SoundClips silence_;
    // With the sounds and with none.
    std::unique_ptr<CourseTemplates> templates_;
    std::unique_ptr<CourseTemplates> silentTemplates_;
    // Last: it asks for the worlds above.
    std::mutex mapsMutex_;
    content::CourseMaps maps_;
};

}  // namespace kite::game

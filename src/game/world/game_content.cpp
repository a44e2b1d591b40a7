/*
 * Makes the costly things that scenes share when they are first asked for, and keeps them: worlds,
 * landscapes, planners, best routes, sounds and templates. Planners and routes get their worlds
 * through GetWorld, and a world it has just made can start a thread that plans that world's routes
 * in advance. worldsMutex_ guards the worlds, routesMutex_ the best routes through the whole of
 * their planning, and aheadMutex_ the list of threads and the order to stop.
 */
#include "game/world/game_content.h"

#include "base/assert.h"
#include "base/parallel_rows.h"
#include "content/world/world_catalogue.h"
#include "content/world/world_generator.h"
#include "engine/core/engine.h"
#include "engine/resources/resources.h"
#include "game/scenes/course_templates.h"
#include "game/state/catalogue.h"
#include "game/state/run_tuning.h"
#include "game/world/course_checks.h"
#include "game/world/world_view.h"

namespace kite::game {

namespace {

// A course table's entry for the runner's place, after the start and the finish with their rotations.
constexpr size_t runnerEntry = 4;

}  // namespace

// Leg k runs from ends[k] to ends[k + 1], the first being the runner's way to the start: 3
// controls give 6 ends and 5 legs. The size test also covers the entries that SettingOf reads.
std::vector<base::Vector2> CourseLegEnds(const CourseRow& course) {
    if (course.table == nullptr || course.symbols == nullptr || course.table->size() <= runnerEntry) {
        return {};
    }
    const content::CourseSetting setting = SettingOf(course);
    const base::Vector3 runner = (*course.table)[runnerEntry];
    std::vector<base::Vector2> ends = {{runner.x, runner.z}, setting.start};
    ends.insert(ends.end(), setting.controls.begin(), setting.controls.end());
    ends.push_back(setting.finish);
    return ends;
}

GameContent::GameContent(base::Log* log)
    : log_(log), maps_([this](std::string_view worldName) { return GetWorld(worldName, mapsLog_); }, &mapsLog_) {
    mapsLog_.AddSink([this](std::string_view line) {
        if (log_ != nullptr) {
            log_->Write(line);
        }
    });
}

GameContent::~GameContent() {
    // Planning ahead stops between legs; what it planned goes with this.
    std::vector<std::thread> threads;
    {
        // StartPlanningAhead takes the same lock, so a thread is either in the list by now and
        // joined below, or is not started at all. The joins come before the members go, since the
        // threads work on them.
        const std::lock_guard lock(aheadMutex_);
        stopping_ = true;
        threads.swap(aheadThreads_);
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
}

GameContent& GameContent::Of(const engine::Engine& engine) {
    auto* content = dynamic_cast<GameContent*>(engine.Content());
    KITE_ASSERT(content != nullptr);
    return *content;
}

// Also true for a name whose world could not be made, as GetWorld keeps a null entry for it.
bool GameContent::HasWorld(std::string_view name) const {
    const std::lock_guard lock(worldsMutex_);
    return worlds_.find(name) != worlds_.end();
}

// The lock is released during generation, so other threads can look up worlds meanwhile. A failure
// is kept as null, and later calls return that without another try or log line.
const content::World* GameContent::GetWorld(std::string_view name, base::Log& log) {
    {
        const std::lock_guard lock(worldsMutex_);
        const auto found = worlds_.find(name);
        if (found != worlds_.end()) {
            return found->second.get();
        }
    }
    std::unique_ptr<content::World> world;
    if (const std::optional<content::WorldDescription> description = content::DescribeWorld(name)) {
        content::WorldResult result = content::GenerateWorld(*description, &log);
        if (result.world) {
            world = std::make_unique<content::World>(std::move(*result.world));
        } else {
            log.Write("World \"" + std::string(name) + "\" failed to generate with " +
                      std::to_string(result.problems.size()) + " problems; the scene has no terrain");
        }
        const std::lock_guard lock(worldsMutex_);
        ++worldsGenerated_;
    } else {
        log.Write("No world is named \"" + std::string(name) + "\"; the scene has no terrain");
    }
    const content::World* kept = nullptr;
    bool made = false;
    {
        const std::lock_guard lock(worldsMutex_);
        // Another thread may have made the same world meanwhile: the first one kept is the one.
        const auto emplaced = worlds_.emplace(std::string(name), std::move(world));
        kept = emplaced.first->second.get();
        made = emplaced.second;
    }
    // Only the call whose world was kept gets here, so a world is not planned ahead twice.
    if (made && kept != nullptr) {
        StartPlanningAhead(name);
    }
    return kept;
}

const engine::LandscapeRef& GameContent::LandscapeOf(const content::World& world) {
    // The key is the world's address, so the world must stay where it is, as those of GetWorld do
    // in their unique_ptr.
    engine::LandscapeRef& landscape = landscapes_[&world];
    if (landscape == nullptr) {
        landscape = BuildLandscape(world);
    }
    return landscape;
}

const content::RoutePlanner* GameContent::PlannerOf(std::string_view worldName, base::Log& log) {
    auto found = planners_.find(worldName);
    if (found == planners_.end()) {
        std::unique_ptr<content::RoutePlanner> planner;
        if (const content::World* world = GetWorld(worldName, log)) {
            planner = std::make_unique<content::RoutePlanner>(*world);
        }
        found = planners_.emplace(std::string(worldName), std::move(planner)).first;
    }
    return found->second.get();
}

const LegRoutes* GameContent::BestRoutesOf(std::string_view map, std::string_view distance, int32_t level,
                                           base::Log& log) {
    // Tested before the lock, so an unknown course neither waits for planning nor has a world made
    // for it.
    if (FindCourse(map, distance) == nullptr) {
        return nullptr;
    }
    // If a thread is planning ahead, this waits until it has finished its whole world.
    const std::lock_guard lock(routesMutex_);
    const auto& courses = PlanWorld(map, log);
    const auto found = courses.find(distance);
    if (found == courses.end()) {
        return nullptr;
    }
    return level >= 1 ? &found->second.zoned : &found->second.unzoned;
}

// Counts for worlds made from now on: it neither plans those already made nor stops a thread at
// work.
void GameContent::PlanRoutesAhead(bool ahead) {
    const std::lock_guard lock(aheadMutex_);
    planAhead_ = ahead;
}

void GameContent::StartPlanningAhead(std::string_view worldName) {
    const std::lock_guard lock(aheadMutex_);
    if (!planAhead_ || stopping_) {
        return;
    }
    // The name is copied, as the caller's view may be gone by the time the thread reads it.
    aheadThreads_.emplace_back([this, name = std::string(worldName)] {
        // The world is made: planning says nothing worth a line.
        base::Log quiet;
        const std::lock_guard routes(routesMutex_);
        PlanWorld(name, quiet);
    });
}

// The caller must hold routesMutex_. The entry goes in before the planning, so a map without a
// world keeps an empty one and is not tried again.
const std::map<std::string, GameContent::CourseRoutes, std::less<>>& GameContent::PlanWorld(std::string_view map,
                                                                                            base::Log& log) {
    auto world = bestRoutes_.find(map);
    if (world == bestRoutes_.end()) {
        world = bestRoutes_.emplace(std::string(map), std::map<std::string, CourseRoutes, std::less<>>{}).first;
        if (const content::World* ground = GetWorld(map, log)) {
            content::RoutePlannerDef unzoned;
            unzoned.grid.speedZones = false;
            // Indexed by Leg::zoned: 0 plans without speed zones, 1 with the planner's defaults.
            const content::RoutePlanner planners[2] = {content::RoutePlanner(*ground, unzoned),
                                                       content::RoutePlanner(*ground)};
            // Every leg of every course of the world, at both speeds, each planned on its own.
            struct Leg {
                CourseRoutes* routes;
                int zoned;
                size_t index;
                base::Vector2 from;
                base::Vector2 to;
            };
            std::vector<Leg> legs;
            for (const CourseRow& row : Courses()) {
                if (row.map != map) {
                    continue;
                }
                CourseRoutes& routes = world->second[std::string(row.distance)];
                const std::vector<base::Vector2> ends = CourseLegEnds(row);
                const size_t count = ends.empty() ? 0 : ends.size() - 1;
                // Sized before planning starts, so that each leg writes to a slot of its own and
                // no vector grows meanwhile. A course of 5 legs adds 10 entries to legs, 5 for
                // each speed.
                routes.unzoned.resize(count);
                routes.zoned.resize(count);
                for (int zoned = 0; zoned < 2; ++zoned) {
                    for (size_t k = 0; k < count; ++k) {
                        legs.push_back({&routes, zoned, k, ends[k], ends[k + 1]});
                    }
                }
            }
            constexpr long long manyCells = 1LL << 40;
            base::ForRowRuns(0, static_cast<int>(legs.size()), manyCells, [&](int begin, int end) {
                // With stopping_ set, a leg already begun is finished and the rest keep the routes
                // that resize gave them.
                for (int n = begin; n < end && !stopping_; ++n) {
                    const Leg& leg = legs[static_cast<size_t>(n)];
                    LegRoutes& routes = leg.zoned != 0 ? leg.routes->zoned : leg.routes->unzoned;
                    routes[leg.index] = planners[leg.zoned].Plan(leg.from, leg.to, runnerSpeed);
                }
            });
        }
    }
    return world->second;
}

const SoundClips& GameContent::Sounds(const engine::Engine& engine) {
    if (engine.Audio() == nullptr) {
        return silence_;
    }
    // Synthesis takes a noticeable moment, so it waits for the first scene that plays a sound.
    if (!sounds_.has_value()) {
        sounds_ = SoundClips::Synthesise();
    }
    return *sounds_;
}

const CourseTemplates& GameContent::Templates(const engine::Engine& engine) {
    // Templates are built with their sounds, so those for an engine without audio are kept apart;
    // with one shared set, whichever engine came first would decide whether the others are silent.
    std::unique_ptr<CourseTemplates>& templates = engine.Audio() != nullptr ? templates_ : silentTemplates_;
    if (templates == nullptr) {
        templates = std::make_unique<CourseTemplates>(Sounds(engine));
    }
    return *templates;
}

}  // namespace kite::game

#include "game/world/game_content.h"

#include "base/assert.h"
#include "content/world/world_catalogue.h"
#include "content/world/world_generator.h"
#include "engine/core/engine.h"
#include "engine/resources/resources.h"
#include "game/scenes/course_templates.h"
#include "game/world/world_view.h"

namespace kite::game {

GameContent::GameContent(base::Log* log)
    : log_(log), maps_([this](std::string_view worldName) { return GetWorld(worldName, mapsLog_); }, &mapsLog_) {
    mapsLog_.AddSink([this](std::string_view line) {
        if (log_ != nullptr) {
            log_->Write(line);
        }
    });
}

GameContent::~GameContent() = default;

GameContent& GameContent::Of(const engine::Engine& engine) {
    auto* content = dynamic_cast<GameContent*>(engine.Content());
    KITE_ASSERT(content != nullptr);
    return *content;
}

bool GameContent::HasWorld(std::string_view name) const {
    const std::lock_guard lock(worldsMutex_);
    return worlds_.find(name) != worlds_.end();
}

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
    const std::lock_guard lock(worldsMutex_);
    // Another thread may have made the same world meanwhile: the first one kept is the one.
    return worlds_.emplace(std::string(name), std::move(world)).first->second.get();
}

const engine::LandscapeRef& GameContent::LandscapeOf(const content::World& world) {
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
    std::unique_ptr<CourseTemplates>& templates = engine.Audio() != nullptr ? templates_ : silentTemplates_;
    if (templates == nullptr) {
        templates = std::make_unique<CourseTemplates>(Sounds(engine));
    }
    return *templates;
}

}  // namespace kite::game

#include "hardening/common/game_harness.h"

#include <utility>

#include "app/pictures/game_pictures.h"
#include "app/scene_catalog.h"
#include "engine/core/engine.h"
#include "engine/resources/painted_resources.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "fixtures/player_moves.h"
#include "game/ads/but_privat.h"
#include "game/ads/my_consent.h"
#include "game/scenes/scene_loading.h"
#include "game/state/globall_obj.h"
#include "game/world/game_content.h"
#include "platform/common/consent_component.h"
#include "platform/common/house_ads.h"
#include "platform/common/system_local_clock.h"

namespace kite::hardening {

namespace {

// A phone held on its side, at a slow phone's frame rate: the physics keeps its own fixed step, and the scripts see
// fewer frames of each simulated second, which keeps long runs cheap.
platform::HeadlessDef Def() {
    platform::HeadlessDef def;
    def.frameTime = 1.0f / 20.0f;
    def.screen = {1920, 1080};
    return def;
}

// The game's content and pictures, made once for every harness of the test program as the kite command makes them
// once for its game: a world is generated and a course map painted once, not once a harness.
struct SharedGame {
    base::Log log;
    game::GameContent content{&log};
    engine::PaintedResources pictures{log};

    SharedGame() { app::AddGamePictures(pictures, content, &log); }
};

SharedGame& Shared() {
    static SharedGame shared;
    return shared;
}

}  // namespace

GameHarness::GameHarness(std::unique_ptr<engine::PrefStore> prefs) : platform_(Def(), std::move(prefs)) {
    // The game state lives for the whole process; each harness starts the game afresh.
    game::GloballObj::ResetForTests();
    game::MyConsent::ResetForTests();
    game::ButPrivat::ResetForTests();
    // The services the kite command installs, with the pictures shared.
    engine::Engine& engine = platform_.GetEngine();
    clock_ = std::make_unique<platform::SystemLocalClock>();
    ads_ = std::make_unique<platform::HouseAds>(engine);
    consent_ = std::make_unique<platform::ConsentComponent>(engine, platform::ConsentComponentDef::FromEnvironment());
    engine.SetContent(&Shared().content);
    engine.SetResources(&Shared().pictures);
    engine.SetDeviceClock(clock_.get());
    engine.SetAds(ads_.get());
    engine.SetConsent(consent_.get());
    app::SceneCatalog::RegisterAll(platform_.GetEngine().Scenes());
}

GameHarness::~GameHarness() {
    // As the kite command does: the services go before the platform and its scene.
    engine::Engine& engine = platform_.GetEngine();
    engine.SetConsent(nullptr);
    engine.SetAds(nullptr);
    engine.SetDeviceClock(nullptr);
    engine.SetResources(nullptr);
    engine.SetContent(nullptr);
    consent_.reset();
    ads_.reset();
    clock_.reset();
    game::GloballObj::ResetForTests();
    game::MyConsent::ResetForTests();
    game::ButPrivat::ResetForTests();
}

bool GameHarness::Load(std::string_view sceneName) {
    if (!platform_.Start(sceneName)) {
        return false;
    }
    // A world made for the first time shows its loading screen for a few frames before the scene proper.
    if (!game::SceneLoading::WaitUntilLoaded(platform_.GetEngine(), [this] { platform_.RunFrame(); })) {
        return false;
    }
    platform_.RunFrame();
    return true;
}

std::string GameHarness::SceneName() {
    return platform_.GetEngine().Scenes().ActiveSceneName();
}

bool GameHarness::Has(std::string_view name) {
    const engine::Scene* scene = platform_.GetEngine().Scenes().ActiveScene();
    return scene != nullptr && scene->Find(name) != nullptr;
}

bool GameHarness::Tap(std::string_view name) {
    return kite::fixtures::TapNamed(platform_, name);
}

base::Vector3 GameHarness::PositionOf(std::string_view name) {
    const engine::Scene* scene = platform_.GetEngine().Scenes().ActiveScene();
    engine::GameObject* object = scene != nullptr ? scene->Find(name) : nullptr;
    return object != nullptr ? object->GetTransform().Position() : base::Vector3{};
}

std::string GameHarness::TextOf(std::string_view name) {
    const engine::Scene* scene = platform_.GetEngine().Scenes().ActiveScene();
    engine::GameObject* object = scene != nullptr ? scene->Find(name) : nullptr;
    const engine::Text* text = object != nullptr ? object->GetComponent<engine::Text>() : nullptr;
    return text != nullptr ? text->GetText() : std::string();
}

}  // namespace kite::hardening

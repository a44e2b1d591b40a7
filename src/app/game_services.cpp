/*
 * Builds the services of one engine and connects them to it, then disconnects them on destruction.
 * The engine and the content are borrowed, the rest is owned here and handed to the engine as
 * plain pointers. The destructor therefore has to clear every pointer the constructor installed.
 */
#include "app/game_services.h"

#include "app/pictures/game_pictures.h"
#include "content/descriptions/symbol_painter.h"
#include "content/world/feature.h"
#include "engine/core/engine.h"
#include "game/state/picture_paths.h"

namespace kite::app {

GameServices::GameServices(engine::Engine& engine, base::Log& log, game::GameContent& content,
                           engine::PaintedResources::Background background)
    : engine_(engine), content_(content), pictures_(log, engine::PaintedResources::defaultBudgetBytes, background) {
    content_.SetLog(&log);
    // A game on screen has each world's best routes planned as the world is made, ready for the run's analysis.
    content_.PlanRoutesAhead(background == engine::PaintedResources::Background::Worker);
    // The painters registered here keep a reference to the content and the log's address, so both
    // must outlive the pictures.
    AddGamePictures(pictures_, content_, &log);
    ads_ = std::make_unique<platform::HouseAds>(engine_, HouseAdsOfTheGame());
    consent_ = std::make_unique<platform::ConsentComponent>(engine_, platform::ConsentComponentDef::FromEnvironment());
    engine_.SetResources(&pictures_);
    engine_.SetDeviceClock(&clock_);
    engine_.SetAds(ads_.get());
    engine_.SetConsent(consent_.get());
    engine_.SetContent(&content_);
}

platform::HouseAdsDef GameServices::HouseAdsOfTheGame() {
    platform::HouseAdsDef ads;
    ads.symbolPicturePrefix = std::string(game::picture_paths::symbolPrefix);
    ads.closePicture = std::string(game::picture_paths::button);
    for (int symbol = 0; symbol < content::symbolCount; ++symbol) {
        // Names are added in number order, so a name's index is its symbol's number.
        ads.symbolNames.emplace_back(content::SymbolName(static_cast<content::Symbol>(symbol)));
    }
    return ads;
}

// The body runs before the members are destroyed, so the engine lets go of the services while they
// still exist. The content may serve another engine later, so its log pointer and route planning
// are reset too.
GameServices::~GameServices() {
    content_.SetLog(nullptr);
    content_.PlanRoutesAhead(false);
    engine_.SetContent(nullptr);
    engine_.SetConsent(nullptr);
    engine_.SetAds(nullptr);
    engine_.SetDeviceClock(nullptr);
    engine_.SetResources(nullptr);
}

}  // namespace kite::app

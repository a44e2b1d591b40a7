#include "app/game_services.h"

#include "app/pictures/game_pictures.h"
#include "engine/core/engine.h"

namespace kite::app {

GameServices::GameServices(engine::Engine& engine, base::Log& log) : engine_(engine), pictures_(log) {
    AddGamePictures(pictures_, &log);
    ads_ = std::make_unique<platform::HouseAds>(engine_);
    consent_ = std::make_unique<platform::ConsentComponent>(engine_, platform::ConsentComponentDef::FromEnvironment());
    engine_.SetResources(&pictures_);
    engine_.SetDeviceClock(&clock_);
    engine_.SetAds(ads_.get());
    engine_.SetConsent(consent_.get());
}

GameServices::~GameServices() {
    engine_.SetConsent(nullptr);
    engine_.SetAds(nullptr);
    engine_.SetDeviceClock(nullptr);
    engine_.SetResources(nullptr);
}

}  // namespace kite::app

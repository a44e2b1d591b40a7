// The services a running game needs besides the platform: the painted pictures, the advertising SDK, the
// consent component and the device clock, made for one engine, and the game's content, which the app makes
// before the platform so that it outlives every scene; all installed into the engine.
#pragma once

#include <memory>

#include "base/log.h"
#include "engine/resources/painted_resources.h"
#include "game/world/game_content.h"
#include "platform/common/consent_component.h"
#include "platform/common/house_ads.h"
#include "platform/common/system_local_clock.h"

namespace kite::engine {
class Engine;
}

namespace kite::app {

class GameServices final {
public:
    // Installs everything into the engine, which must outlive nothing of this: destroy this first. The content
    // may serve several engines one after another; it must outlive the engine's scenes. The pictures a scene can
    // do without for a while (the course maps) paint as the background painting says: on a worker in a game on
    // screen, at once for pictures of the screens, not at all in a game nobody sees.
    GameServices(engine::Engine& engine, base::Log& log, game::GameContent& content,
                 engine::PaintedResources::Background background);
    ~GameServices();
    GameServices(const GameServices&) = delete;
    GameServices& operator=(const GameServices&) = delete;

    // The house adverts' pictures and names of the symbols, from the game's own.
    static platform::HouseAdsDef HouseAdsOfTheGame();

private:
    engine::Engine& engine_;
    game::GameContent& content_;
    engine::PaintedResources pictures_;
    platform::SystemLocalClock clock_;
    std::unique_ptr<platform::HouseAds> ads_;
    std::unique_ptr<platform::ConsentComponent> consent_;
};

}  // namespace kite::app

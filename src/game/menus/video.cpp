/*
 * Hands the configured tutorial address to the platform when the button is released.
 */
#include "game/menus/video.h"

#include "engine/core/engine.h"
#include "engine/core/platform_services.h"
#include "game/state/config.h"

namespace kite::game {

void Video::Act() {
    GetEngine().Platform().OpenUrl(config::tutorialVideoUrl);
}

}  // namespace kite::game

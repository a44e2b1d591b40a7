#include "game/run/run_pictures.h"

#include <utility>

#include "base/log.h"
#include "engine/core/engine.h"
#include "engine/resources/resources.h"
#include "engine/ui/image.h"

namespace kite::game {

std::string SymbolPath(int32_t symbol) {
    return "znaki/z" + std::to_string(symbol);
}

bool ShowPicture(engine::Engine& engine, engine::Image& image, std::string_view path) {
    engine::Resources* resources = engine.GetResources();
    if (resources == nullptr) {
        engine.GetLog().Write("run screen: no resources to load \"" + std::string(path) + "\"; the picture stays");
        return false;
    }
    engine::PictureRef picture = resources->LoadImage(path);
    if (picture == nullptr) {
        engine.GetLog().Write("run screen: no picture \"" + std::string(path) + "\"; the picture stays");
        return false;
    }
    image.SetPicture(std::move(picture));
    return true;
}

}  // namespace kite::game

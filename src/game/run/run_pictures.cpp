/*
 * Loads pictures by path and puts them on images, either at once or through a routine that looks
 * again each frame until the painting is done. A picture that is ready takes the direct way in
 * both cases, so a routine runs only when there is something to wait for. On failure the image is
 * left untouched.
 */
#include "game/run/run_pictures.h"

#include <chrono>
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

namespace {

bool IsReady(const engine::PendingPicture& picture) {
    // A zero wait only asks for the state and never holds up the frame.
    return picture.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

void ShowPainted(engine::Engine& engine, engine::Image& image, const engine::PendingPicture& painted,
                 std::string_view path) {
    // Called only once the picture is ready, so get() returns without blocking; a null result
    // means the path gave no picture.
    if (engine::PictureRef picture = painted.get()) {
        image.SetPicture(std::move(picture));
    } else {
        engine.GetLog().Write("run screen: no picture \"" + std::string(path) + "\"; the picture stays");
    }
}

// The image and the engine are the scene's, which ends the routine with its owner.
engine::Routine ShowOncePainted(engine::Engine& engine, engine::Image& image, engine::PendingPicture painting,
                                std::string path) {
    while (!IsReady(painting)) {
        // Hands control back to the game until the next frame, so the scene keeps running while
        // the picture is painted.
        co_await engine::NextFrame{};
    }
    ShowPainted(engine, image, painting, path);
}

}  // namespace

engine::Routine ShowPictureWhenPainted(engine::Engine& engine, engine::Image& image, std::string path) {
    engine::Resources* resources = engine.GetResources();
    if (resources == nullptr) {
        engine.GetLog().Write("run screen: no resources to load \"" + path + "\"; the picture stays");
        return {};
    }
    engine::PendingPicture painting = resources->LoadImageLater(path);
    // Must precede IsReady: waiting on a future without a shared state is undefined.
    if (!painting.valid()) {
        return {};
    }
    if (IsReady(painting)) {
        ShowPainted(engine, image, painting, path);
        return {};
    }
    // The future and the path are moved into the routine, which outlives this call; the engine and
    // the image are held by reference and must outlive the routine.
    return ShowOncePainted(engine, image, std::move(painting), std::move(path));
}

}  // namespace kite::game

// The picture behind a menu screen, which may still be painting when the screen opens: the screen shows its plain
// colour until the picture is ready, then the picture in its tint.
#pragma once

#include <string>

#include "base/color.h"
#include "engine/resources/resources.h"
#include "engine/scene/behaviour.h"

namespace kite::engine {
class Image;
}

namespace kite::game {

struct MenuBackdropDef {
    // The image that shows the picture; it stays clear until the picture is there.
    engine::Image* image = nullptr;
    std::string path;
    base::Color tint = base::Color::White();
};

class MenuBackdrop final : public engine::Behaviour {
public:
    explicit MenuBackdrop(MenuBackdropDef def = {}) : def_(std::move(def)) {}

    void OnCreate() override;
    void OnFrame() override;

private:
    // Shows the picture once it has come; true when there is nothing more to wait for.
    bool ShowIfReady();

    MenuBackdropDef def_;
    engine::PendingPicture painting_;
    bool waiting_ = false;
};

}  // namespace kite::game

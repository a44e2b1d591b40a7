// The textures of the UI's standard widgets (content/art/widget_art.h), made once: the joystick's rim and knob, the
// check box and its tick.
#pragma once

#include <memory>

#include "engine/render/gles3/texture.h"

namespace kite::engine::gles3 {

class WidgetArt final {
public:
    WidgetArt();

    const Texture& Disc() const { return *disc_; }
    const Texture& Ring() const { return *ring_; }
    const Texture& Box() const { return *box_; }
    const Texture& Tick() const { return *tick_; }

private:
    std::unique_ptr<Texture> disc_;
    std::unique_ptr<Texture> ring_;
    std::unique_ptr<Texture> box_;
    std::unique_ptr<Texture> tick_;
};

}  // namespace kite::engine::gles3

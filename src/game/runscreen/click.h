// The sky and light selector: ten thumbnails under its object; the scene binds their pointer events to SetSky,
// LightUp and LightOff. The chosen sky holds until the scene ends.
#pragma once

#include <array>
#include <utility>
#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"

namespace kite::game {

struct ClickDef {
    // One sky per thumbnail, in thumbnail order.
    std::vector<engine::SkyMaterial> skies;
};

class Click final : public engine::Behaviour {
public:
    static constexpr int thumbnailCount = 10;

    explicit Click(ClickDef def) : skies(std::move(def.skies)) {}

    void OnCreate() override;

    void SetSky(int index);
    // Full white on the thumbnail, as when the pointer is over it.
    void LightUp(int index);
    // Half-transparent white, as when the pointer has left it.
    void LightOff(int index);

private:
    void SetThumbnailColor(int index, base::Color color);

    std::vector<engine::SkyMaterial> skies;
    std::array<engine::Image*, thumbnailCount> images{};
};

}  // namespace kite::game

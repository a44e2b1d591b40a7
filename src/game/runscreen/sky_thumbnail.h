// One thumbnail of the run screen's sky selector: pressing it lights it up, releasing it sets its sky, keeps it lit
// and dims the others, and tells the sky button, which closes the panel. The selector (the Click script) is on the
// thumbnail's parent.
#pragma once

#include "engine/scene/behaviour.h"

namespace kite::game {

class Click;

class SkyThumbnail final : public engine::Behaviour {
public:
    explicit SkyThumbnail(int index) : index_(index) {}

    void OnPress(const engine::PointerEvent& event) override;
    void OnRelease(const engine::PointerEvent& event) override;

private:
    Click* Selector() const;

    int index_ = 0;
};

}  // namespace kite::game

// Makes a settings option's button look chosen while its selection mark shows the chosen mark: the button takes the
// chosen face and caption ink, and the other face and ink otherwise. It follows the mark, whichever
// script of the screen sets it.
#pragma once

#include <utility>

#include "base/color.h"
#include "engine/resources/picture.h"
#include "engine/scene/behaviour.h"

namespace kite::engine {
class Image;
class Text;
}  // namespace kite::engine

namespace kite::game {

struct ChosenLookDef {
    const engine::Text* mark = nullptr;
    engine::PictureRef chosenFace;
    engine::PictureRef otherFace;
    base::Color chosenInk = base::Color::Black();
    base::Color otherInk = base::Color::White();
};

class ChosenLook final : public engine::Behaviour {
public:
    explicit ChosenLook(ChosenLookDef def = {}) : def_(std::move(def)) {}

    // The button's own image and the caption among its children.
    void OnCreate() override;
    void OnFrame() override;

    bool Chosen() const { return chosen_; }

private:
    void Show(bool chosen);

    ChosenLookDef def_;
    engine::Image* face_ = nullptr;
    engine::Text* caption_ = nullptr;
    bool chosen_ = false;
    bool shown_ = false;
};

}  // namespace kite::game

// A picture drawn in a UI element's rectangle, tinted by a colour.
#pragma once

#include <utility>

#include "base/color.h"
#include "engine/resources/picture.h"
#include "engine/scene/component.h"

namespace kite::engine {

class Image final : public Component {
public:
    Image() = default;
    explicit Image(PictureRef picture, base::Color color = base::Color::White())
        : picture_(std::move(picture)), color_(color) {}

    const PictureRef& GetPicture() const { return picture_; }
    void SetPicture(PictureRef picture) { picture_ = std::move(picture); }
    base::Color GetColor() const { return color_; }
    void SetColor(base::Color color) { color_ = color; }

private:
    PictureRef picture_;
    base::Color color_ = base::Color::White();
};

}  // namespace kite::engine

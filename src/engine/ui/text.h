// A text label drawn in a UI element's rectangle.
#pragma once

#include <string>
#include <utility>

#include "base/color.h"
#include "engine/scene/component.h"

namespace kite::engine {

enum class TextAlign { Left, Center, Right };

// The values a label starts with.
struct TextDef {
    std::string text;
    float fontSize = 32.0f;
    base::Color color = base::Color::Black();
    TextAlign align = TextAlign::Center;
    bool bold = false;
};

class Text final : public Component {
public:
    explicit Text(TextDef def = {}) : def_(std::move(def)) {}

    // The reference stays bound to the label's own string, so it shows the new text after SetText;
    // copy it to keep the old one.
    const std::string& GetText() const { return def_.text; }
    void SetText(std::string text) { def_.text = std::move(text); }
    const TextDef& Def() const { return def_; }
    // Size, alignment and weight have no setter and keep the values given at construction.
    void SetColor(base::Color color) { def_.color = color; }

private:
    TextDef def_;
};

}  // namespace kite::engine

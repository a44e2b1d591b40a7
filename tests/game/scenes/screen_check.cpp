#include "game/scenes/screen_check.h"

#include <algorithm>
#include <cmath>

#include "base/format.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/joystick.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_clip.h"
#include "engine/ui/ui_rect.h"

namespace kite::game::scenes {

namespace {

// Half a pixel of rounding either way is no overlap.
constexpr float tolerance = 0.5f;
// A panel moved this far left is hidden.
constexpr float hiddenLeft = -5000.0f;

struct Shown {
    const engine::GameObject* object = nullptr;
    engine::Rect rect;
    // The clipping window the element shows in, if any, and whether it fills that window: a picture seen through
    // a window (a map in its panel) is the window's ground, which the window's other elements stand on.
    const engine::GameObject* window = nullptr;
    bool fillsWindow = false;
};

const engine::GameObject* WindowOf(const engine::GameObject& object) {
    for (const engine::Transform* t = object.GetTransform().Parent(); t != nullptr; t = t->Parent()) {
        if (t->GetGameObject().GetComponent<engine::UiClip>() != nullptr) {
            return &t->GetGameObject();
        }
    }
    return nullptr;
}

engine::Rect Intersection(const engine::Rect& a, const engine::Rect& b) {
    const float x = std::max(a.x, b.x);
    const float y = std::max(a.y, b.y);
    const float right = std::min(a.x + a.width, b.x + b.width);
    const float top = std::min(a.y + a.height, b.y + b.height);
    return {x, y, std::max(right - x, 0.0f), std::max(top - y, 0.0f)};
}

bool Same(const engine::Rect& a, const engine::Rect& b) {
    return std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance &&
           std::abs(a.width - b.width) <= tolerance && std::abs(a.height - b.height) <= tolerance;
}

bool IsAncestor(const engine::GameObject& ancestor, const engine::GameObject& object) {
    for (const engine::Transform* t = object.GetTransform().Parent(); t != nullptr; t = t->Parent()) {
        if (&t->GetGameObject() == &ancestor) {
            return true;
        }
    }
    return false;
}

// What a player sees or touches: pictures that take presses, texts with something to say, sliders and sticks.
// Flat backgrounds and panels are the ground others stand on, and an invisible tap area is no picture.
bool Counts(const engine::GameObject& object, const engine::UiRect& rect) {
    if (const auto* text = object.GetComponent<engine::Text>()) {
        return !text->GetText().empty();
    }
    if (object.GetComponent<engine::Scrollbar>() != nullptr || object.GetComponent<engine::Joystick>() != nullptr) {
        return true;
    }
    const auto* image = object.GetComponent<engine::Image>();
    return image != nullptr && rect.RaycastTarget() && image->GetColor().a > 0.0f;
}

std::string Describe(const Shown& shown) {
    const engine::Rect& r = shown.rect;
    return "\"" + shown.object->Name() + "\" (" + base::FormatNumber(r.x) + ", " + base::FormatNumber(r.y) + ", " +
           base::FormatNumber(r.width) + " x " + base::FormatNumber(r.height) + ")";
}

}  // namespace

std::vector<std::string> ScreenProblems(const engine::Scene& scene, const engine::Screen& screen) {
    std::vector<std::string> problems;
    std::vector<Shown> shown;
    const auto width = static_cast<float>(screen.width);
    const auto height = static_cast<float>(screen.height);
    for (const auto& owned : scene.Objects()) {
        const engine::GameObject& object = *owned;
        const auto* rect = object.GetComponent<engine::UiRect>();
        if (rect == nullptr || object.IsDestroyed() || !object.ActiveInHierarchy()) {
            continue;
        }
        engine::Rect r = rect->ScreenRect();
        if (r.x + r.width < hiddenLeft) {
            continue;
        }
        if (!Counts(object, *rect)) {
            continue;
        }
        // Below a window only the part inside the window shows.
        const engine::GameObject* window = WindowOf(object);
        bool fillsWindow = false;
        if (window != nullptr) {
            const engine::Rect windowRect = window->GetComponent<engine::UiRect>()->ScreenRect();
            r = Intersection(r, windowRect);
            if (r.width <= tolerance || r.height <= tolerance) {
                continue;
            }
            fillsWindow = Same(r, windowRect);
        }
        const Shown item{&object, r, window, fillsWindow};
        if (r.x < -tolerance || r.y < -tolerance || r.x + r.width > width + tolerance ||
            r.y + r.height > height + tolerance) {
            problems.push_back(Describe(item) + " runs off the screen");
        }
        shown.push_back(item);
    }
    for (size_t i = 0; i < shown.size(); ++i) {
        for (size_t j = i + 1; j < shown.size(); ++j) {
            const Shown& a = shown[i];
            const Shown& b = shown[j];
            if (IsAncestor(*a.object, *b.object) || IsAncestor(*b.object, *a.object)) {
                continue;
            }
            if (a.window != nullptr && a.window == b.window && (a.fillsWindow || b.fillsWindow)) {
                continue;
            }
            const float overlapX =
                std::min(a.rect.x + a.rect.width, b.rect.x + b.rect.width) - std::max(a.rect.x, b.rect.x);
            const float overlapY =
                std::min(a.rect.y + a.rect.height, b.rect.y + b.rect.height) - std::max(a.rect.y, b.rect.y);
            if (overlapX > tolerance && overlapY > tolerance) {
                problems.push_back(Describe(a) + " overlaps " + Describe(b));
            }
        }
    }
    return problems;
}

}  // namespace kite::game::scenes

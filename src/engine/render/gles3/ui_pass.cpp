/*
 * Flattens the scene's UI into a depth-first list and walks it each frame, turning widgets into
 * textured quads for the batch. FindElements rebuilds the list when the structure version changes;
 * each entry's end index lets Visit step over a whole subtree. Visit draws an object before its
 * children, and AddRect places each rectangle through the object's transform. The current clip
 * lives in clipped_ and clip_, which Visit narrows for descendants and restores on the way out.
 */
#include "engine/render/gles3/ui_pass.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/joystick.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_clip.h"
#include "engine/ui/ui_rect.h"

namespace kite::engine::gles3 {

namespace {

// Center leaves the switch for the final return, which also catches a value outside the enum.
content::TextAlign PaintedAlign(TextAlign align) {
    switch (align) {
        case TextAlign::Left:
            return content::TextAlign::Left;
        case TextAlign::Right:
            return content::TextAlign::Right;
        case TextAlign::Center:
            break;
    }
    return content::TextAlign::Center;
}

constexpr base::Color handleColor{0.12f, 0.12f, 0.16f, 0.85f};
constexpr base::Color trackColor{0.0f, 0.0f, 0.0f, 0.25f};
constexpr base::Color boxColor{0.12f, 0.12f, 0.12f, 1.0f};
constexpr base::Color tickColor{0.10f, 0.55f, 0.20f, 1.0f};
constexpr base::Color rimColor{1.0f, 1.0f, 1.0f, 0.6f};
constexpr base::Color knobColor{1.0f, 1.0f, 1.0f, 0.85f};
// A disabled joystick shows at this share of its opacity.
constexpr float disabledFade = 0.4f;
// The knob's radius, and how far its centre travels, as shares of the rim's radius.
constexpr float knobRadius = 0.4f;
// Together with knobRadius this makes 1, so at full deflection the knob just touches the rim's
// bounds: with radius 100 its centre moves 60 and its edge lies 40 further.
constexpr float knobTravel = 0.6f;

// Rounds up so a fractional size is fully covered (120.2 gives 121). NaN, infinity and sizes below
// 1 give 1, and the cap keeps the cast within int.
int PixelSize(float size) {
    if (!std::isfinite(size) || size < 1.0f) {
        return 1;
    }
    return static_cast<int>(std::ceil(std::min(size, 1.0e6f)));
}

// The whole pixels an upright quad's bounds cover.
PixelRect PixelBounds(const Quad& quad) {
    // A turned or mirrored quad can have any corner as its lowest, so all four are compared.
    float minX = quad.corners[0].x;
    float maxX = minX;
    float minY = quad.corners[0].y;
    float maxY = minY;
    for (const base::Vector2& corner : quad.corners) {
        minX = std::min(minX, corner.x);
        maxX = std::max(maxX, corner.x);
        minY = std::min(minY, corner.y);
        maxY = std::max(maxY, corner.y);
    }
    const auto whole = [](float v) {
        // The clamp keeps the rounded value within int; a non-finite coordinate counts as 0.
        return std::isfinite(v) ? static_cast<int>(std::lround(std::clamp(v, -1.0e6f, 1.0e6f))) : 0;
    };
    const int x = whole(minX);
    const int y = whole(minY);
    // The edges are rounded, not the size, so neighbours sharing an edge meet without a gap: 10.4
    // to 20.6 becomes x 10 and width 11.
    return {x, y, std::max(whole(maxX) - x, 0), std::max(whole(maxY) - y, 0)};
}

// Rectangles that don't meet give a zero size, not a negative one: x 0 to 10 against x 20 to 25
// starts at 20 with width 0.
PixelRect Intersection(const PixelRect& a, const PixelRect& b) {
    const int x = std::max(a.x, b.x);
    const int y = std::max(a.y, b.y);
    const int right = std::min(a.x + a.width, b.x + b.width);
    const int top = std::min(a.y + a.height, b.y + b.height);
    return {x, y, std::max(right - x, 0), std::max(top - y, 0)};
}

}  // namespace

void UiPass::Add(const Scene& scene, const Screen& screen) {
    screen_ = screen;
    clipped_ = false;
    FindElements(scene);
    // Visit returns the index past a root's whole subtree, so this loop goes from root to root.
    for (size_t index = 0; index < elements_.size();) {
        index = Visit(index);
    }
}

// The list keeps raw object and component pointers between frames, so it relies on the structure
// version changing whenever one of them is added or removed.
void UiPass::FindElements(const Scene& scene) {
    if (scene.StructureVersion() == foundVersion_) {
        return;
    }
    foundVersion_ = scene.StructureVersion();
    elements_.clear();
    for (const auto& object : scene.Objects()) {
        // Children are reached through their parents; starting from them here as well would list
        // them twice.
        if (object->GetTransform().Parent() == nullptr && !object->IsDestroyed()) {
            AddElements(*object);
        }
    }
}

bool UiPass::AddElements(const GameObject& object) {
    // The children of a destroyed object are destroyed too.
    if (object.IsDestroyed()) {
        return false;
    }
    const size_t index = elements_.size();
    Element element;
    element.object = &object;
    element.rect = object.GetComponent<UiRect>();
    if (element.rect != nullptr) {
        element.clips = object.GetComponent<UiClip>() != nullptr;
        element.image = object.GetComponent<Image>();
        element.scrollbar = object.GetComponent<Scrollbar>();
        element.toggle = object.GetComponent<Toggle>();
        element.joystick = object.GetComponent<Joystick>();
        element.text = object.GetComponent<Text>();
    }
    // Pushed before its children so that parents draw underneath, and before it is known whether
    // UI lies below. An object without a UiRect stays as a link, since its active flag still
    // governs its children.
    elements_.push_back(element);
    bool any = element.rect != nullptr;
    const Transform& transform = object.GetTransform();
    for (int i = 0; i < transform.ChildCount(); ++i) {
        // The call stands left of the ||; the other way round, siblings after the first one with
        // UI would never be added.
        any = AddElements(transform.GetChild(i)->GetGameObject()) || any;
    }
    if (!any) {
        // Children without UI have already removed their own entries, so this drops just the
        // object's own.
        elements_.resize(index);
        return false;
    }
    // Reached by index because the recursion may have reallocated the vector. A root at 0 with two
    // leaf children ends at 3, the leaves at 2 and 3.
    elements_[index].end = elements_.size();
    return true;
}

void UiPass::AddRect(const Transform& transform, float x, float y, float width, float height, base::Color color,
                     const Texture* texture) {
    Quad quad;
    const base::Vector3 corners[4] = {
        transform.TransformPoint({x, y, 0.0f}),
        transform.TransformPoint({x + width, y, 0.0f}),
        transform.TransformPoint({x + width, y + height, 0.0f}),
        transform.TransformPoint({x, y + height, 0.0f}),
    };
    // Transforming each corner keeps turned and scaled rectangles exact; the depth is dropped.
    for (size_t i = 0; i < 4; ++i) {
        quad.corners[i] = {corners[i].x, corners[i].y};
    }
    quad.color = color;
    quad.texture = texture;
    quad.clipped = clipped_;
    quad.clip = clip_;
    batch_->Add(quad);
}

size_t UiPass::Visit(size_t index) {
    const Element& element = elements_[index];
    const GameObject& object = *element.object;
    if (!object.ActiveSelf() || object.IsDestroyed()) {
        // Jumping to end hides everything below an inactive or destroyed object too.
        return element.end;
    }
    const Transform& transform = object.GetTransform();
    const bool outerClipped = clipped_;
    const PixelRect outerClip = clip_;
    if (const UiRect* rect = element.rect) {
        const Rect local = rect->LocalRect();
        Quad bounds = Quad::Upright(local.x, local.y, local.width, local.height);
        for (base::Vector2& corner : bounds.corners) {
            const base::Vector3 placed = transform.TransformPoint({corner.x, corner.y, 0.0f});
            corner = {placed.x, placed.y};
        }
        // Only the object's own drawing depends on this test. Children are visited regardless,
        // since they may reach onto the screen from a parent outside it.
        if (bounds.Touches(screen_.width, screen_.height)) {
            const Image* image = element.image;
            if (image != nullptr) {
                const Texture* texture = pictures_->Get(image->GetPicture());
                AddRect(transform, local.x, local.y, local.width, local.height, image->GetColor(), texture);
            }
            if (const Scrollbar* scrollbar = element.scrollbar) {
                if (image == nullptr) {
                    AddRect(transform, local.x, local.y, local.width, local.height, trackColor, nullptr);
                }
                const float handleWidth = local.width * scrollbar->HandleSize();
                // Value moves the handle over the space it leaves free: width 200, HandleSize 0.25
                // and Value 0.5 give a handle 50 wide, starting 75 in.
                const float handleX = local.x + (local.width - handleWidth) * scrollbar->Value();
                const float inset = local.height * 0.15f;
                AddRect(transform, handleX, local.y + inset, handleWidth, local.height - 2.0f * inset, handleColor,
                        nullptr);
            }
            if (const Toggle* toggle = element.toggle) {
                // In a 200x40 rectangle the box is 32 on a side, with a margin of 4 at the left,
                // below and above.
                const float side = std::min(local.width, local.height) * 0.8f;
                const float margin = (local.height - side) * 0.5f;
                const float boxX = local.x + std::max(margin, 0.0f);
                const float boxY = local.y + margin;
                AddRect(transform, boxX, boxY, side, side, boxColor, &art_->Box());
                if (toggle->IsOn()) {
                    AddRect(transform, boxX, boxY, side, side, tickColor, &art_->Tick());
                }
            }
            if (const Joystick* joystick = element.joystick) {
                const float fade = joystick->IsEnabled() ? 1.0f : disabledFade;
                // Half the shorter side keeps the rim round and inside the rectangle.
                const float radius = std::min(local.width, local.height) * 0.5f;
                const float centreX = local.x + local.width * 0.5f;
                const float centreY = local.y + local.height * 0.5f;
                AddRect(transform, centreX - radius, centreY - radius, 2.0f * radius, 2.0f * radius,
                        rimColor.WithAlpha(rimColor.a * fade), &art_->Ring());
                const float knob = radius * knobRadius;
                const float knobX = centreX + joystick->Horizontal() * radius * knobTravel;
                const float knobY = centreY + joystick->Vertical() * radius * knobTravel;
                AddRect(transform, knobX - knob, knobY - knob, 2.0f * knob, 2.0f * knob,
                        knobColor.WithAlpha(knobColor.a * fade), &art_->Disc());
            }
            if (const Text* text = element.text) {
                const TextDef& def = text->Def();
                // The text is laid out at the rectangle's local size, before the transform's
                // scale, so scaling an object stretches its text without wrapping it anew.
                const Texture* texture =
                    texts_->Get(def.text, content::TextStyle{def.fontSize, def.bold, PaintedAlign(def.align)},
                                PixelSize(local.width), PixelSize(local.height));
                if (texture != nullptr) {
                    AddRect(transform, local.x, local.y, local.width, local.height, def.color, texture);
                }
            }
        }
        // Set after the object's own quads, so they are cut only by the clips above it. This also
        // runs for an object off the screen, whose children must still be cut.
        if (element.clips) {
            const PixelRect own = PixelBounds(bounds);
            clip_ = clipped_ ? Intersection(clip_, own) : own;
            clipped_ = true;
        }
    }
    const size_t end = element.end;
    for (size_t child = index + 1; child < end;) {
        child = Visit(child);
    }
    // Siblings visited next must not inherit this object's clip.
    clipped_ = outerClipped;
    clip_ = outerClip;
    return end;
}

}  // namespace kite::engine::gles3

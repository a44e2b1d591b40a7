// Draws a scene's UI: every active object with a UiRect, in drawing order (roots in creation order, each followed
// by its children in order), as its object's transform places, turns and scales it.
//
// On each object, in this order: its Image (the picture stretched over the rectangle and tinted by the image's
// colour; a plain rectangle of that colour when there is no picture); the standard look of a Scrollbar (its
// handle, and a faint track when the object has no Image), a Toggle (a check box at its left end, ticked when on)
// or a Joystick (a rim and a knob that follows the stick, dimmed while disabled); then its Text, wrapped to the
// rectangle, aligned across it and centred from top to bottom. Below an object with a UiClip everything is cut to
// that object's upright screen rectangle (and to every clipping rectangle above it). Rectangles wholly off the screen
// are skipped, so panels hidden far to the left cost nothing.
//
// Which objects carry UI, and their components, are looked up once for each version of the scene's structure; their
// active flags, places and the components' values are read every frame.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/screen.h"
#include "engine/render/gles3/picture_cache.h"
#include "engine/render/gles3/quad_batch.h"
#include "engine/render/gles3/text_cache.h"
#include "engine/render/gles3/widget_art.h"

namespace kite::engine {
class GameObject;
class Image;
class Joystick;
class Scene;
class Scrollbar;
class Text;
class Toggle;
class Transform;
class UiRect;
}  // namespace kite::engine

namespace kite::engine::gles3 {

class UiPass final {
public:
    UiPass(QuadBatch& batch, TextCache& texts, PictureCache& pictures, const WidgetArt& art)
        : batch_(&batch), texts_(&texts), pictures_(&pictures), art_(&art) {}

    // Adds the scene's UI to the batch; the caller flushes it.
    void Add(const Scene& scene, const Screen& screen);

private:
    // An object in drawing order with what it draws; objects with no UI at or below them are left out.
    struct Element {
        const GameObject* object = nullptr;
        const UiRect* rect = nullptr;
        bool clips = false;
        const Image* image = nullptr;
        const Scrollbar* scrollbar = nullptr;
        const Toggle* toggle = nullptr;
        const Joystick* joystick = nullptr;
        const Text* text = nullptr;
        // The index just past the element's own and its children's.
        size_t end = 0;
    };

    void FindElements(const Scene& scene);
    // Adds the object's own and then its children's; false when it has no UI at or below it.
    bool AddElements(const GameObject& object);
    // Draws the element and those under it; returns the index past them.
    size_t Visit(size_t index);
    void AddRect(const Transform& transform, float x, float y, float width, float height, base::Color color,
                 const Texture* texture);

    QuadBatch* batch_ = nullptr;
    // The clip of the objects being visited, if any.
    bool clipped_ = false;
    PixelRect clip_;
    TextCache* texts_ = nullptr;
    PictureCache* pictures_ = nullptr;
    const WidgetArt* art_ = nullptr;
    Screen screen_;
    // The scene's UI as of this structure version.
    uint64_t foundVersion_ = 0;
    std::vector<Element> elements_;
};

}  // namespace kite::engine::gles3

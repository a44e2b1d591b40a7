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
#pragma once

#include "engine/core/screen.h"
#include "engine/render/gles3/picture_cache.h"
#include "engine/render/gles3/quad_batch.h"
#include "engine/render/gles3/text_cache.h"
#include "engine/render/gles3/widget_art.h"

namespace kite::engine {
class GameObject;
class Scene;
class Transform;
}  // namespace kite::engine

namespace kite::engine::gles3 {

class UiPass final {
public:
    UiPass(QuadBatch& batch, TextCache& texts, PictureCache& pictures, const WidgetArt& art)
        : batch_(&batch), texts_(&texts), pictures_(&pictures), art_(&art) {}

    // Adds the scene's UI to the batch; the caller flushes it.
    void Add(const Scene& scene, const Screen& screen);

private:
    void Visit(const GameObject& object);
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
};

}  // namespace kite::engine::gles3

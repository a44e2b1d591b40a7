/*
 * Paints the four widget canvases and uploads each as a texture, so construction needs a current
 * GL context.
 */
#include "engine/render/gles3/widget_art.h"

#include "content/art/widget_art.h"

namespace kite::engine::gles3 {

WidgetArt::WidgetArt()
    : disc_(Texture::FromCanvas(content::PaintWidgetDisc())),
      ring_(Texture::FromCanvas(content::PaintWidgetRing())),
      box_(Texture::FromCanvas(content::PaintWidgetBox())),
      tick_(Texture::FromCanvas(content::PaintWidgetTick())) {}

}  // namespace kite::engine::gles3

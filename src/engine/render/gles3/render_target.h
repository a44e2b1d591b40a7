// A picture the renderer can draw into instead of the window: a colour texture and a depth buffer of a fixed
// size. Screenshots read it back; a window of another size shows it scaled to fit.
#pragma once

#include <memory>

#include "base/color.h"
#include "base/log.h"
#include "engine/render/gles3/gl.h"
#include "engine/render/gles3/pixel_rect.h"
#include "engine/resources/picture.h"

namespace kite::engine::gles3 {

class RenderTarget final {
public:
    // Nullptr with a log line when the size is not positive, is more than the GPU takes, or GL refuses it.
    static std::unique_ptr<RenderTarget> Create(int width, int height, base::Log& log);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Later drawing goes into this target.
    void Bind() const;
    // Binds it, draws over all of it and clears it to the colour, depth included.
    void BindAndClear(base::Color color) const;
    // Later drawing goes to the window.
    static void BindWindow();

    // Clears the window's framebuffer to black and copies this target into the rectangle, scaled smoothly.
    void PresentToWindow(int windowWidth, int windowHeight, const PixelRect& into) const;
    // The target's pixels as a picture (straight alpha, rows from the top).
    Picture ReadPixels() const;

private:
    RenderTarget() = default;

    int width_ = 0;
    int height_ = 0;
    GLuint framebuffer_ = 0;
    GLuint color_ = 0;
    GLuint depth_ = 0;
};

// Reads the bound framebuffer's pixels in the rectangle as a picture (straight alpha, rows from the top).
Picture ReadFramebuffer(const PixelRect& rect);

}  // namespace kite::engine::gles3

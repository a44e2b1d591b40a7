/*
 * Owns an offscreen framebuffer, a colour texture with a depth renderbuffer, and gets its contents
 * out again. After Create, drawing follows Bind or BindAndClear; the result is then either scaled
 * into the window or read back as a picture. Framebuffer 0 stands for the window throughout. The
 * calls work on the current GL context, the destructor included, and several leave bindings or
 * state changed for the caller.
 */
#include "engine/render/gles3/render_target.h"

#include <algorithm>
#include <string>
#include <vector>

namespace kite::engine::gles3 {

std::unique_ptr<RenderTarget> RenderTarget::Create(int width, int height, base::Log& log) {
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    // Checked before any GL object is made, so a refusal here leaves nothing to free.
    if (width <= 0 || height <= 0 || width > maxSize || height > maxSize) {
        log.Write("A picture of " + size + " pixels cannot be drawn here; the GPU takes up to " +
                  std::to_string(maxSize) + " pixels a side");
        return nullptr;
    }
    // The ids are stored in the target as they are made, so the early return below frees them
    // through the destructor.
    std::unique_ptr<RenderTarget> target(new RenderTarget());
    target->width_ = width;
    target->height_ = height;
    glGenTextures(1, &target->color_);
    glBindTexture(GL_TEXTURE_2D, target->color_);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, width, height);
    // The texture has a single level, so it gets a filter that does not use mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenRenderbuffers(1, &target->depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, target->depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glGenFramebuffers(1, &target->framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, target->framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target->color_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target->depth_);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // Create ends with the window's framebuffer bound, on success and failure alike, whatever was
    // bound before.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        log.Write("GL cannot draw into a picture of " + size + " pixels (framebuffer status " + std::to_string(status) +
                  ")");
        return nullptr;
    }
    return target;
}

RenderTarget::~RenderTarget() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteRenderbuffers(1, &depth_);
    glDeleteTextures(1, &color_);
}

void RenderTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

void RenderTarget::BindAndClear(base::Color color) const {
    Bind();
    glViewport(0, 0, width_, height_);
    // glClear obeys the scissor and the depth mask, so either one left over from earlier drawing
    // would keep part of the target uncleared.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(color.r, color.g, color.b, color.a);
    glClearDepthf(1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void RenderTarget::BindWindow() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void RenderTarget::PresentToWindow(int windowWidth, int windowHeight, const PixelRect& into) const {
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glViewport(0, 0, windowWidth, windowHeight);
    // The scissor would limit both the clear and the blit. The clear covers the whole window, so
    // whatever lies outside the rectangle stays black.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    // The far corner is given as a position, not a size: a rectangle at x 100 and 800 wide ends at
    // 900.
    glBlitFramebuffer(0, 0, width_, height_, into.x, into.y, into.x + into.width, into.y + into.height,
                      GL_COLOR_BUFFER_BIT, GL_LINEAR);
    // Puts both the read and the draw binding back on the window, which the calls above had set
    // apart.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

Picture RenderTarget::ReadPixels() const {
    GLint bound = 0;
    // Remembers the draw framebuffer so that reading back in the middle of a frame does not
    // redirect later drawing.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    Bind();
    Picture picture = ReadFramebuffer({0, 0, width_, height_});
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
    return picture;
}

Picture ReadFramebuffer(const PixelRect& rect) {
    Picture picture;
    // A negative size becomes zero and yields an empty picture; the read below is then skipped.
    picture.width = std::max(rect.width, 0);
    picture.height = std::max(rect.height, 0);
    const size_t rowBytes = static_cast<size_t>(picture.width) * 4;
    std::vector<uint8_t> bottomUp(rowBytes * static_cast<size_t>(picture.height));
    // Rows must follow one another without padding, as rowBytes assumes. The setting stays in
    // force afterwards.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    if (!bottomUp.empty()) {
        glReadPixels(rect.x, rect.y, rect.width, rect.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    }
    picture.rgba.resize(bottomUp.size());
    for (int row = 0; row < picture.height; ++row) {
        // GL delivers the bottom row first, so the rows are flipped: with height 3, output row 0
        // comes from row 2.
        const uint8_t* from = bottomUp.data() + static_cast<size_t>(picture.height - 1 - row) * rowBytes;
        uint8_t* to = picture.rgba.data() + static_cast<size_t>(row) * rowBytes;
        for (size_t i = 0; i < rowBytes; i += 4) {
            // What was drawn is premultiplied; a picture keeps straight alpha.
            const uint8_t alpha = from[i + 3];
            // Divides alpha back out with rounding: 64 at alpha 128 gives (16320 + 64) / 128 =
            // 128. Alpha 0 has no colour to recover, and the min caps a colour brighter than its
            // alpha allows.
            for (size_t c = 0; c < 3; ++c) {
                to[i + c] = alpha == 0
                                ? uint8_t{0}
                                : static_cast<uint8_t>(std::min(255u, (from[i + c] * 255u + alpha / 2u) / alpha));
            }
            to[i + 3] = alpha;
        }
    }
    return picture;
}

}  // namespace kite::engine::gles3

// A 2D texture holding premultiplied RGBA, sampled linearly and clamped at the edges. Row 0 of every source is
// the picture's top row, so texture coordinate v = 0 is the top.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "base/log.h"
#include "content/art/canvas.h"
#include "engine/render/gles3/gl.h"
#include "engine/resources/picture.h"

namespace kite::engine::gles3 {

class Texture final {
public:
    // From premultiplied RGBA rows of exactly width × height pixels.
    static std::unique_ptr<Texture> FromPremultiplied(int width, int height, const uint8_t* rgba);
    // From a picture's straight RGBA. A picture whose size does not match its pixels gives nullptr with a log
    // line; one larger than the GPU takes is shrunk to fit, with a log line.
    static std::unique_ptr<Texture> FromPicture(const Picture& picture, base::Log& log);
    // From a painted canvas, its premultiplied pixels exactly as painted.
    static std::unique_ptr<Texture> FromCanvas(const content::Canvas& canvas);
    // One white pixel: what an image without a picture is drawn with.
    static std::unique_ptr<Texture> White();

    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    GLuint Id() const { return id_; }
    void Bind(int unit) const;

    // The largest width or height the GPU takes.
    static int MaxSize();

private:
    Texture(GLuint id, int width, int height) : id_(id), width_(width), height_(height) {}

    GLuint id_ = 0;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace kite::engine::gles3

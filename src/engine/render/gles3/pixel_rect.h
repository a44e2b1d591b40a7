// A rectangle of framebuffer pixels, origin bottom-left.
#pragma once

namespace kite::engine::gles3 {

struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

}  // namespace kite::engine::gles3

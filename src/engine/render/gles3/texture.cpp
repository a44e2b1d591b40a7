/*
 * Turns pixels into immutable-size GL textures. The factories all end in FromPremultiplied, which
 * creates, fills and configures the texture object; FromPicture first checks the pixel count,
 * picks a whole-number shrink step and premultiplies, while canvases arrive premultiplied already.
 * A Texture owns its GL name from construction to destruction, so a GL context must be current for
 * both.
 */
#include "engine/render/gles3/texture.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/assert.h"

namespace kite::engine::gles3 {

namespace {

// Rounds to the nearest value in integers: channel 200 at alpha 128 gives (25600 + 127) / 255 =
// 100. Alpha 255 returns the channel unchanged and alpha 0 gives 0.
uint8_t Premultiply(uint8_t channel, uint8_t alpha) {
    return static_cast<uint8_t>((static_cast<unsigned>(channel) * alpha + 127u) / 255u);
}

// Straight RGBA to premultiplied, taking every step-th pixel of the source so the result fits the GPU.
std::vector<uint8_t> PremultipliedCopy(const Picture& picture, int step, int width, int height) {
    std::vector<uint8_t> out(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The output size is the source size divided by step and rounded up, so x * step stays
            // inside the row: 5 pixels at step 2 give 3, read from columns 0, 2 and 4.
            const size_t from =
                (static_cast<size_t>(y * step) * static_cast<size_t>(picture.width) + static_cast<size_t>(x * step)) *
                4;
            const size_t to = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
            const uint8_t alpha = picture.rgba[from + 3];
            out[to + 0] = Premultiply(picture.rgba[from + 0], alpha);
            out[to + 1] = Premultiply(picture.rgba[from + 1], alpha);
            out[to + 2] = Premultiply(picture.rgba[from + 2], alpha);
            out[to + 3] = alpha;
        }
    }
    return out;
}

}  // namespace

int Texture::MaxSize() {
    GLint size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    // A failed query leaves size at 0; 2048 is the least that OpenGL ES 3.0 guarantees.
    return size > 0 ? size : 2048;
}

std::unique_ptr<Texture> Texture::FromPremultiplied(int width, int height, const uint8_t* rgba) {
    KITE_ASSERT(width > 0 && height > 0 && rgba != nullptr);
    GLuint id = 0;
    glGenTextures(1, &id);
    // Uses whichever texture unit is active and leaves it with no texture bound, so a texture made
    // between Bind and a draw takes that unit's binding away.
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // GL's default minifying filter expects mipmaps; with the single level uploaded here the
    // texture would be incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    return std::unique_ptr<Texture>(new Texture(id, width, height));
}

std::unique_ptr<Texture> Texture::FromPicture(const Picture& picture, base::Log& log) {
    // Sizes of zero or less become 0 before the cast, which would turn a negative into a huge
    // count.
    const size_t expected = picture.width > 0 && picture.height > 0
                                ? static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) * 4
                                : 0;
    if (expected == 0 || picture.rgba.size() != expected) {
        log.Write("Picture \"" + picture.name + "\" is " + std::to_string(picture.width) + "x" +
                  std::to_string(picture.height) + " with " + std::to_string(picture.rgba.size()) +
                  " bytes of pixels; it is drawn as a plain rectangle");
        return nullptr;
    }
    const int maxSize = MaxSize();
    int step = 1;
    // Finds the smallest step that fits both sides, shared so the proportions hold: 5000x3000 on a
    // 2048 limit fails at step 2 (2500) and gives 1667x1000 at step 3.
    while ((picture.width + step - 1) / step > maxSize || (picture.height + step - 1) / step > maxSize) {
        ++step;
    }
    const int width = (picture.width + step - 1) / step;
    const int height = (picture.height + step - 1) / step;
    if (step > 1) {
        log.Write("Picture \"" + picture.name + "\" is larger than the GPU's " + std::to_string(maxSize) +
                  " pixels; it is shown at " + std::to_string(width) + "x" + std::to_string(height));
    }
    const std::vector<uint8_t> pixels = PremultipliedCopy(picture, step, width, height);
    return FromPremultiplied(width, height, pixels.data());
}

std::unique_ptr<Texture> Texture::FromCanvas(const content::Canvas& canvas) {
    const std::vector<uint8_t> rgba = canvas.PremultipliedRgba();
    return FromPremultiplied(canvas.Width(), canvas.Height(), rgba.data());
}

std::unique_ptr<Texture> Texture::White() {
    const uint8_t white[4] = {255, 255, 255, 255};
    return FromPremultiplied(1, 1, white);
}

Texture::~Texture() {
    glDeleteTextures(1, &id_);
}

// The unit stays active afterwards, so later texture calls act on it.
void Texture::Bind(int unit) const {
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    glBindTexture(GL_TEXTURE_2D, id_);
}

}  // namespace kite::engine::gles3

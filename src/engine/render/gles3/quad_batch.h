// Textured rectangles in screen pixels (origin bottom-left, y up), drawn in the order they were added; runs of
// rectangles with the same texture share one draw call.
#pragma once

#include <array>
#include <vector>

#include "base/color.h"
#include "base/vector2.h"
#include "engine/render/gles3/mesh.h"
#include "engine/render/gles3/mesh_data.h"
#include "engine/render/gles3/pipeline.h"
#include "engine/render/gles3/pixel_rect.h"

namespace kite::engine::gles3 {

struct Quad {
    // Bottom left, bottom right, top right, top left, as the rectangle stands on the screen.
    std::array<base::Vector2, 4> corners;
    // The picture's part shown, as texture coordinates of its top-left and bottom-right corners.
    base::Vector2 uvTopLeft{0.0f, 0.0f};
    base::Vector2 uvBottomRight{1.0f, 1.0f};
    // Straight alpha; multiplies the texture.
    base::Color color = base::Color::White();
    // None draws the colour alone.
    const Texture* texture = nullptr;
    // When clipped, only the part inside the clip rectangle is drawn.
    bool clipped = false;
    PixelRect clip;

    // An upright rectangle from its bottom-left corner and size.
    static Quad Upright(float x, float y, float width, float height);
    // Whether any of it can lie on a screen of this size.
    bool Touches(int screenWidth, int screenHeight) const;
};

class QuadBatch final {
public:
    explicit QuadBatch(Pipeline& pipeline) : pipeline_(&pipeline) {}

    // Fully transparent rectangles are dropped.
    void Add(const Quad& quad);
    size_t Size() const { return quads_.size(); }
    // Draws everything added onto a screen of this size, then empties the batch.
    void Flush(int screenWidth, int screenHeight);

private:
    Pipeline* pipeline_ = nullptr;
    std::vector<Quad> quads_;
    MeshData data_;
    Mesh mesh_{MeshUsage::Dynamic};
};

}  // namespace kite::engine::gles3

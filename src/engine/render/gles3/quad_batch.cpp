/*
 * Gathers screen rectangles and draws them in the order they were added. Flush turns the whole
 * list into one mesh, four vertices and six indices a quad, and uploads it once. It then walks the
 * list again and issues one draw call for each run of neighbours that share texture and clip.
 * Because a quad's indices start at its position times six, a run maps straight to an index range.
 */
#include "engine/render/gles3/quad_batch.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "engine/render/gles3/camera.h"
#include "engine/render/gles3/gl.h"

namespace kite::engine::gles3 {

namespace {

// Two unclipped quads match whatever their clip fields hold, since those are not used then.
bool SameClip(const Quad& a, const Quad& b) {
    if (a.clipped != b.clipped) {
        return false;
    }
    return !a.clipped || (a.clip.x == b.clip.x && a.clip.y == b.clip.y && a.clip.width == b.clip.width &&
                          a.clip.height == b.clip.height);
}

}  // namespace

Quad Quad::Upright(float x, float y, float width, float height) {
    Quad quad;
    quad.corners = {base::Vector2{x, y}, base::Vector2{x + width, y}, base::Vector2{x + width, y + height},
                    base::Vector2{x, y + height}};
    return quad;
}

// Tests the box around the four corners, so a slanted quad may count as touching when only its box
// reaches the screen. Lying exactly on an edge counts too.
bool Quad::Touches(int screenWidth, int screenHeight) const {
    float minX = corners[0].x;
    float maxX = corners[0].x;
    float minY = corners[0].y;
    float maxY = corners[0].y;
    for (const base::Vector2& corner : corners) {
        minX = std::min(minX, corner.x);
        maxX = std::max(maxX, corner.x);
        minY = std::min(minY, corner.y);
        maxY = std::max(maxY, corner.y);
    }
    // Written so that a NaN corner counts as off the screen.
    return maxX >= 0.0f && minX <= static_cast<float>(screenWidth) && maxY >= 0.0f &&
           minY <= static_cast<float>(screenHeight);
}

void QuadBatch::Add(const Quad& quad) {
    // The negated comparison also drops a NaN alpha, which "<= 0" would let through.
    if (!(quad.color.a > 0.0f)) {
        return;
    }
    quads_.push_back(quad);
}

void QuadBatch::Flush(int screenWidth, int screenHeight) {
    if (quads_.empty()) {
        return;
    }
    data_.vertices.clear();
    data_.indices.clear();
    for (const Quad& quad : quads_) {
        const float alpha = std::clamp(quad.color.a, 0.0f, 1.0f);
        // Colours are premultiplied to suit the blend mode set below: red 0.8 at alpha 0.5 is
        // stored as 0.4.
        const base::Color color{quad.color.r * alpha, quad.color.g * alpha, quad.color.b * alpha, alpha};
        // Listed in the order of the corners, from bottom left anticlockwise. The bottom corners
        // take the v of uvBottomRight, so with the default range the bottom left gets (0, 1).
        const base::Vector2 uvs[4] = {{quad.uvTopLeft.x, quad.uvBottomRight.y},
                                      {quad.uvBottomRight.x, quad.uvBottomRight.y},
                                      {quad.uvBottomRight.x, quad.uvTopLeft.y},
                                      {quad.uvTopLeft.x, quad.uvTopLeft.y}};
        const auto base = static_cast<uint32_t>(data_.vertices.size());
        for (size_t i = 0; i < 4; ++i) {
            data_.vertices.push_back(
                Vertex{{quad.corners[i].x, quad.corners[i].y, 0.0f}, {0.0f, 0.0f, 1.0f}, uvs[i], color});
        }
        // Two triangles share the diagonal from corner 0 to corner 2; the second quad, with base
        // 4, gets 4, 5, 6 and 4, 6, 7.
        for (const uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u}) {
            data_.indices.push_back(base + corner);
        }
    }
    mesh_.Upload(data_);

    const glm::mat4 projection = Camera::UiProjection(screenWidth, screenHeight);
    const glm::mat4 identity(1.0f);
    Material material;
    material.blend = BlendMode::Premultiplied;
    // Without a depth test the drawing order alone decides what covers what.
    material.depthTest = false;
    size_t runStart = 0;
    // Runs one step past the end to close the last run; the size is tested first so that quads_[i]
    // is not read there. Textures A, A, B give draws of 12 indices from 0 and 6 from 12.
    for (size_t i = 1; i <= quads_.size(); ++i) {
        if (i == quads_.size() || quads_[i].texture != quads_[runStart].texture ||
            !SameClip(quads_[i], quads_[runStart])) {
            const Quad& first = quads_[runStart];
            material.texture = first.texture;
            if (first.clipped) {
                glEnable(GL_SCISSOR_TEST);
                // GL rejects a negative scissor size, so it becomes zero, which draws nothing.
                glScissor(first.clip.x, first.clip.y, std::max(first.clip.width, 0), std::max(first.clip.height, 0));
            } else {
                glDisable(GL_SCISSOR_TEST);
            }
            pipeline_->Draw(mesh_, material, identity, projection, static_cast<int>(runStart * 6),
                            static_cast<int>((i - runStart) * 6));
            runStart = i;
        }
    }
    // A scissor left on would also cut later clears and draws.
    glDisable(GL_SCISSOR_TEST);
    pipeline_->MutableStats().uiQuads += static_cast<int>(quads_.size());
    quads_.clear();
}

}  // namespace kite::engine::gles3

// The developer's overlay in the top-left corner: frame time, draw calls, triangles and UI rectangles of the
// frame before. Its text is repainted four times a second, so it barely costs what it measures.
#pragma once

#include <memory>
#include <string>

#include "base/log.h"
#include "content/art/text_painter.h"
#include "engine/core/screen.h"
#include "engine/render/gles3/quad_batch.h"
#include "engine/render/gles3/render_stats.h"
#include "engine/render/gles3/texture.h"

namespace kite::engine::gles3 {

class DebugOverlay final {
public:
    explicit DebugOverlay(const content::TextPainter& painter) : painter_(&painter) {}

    // One frame's time as the platform measured it; frames of no positive length are ignored.
    void NoteFrameTime(float seconds);
    // Adds the overlay to the batch, showing the stats of the frame before.
    void Add(QuadBatch& batch, const RenderStats& lastFrame, const Screen& screen);
    // The text as it stands, for tests.
    const std::string& Text() const { return text_; }

private:
    void Update(const RenderStats& lastFrame, const Screen& screen);

    const content::TextPainter* painter_ = nullptr;
    double windowSeconds_ = 0.0;
    int windowFrames_ = 0;
    float shownFrameMs_ = 0.0f;
    bool measured_ = false;
    // Frames drawn since the text was last painted; the text is painted at once when first shown.
    int framesSinceUpdate_ = 0;
    bool needsUpdate_ = true;
    std::string text_;
    std::unique_ptr<Texture> texture_;
};

}  // namespace kite::engine::gles3

/*
 * Averages frame times over windows of at least a quarter of a second and shows the result, with
 * the counts of the frame before, as text on a dark panel. NoteFrameTime only gathers numbers and
 * raises needsUpdate_; Add repaints the text through Update when that is due, then queues the
 * panel and the text over it. The text quad points at texture_, which the next repaint replaces,
 * so the batch has to be flushed before Add runs again.
 */
#include "engine/render/gles3/debug_overlay.h"

#include <cmath>
#include <cstdio>

namespace kite::engine::gles3 {

namespace {

constexpr double updateSeconds = 0.25;
// Without frame times (a screenshot, a test) the text still follows the counts every few frames.
constexpr int updateFrames = 15;
constexpr float margin = 8.0f;
constexpr float padding = 6.0f;
constexpr float fontSize = 15.0f;

}  // namespace

void DebugOverlay::NoteFrameTime(float seconds) {
    // The negated comparison also turns away NaN, which fails every comparison; isfinite then
    // catches infinity.
    if (!(seconds > 0.0f) || !std::isfinite(seconds)) {
        return;
    }
    windowSeconds_ += static_cast<double>(seconds);
    ++windowFrames_;
    if (windowSeconds_ >= updateSeconds) {
        // The mean over the window, not the last frame: at 0.02 s a frame the window closes on the
        // 13th frame with 0.26 s, which shows 20 ms and 50 fps.
        shownFrameMs_ = static_cast<float>(windowSeconds_ * 1000.0 / windowFrames_);
        measured_ = true;
        windowSeconds_ = 0.0;
        windowFrames_ = 0;
        needsUpdate_ = true;
    }
}

void DebugOverlay::Update(const RenderStats& lastFrame, const Screen& screen) {
    char timing[64];
    if (measured_) {
        std::snprintf(timing, sizeof(timing), "%.2f ms  %.0f fps", static_cast<double>(shownFrameMs_),
                      shownFrameMs_ > 0.0f ? 1000.0 / static_cast<double>(shownFrameMs_) : 0.0);
    } else {
        std::snprintf(timing, sizeof(timing), "frame time not measured");
    }
    char counts[160];
    std::snprintf(counts, sizeof(counts), "%d draw calls\n%lld triangles\n%d UI rectangles\n%d x %d",
                  lastFrame.drawCalls, static_cast<long long>(lastFrame.triangles), lastFrame.uiQuads, screen.width,
                  screen.height);
    text_ = std::string(timing) + "\n" + counts;
    const content::TextStyle style{fontSize, false, content::TextAlign::Left};
    const content::TextSize size = painter_->Measure(text_, style);
    texture_ = Texture::FromCanvas(painter_->Paint(text_, style, size.width + 2, size.height + 2));
    framesSinceUpdate_ = 0;
    needsUpdate_ = false;
}

void DebugOverlay::Add(QuadBatch& batch, const RenderStats& lastFrame, const Screen& screen) {
    // Once a frame time has been measured, only NoteFrameTime asks for a repaint; the frame count
    // matters only before that.
    if (needsUpdate_ || texture_ == nullptr || (!measured_ && framesSinceUpdate_ >= updateFrames)) {
        Update(lastFrame, screen);
    }
    ++framesSinceUpdate_;
    if (texture_ == nullptr) {
        return;
    }
    const auto width = static_cast<float>(texture_->Width());
    const auto height = static_cast<float>(texture_->Height());
    const float top = static_cast<float>(screen.height) - margin;
    // With y up, a quad starts at its bottom edge: on a screen 720 high, a text 80 high puts the
    // panel at 620 and the text at 626.
    Quad panel = Quad::Upright(margin, top - height - 2.0f * padding, width + 2.0f * padding, height + 2.0f * padding);
    panel.color = base::Color{0.0f, 0.0f, 0.0f, 0.6f};
    batch.Add(panel);
    Quad text = Quad::Upright(margin + padding, top - padding - height, width, height);
    text.color = base::Color{0.85f, 1.0f, 0.85f, 1.0f};
    text.texture = texture_.get();
    batch.Add(text);
}

}  // namespace kite::engine::gles3

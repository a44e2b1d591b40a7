// Painted labels kept as textures between frames: a label is painted again only when its text, style or size
// changes. Colour is not part of a label's picture (it is painted white and tinted), so a colour change is free.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "base/log.h"
#include "content/art/text_painter.h"
#include "engine/render/gles3/texture.h"

namespace kite::engine::gles3 {

struct TextCacheDef {
    // A label not drawn for this many frames gives its texture back.
    int keepFrames = 120;
};

class TextCache final {
public:
    TextCache(const content::TextPainter& painter, const TextCacheDef& def = {});

    // The texture of the text painted into width × height pixels; nullptr for empty text.
    const Texture* Get(const std::string& text, const content::TextStyle& style, int width, int height);
    // Ends a frame: forgets labels that have not been drawn for a while.
    void EndFrame();
    // Labels painted since the cache was made; tells a test or the overlay how often text is repainted.
    int64_t PaintCount() const { return paintCount_; }

private:
    using Key = std::tuple<std::string, float, bool, int, int, int>;
    struct Entry {
        std::unique_ptr<Texture> texture;
        int64_t lastUsedFrame = 0;
    };

    const content::TextPainter* painter_ = nullptr;
    TextCacheDef def_;
    std::map<Key, Entry> entries_;
    int64_t frame_ = 0;
    int64_t paintCount_ = 0;
};

}  // namespace kite::engine::gles3

/*
 * Keeps painted text as textures keyed by all that shapes the picture. Get paints on a miss and
 * stamps the entry with the current frame; EndFrame, called once a frame, drops stale ones.
 */
#include "engine/render/gles3/text_cache.h"

#include <algorithm>
#include <cmath>

namespace kite::engine::gles3 {

TextCache::TextCache(const content::TextPainter& painter, const TextCacheDef& def) : painter_(&painter), def_(def) {}

const Texture* TextCache::Get(const std::string& text, const content::TextStyle& style, int width, int height) {
    if (text.empty()) {
        return nullptr;
    }
    const int maxSize = Texture::MaxSize();
    // Clamped before the key is made, so sizes beyond the limit share one entry.
    width = std::clamp(width, 1, maxSize);
    height = std::clamp(height, 1, maxSize);
    // NaN would break the map's ordering; the painter still sees the bad size and says so.
    const float keySize = std::isnan(style.fontSize) ? -1.0f : style.fontSize;
    Key key{text, keySize, style.bold, static_cast<int>(style.align), width, height};
    auto found = entries_.find(key);
    if (found == entries_.end()) {
        const content::Canvas painted = painter_->Paint(text, style, width, height);
        ++paintCount_;
        found = entries_.emplace(std::move(key), Entry{Texture::FromCanvas(painted), frame_}).first;
    }
    found->second.lastUsedFrame = frame_;
    // The cache keeps ownership; the pointer lasts until EndFrame drops the entry.
    return found->second.texture.get();
}

void TextCache::EndFrame() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // With keepFrames 120, a label last used in frame 5 goes at the end of frame 125.
        if (frame_ - it->second.lastUsedFrame >= def_.keepFrames) {
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    ++frame_;
}

}  // namespace kite::engine::gles3

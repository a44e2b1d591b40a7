#include "engine/resources/painted_resources.h"

#include <memory>
#include <utility>

#include "base/assert.h"
#include "base/log.h"

namespace kite::engine {

PaintedResources::PaintedResources(base::Log& log, size_t budgetBytes) : log_(&log), budgetBytes_(budgetBytes) {}

void PaintedResources::Add(std::string path, Painter painter) {
    KITE_ASSERT(!path.empty() && painter != nullptr);
    const bool added = entries_.emplace(std::move(path), Entry{std::move(painter), nullptr, 0}).second;
    KITE_ASSERT(added);
    (void)added;
}

bool PaintedResources::Knows(std::string_view path) const {
    return entries_.find(path) != entries_.end();
}

std::vector<std::string> PaintedResources::Paths() const {
    std::vector<std::string> paths;
    paths.reserve(entries_.size());
    for (const auto& [path, entry] : entries_) {
        paths.push_back(path);
    }
    return paths;
}

PictureRef PaintedResources::LoadImage(std::string_view path) {
    const auto found = entries_.find(path);
    if (found == entries_.end()) {
        log_->Write("resources: no picture at \"" + std::string(path) + "\"");
        return nullptr;
    }
    Entry& entry = found->second;
    if (entry.picture == nullptr) {
        auto picture = std::make_shared<Picture>(entry.painter());
        KITE_ASSERT(picture->width > 0 && picture->height > 0);
        KITE_ASSERT(picture->rgba.size() ==
                    static_cast<size_t>(picture->width) * static_cast<size_t>(picture->height) * 4u);
        picture->name = found->first;
        cachedBytes_ += picture->rgba.size();
        entry.picture = std::move(picture);
    }
    entry.lastUse = ++loads_;
    PictureRef picture = entry.picture;
    Trim();
    return picture;
}

void PaintedResources::Trim() {
    while (cachedBytes_ > budgetBytes_) {
        Entry* oldest = nullptr;
        for (auto& [path, entry] : entries_) {
            // The picture being handed out is held by its caller's copy too, so it always stays.
            if (entry.picture != nullptr && entry.picture.use_count() == 1 &&
                (oldest == nullptr || entry.lastUse < oldest->lastUse)) {
                oldest = &entry;
            }
        }
        if (oldest == nullptr) {
            return;
        }
        cachedBytes_ -= oldest->picture->rgba.size();
        oldest->picture = nullptr;
    }
}

}  // namespace kite::engine

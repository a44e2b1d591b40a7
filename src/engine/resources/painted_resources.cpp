#include "engine/resources/painted_resources.h"

#include <memory>
#include <utility>

#include "base/assert.h"
#include "base/log.h"

namespace kite::engine {

PaintedResources::PaintedResources(base::Log& log) : log_(&log) {}

void PaintedResources::Add(std::string path, Painter painter) {
    KITE_ASSERT(!path.empty() && painter != nullptr);
    const bool added = entries_.emplace(std::move(path), Entry{std::move(painter), nullptr}).second;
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
        entry.picture = std::move(picture);
    }
    return entry.picture;
}

}  // namespace kite::engine

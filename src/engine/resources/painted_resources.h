// Pictures painted on first use: a table from resource path to the function that paints it, with a cache of
// bounded size. A course map is tens of megabytes, so the cache lets go of the pictures used longest ago once it
// holds more than its budget, but never of one still held elsewhere (a scene showing it): that one would only be
// painted twice.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/resources.h"

namespace kite::base {
class Log;
}

namespace kite::engine {

class PaintedResources final : public Resources {
public:
    // Paints the picture for one path, on its first load and again after the cache let go of it. It must give a
    // picture with a size and width × height × 4 bytes.
    using Painter = std::function<Picture()>;

    // Room for several whole-screen pictures and the largest course maps but one or two.
    static constexpr size_t defaultBudgetBytes = size_t{96} << 20;

    explicit PaintedResources(base::Log& log, size_t budgetBytes = defaultBudgetBytes);

    // One line per path; a path may be added once.
    void Add(std::string path, Painter painter);
    bool Knows(std::string_view path) const;
    // Every path in the table, in sorted order.
    std::vector<std::string> Paths() const;

    // Paints the path's picture the first time and hands out that same picture after. An unknown path gives
    // nullptr and one log line per call.
    PictureRef LoadImage(std::string_view path) override;

    // The bytes of picture data the cache holds now.
    size_t CachedBytes() const { return cachedBytes_; }

private:
    struct Entry {
        Painter painter;
        PictureRef picture;
        // When the picture was last handed out, in loads since the start.
        uint64_t lastUse = 0;
    };

    // Lets go of the least recently used pictures nobody else holds until the cache is within its budget.
    void Trim();

    base::Log* log_ = nullptr;
    size_t budgetBytes_ = defaultBudgetBytes;
    size_t cachedBytes_ = 0;
    uint64_t loads_ = 0;
    std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace kite::engine

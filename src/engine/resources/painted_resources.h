// Pictures painted on first use: a table from resource path to the function that paints it, with a cache.
#pragma once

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
    // Paints the picture for one path; called at most once per path, on the first load. It must give a picture
    // with a size and width × height × 4 bytes.
    using Painter = std::function<Picture()>;

    explicit PaintedResources(base::Log& log);

    // One line per path; a path may be added once.
    void Add(std::string path, Painter painter);
    bool Knows(std::string_view path) const;
    // Every path in the table, in sorted order.
    std::vector<std::string> Paths() const;

    // Paints the path's picture the first time and hands out that same picture after. An unknown path gives
    // nullptr and one log line per call.
    PictureRef LoadImage(std::string_view path) override;

private:
    struct Entry {
        Painter painter;
        PictureRef picture;
    };

    base::Log* log_ = nullptr;
    std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace kite::engine

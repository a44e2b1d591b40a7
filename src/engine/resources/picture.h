// A picture in memory: straight RGBA, 8 bits a channel, rows from the top.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kite::engine {

struct Picture {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

using PictureRef = std::shared_ptr<const Picture>;

}  // namespace kite::engine

// Pictures the run screen swaps by resource path: the course map and the control-description symbols.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kite::base {
class Log;
}

namespace kite::engine {
class Engine;
class Image;
}  // namespace kite::engine

namespace kite::game {

// "znaki/z" followed by the symbol number.
std::string SymbolPath(int32_t symbol);

// Gives the image the picture at the path. Without resources, or for a path they do not know, the image keeps
// its picture and the log gets a line; false then.
bool ShowPicture(engine::Engine& engine, engine::Image& image, std::string_view path);

}  // namespace kite::game

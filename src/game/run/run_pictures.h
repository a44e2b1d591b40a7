// Pictures the run screen swaps by resource path: the course map and the control-description symbols.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/time/routine.h"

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

// As ShowPicture, for a picture that may take a while to paint (a course map) and that the scene can do without
// meanwhile: one ready now is shown at once and the routine given back does nothing; otherwise the image keeps its
// picture until the routine, run by a behaviour of the image's scene, sees the picture painted and shows it. Where
// nothing will paint it (no resources, or a game nobody sees) the image keeps its picture.
engine::Routine ShowPictureWhenPainted(engine::Engine& engine, engine::Image& image, std::string path);

}  // namespace kite::game

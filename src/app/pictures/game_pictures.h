// The game's painted pictures by resource path: where the engine's resource table meets the content painters.
#pragma once

#include "content/art/raster.h"
#include "engine/resources/painted_resources.h"
#include "engine/resources/picture.h"

namespace kite::app {

// The size each kind of picture is painted at. The screens scale them; these are large enough to stay sharp at
// the sizes a phone shows them.
inline constexpr int symbolPictureSize = 256;
inline constexpr int courseTileWidth = 384;
inline constexpr int courseTileHeight = 192;
inline constexpr int compassPictureSize = 512;
inline constexpr int handPictureSize = 256;
inline constexpr int positionPictureSize = 64;
inline constexpr int iconPictureSize = 128;
inline constexpr int startButtonWidth = 384;
inline constexpr int startButtonHeight = 144;
inline constexpr int cardWidth = 320;
inline constexpr int cardHeight = 400;
inline constexpr int buttonWidth = 384;
inline constexpr int buttonHeight = 128;

// Moves a painted raster into an engine picture (the name is the resource table's to set).
engine::Picture ToPicture(content::Raster raster);

// Adds every picture the game paints: the description symbols "znaki/z0" … "znaki/z20", the course-button marks
// "Titile_level" and "Titile_level_d", and the run screen's and menus' own pictures (engine/resources/
// picture_paths.h).
void AddGamePictures(engine::PaintedResources& resources);

}  // namespace kite::app

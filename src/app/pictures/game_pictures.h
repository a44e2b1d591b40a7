// The game's painted pictures by resource path: where the engine's resource table meets the content painters.
#pragma once

#include <optional>

#include "content/art/raster.h"
#include "content/map/course_maps.h"
#include "content/map/course_overprint.h"
#include "engine/resources/painted_resources.h"
#include "engine/resources/picture.h"
#include "game/state/catalogue.h"
#include "game/world/game_content.h"

namespace kite::base {
class Log;
}

namespace kite::app {

// The size each kind of picture is painted at. The screens scale them; these are large enough to stay sharp at
// the sizes a phone shows them.
inline constexpr int symbolPictureSize = 256;
inline constexpr int courseTileWidth = 530;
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
inline constexpr int sliderTrackWidth = 512;
inline constexpr int sliderTrackHeight = 96;
inline constexpr int sliderKnobSize = 128;

// Moves a painted raster into an engine picture (the name is the resource table's to set).
engine::Picture ToPicture(content::Raster raster);

// Adds every picture the game paints: the description symbols "znaki/z0" … "znaki/z21", the course-button marks
// "Titile_level" and "Titile_level_d", the run screen's and menus' own pictures (game/state/picture_paths.h), and
// each course's map with its overprint under the course's map image name ("map", "map1" … "map4_5"). The course
// maps are painted by the content's course maps, from the worlds it keeps for the scenes, one painted map at a
// time; the content must outlive the resources. A course table's problems go to the log when one is given, a map's
// to the content's.
void AddGamePictures(engine::PaintedResources& resources, game::GameContent& gameContent, base::Log* log = nullptr);

// The overprint of a course table: the start (entry 0), the finish (entry 2) and the controls (entries 6 to the one
// before the last). An empty table has no course yet: nothing, and its map is drawn bare. A table too short to hold
// a start, a finish and the runner's place is drawn bare too, with a log line.
std::optional<content::CourseOverprint> CourseOverprintOf(const game::CourseTable& table, base::Log* log = nullptr);

// The course's map picture: its map's world with the course's overprint. Nothing when the world cannot be made.
std::optional<content::Raster> PaintCourseMap(content::CourseMaps& maps, const game::CourseRow& course,
                                              base::Log* log = nullptr);

}  // namespace kite::app

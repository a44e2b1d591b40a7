#include "app/pictures/game_pictures.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "content/art/buttons.h"
#include "content/art/compass_rose.h"
#include "content/art/course_marks.h"
#include "content/art/map_markers.h"
#include "content/art/run_icons.h"
#include "content/descriptions/symbol_painter.h"
#include "engine/resources/picture_paths.h"

namespace kite::app {

namespace {

namespace paths = engine::picture_paths;

struct PictureEntry {
    std::string_view path;
    content::Raster (*paint)();
};

// One line per picture. The course maps join this table as their painter arrives.
constexpr std::array<PictureEntry, 14> pictureTable{{
    {paths::lockedCourse, [] { return content::PaintLockedCourse(courseTileWidth, courseTileHeight); }},
    {paths::fastTime, [] { return content::PaintFastTimeMark(courseTileWidth, courseTileHeight); }},
    {paths::compass, [] { return content::PaintCompassRose(compassPictureSize); }},
    {paths::hand, [] { return content::PaintHandMarker(handPictureSize); }},
    {paths::position, [] { return content::PaintPositionMarker(positionPictureSize); }},
    {paths::pause, [] { return content::PaintRunIcon(content::RunIcon::pause, iconPictureSize); }},
    {paths::play, [] { return content::PaintRunIcon(content::RunIcon::play, iconPictureSize); }},
    {paths::reload, [] { return content::PaintRunIcon(content::RunIcon::reload, iconPictureSize); }},
    {paths::leave, [] { return content::PaintRunIcon(content::RunIcon::leave, iconPictureSize); }},
    {paths::soundOn, [] { return content::PaintRunIcon(content::RunIcon::soundOn, iconPictureSize); }},
    {paths::soundOff, [] { return content::PaintRunIcon(content::RunIcon::soundOff, iconPictureSize); }},
    {paths::start, [] { return content::PaintStartButton(startButtonWidth, startButtonHeight); }},
    {paths::card, [] { return content::PaintCardBackground(cardWidth, cardHeight); }},
    {paths::button, [] { return content::PaintButtonBackground(buttonWidth, buttonHeight); }},
}};

}  // namespace

engine::Picture ToPicture(content::Raster raster) {
    engine::Picture picture;
    picture.width = raster.width;
    picture.height = raster.height;
    picture.rgba = std::move(raster.rgba);
    return picture;
}

void AddGamePictures(engine::PaintedResources& resources) {
    for (int number = 0; number < content::symbolCount; ++number) {
        resources.Add(std::string(paths::symbolPrefix) + std::to_string(number),
                      [number] { return ToPicture(content::PaintSymbol(number, symbolPictureSize)); });
    }
    for (const PictureEntry& entry : pictureTable) {
        resources.Add(std::string(entry.path), [paint = entry.paint] { return ToPicture(paint()); });
    }
}

}  // namespace kite::app

/*
 * Registers a painter for each named picture of the game and holds the painting that combines
 * content with game state. AddGamePictures stores callbacks under the picture paths, and the
 * resources run them later, possibly on a worker thread. Map pictures go through the shared course
 * maps in the game content, so the callbacks hold its maps lock while painting. Where a map cannot
 * be made, blank paper takes its place. PaintCourseMap takes no lock itself, leaving that to its
 * caller.
 */
#include "app/pictures/game_pictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>

#include "base/log.h"
#include "content/art/buttons.h"
#include "content/art/compass_rose.h"
#include "content/art/course_marks.h"
#include "content/art/map_markers.h"
#include "content/art/run_icons.h"
#include "content/descriptions/symbol_painter.h"
#include "content/map/map_frame.h"
#include "game/state/picture_paths.h"
#include "game/state/skies.h"

namespace kite::app {

namespace {

namespace paths = game::picture_paths;

// Joins a resource path to a painter that needs no arguments. The plain function pointer suffices
// because the table's lambdas capture nothing, which also lets the table be constexpr.
struct PictureEntry {
    std::string_view path;
    content::Raster (*paint)();
};

// One line per picture.
constexpr std::array<PictureEntry, 18> pictureTable{{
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
    {paths::option, [] { return content::PaintOptionButton(buttonWidth, buttonHeight, false); }},
    {paths::optionChosen, [] { return content::PaintOptionButton(buttonWidth, buttonHeight, true); }},
    {paths::sliderTrack, [] { return content::PaintSliderTrack(sliderTrackWidth, sliderTrackHeight); }},
    {paths::sliderKnob, [] { return content::PaintSliderKnob(sliderKnobSize); }},
}};

// A course whose world cannot be made still gets a picture of its map's size, blank paper, so the run screen keeps
// its layout.
content::Raster BlankMap(std::string_view worldName) {
    const content::MapFrame frame = content::FrameOfWorld(worldName);
    content::Raster raster;
    // A frame without a positive size falls back to 16 pixels, so the raster has pixels in any
    // case.
    raster.width = frame.width > 0 ? frame.width : 16;
    raster.height = frame.height > 0 ? frame.height : 16;
    // Filling all four channels with 255 gives opaque white.
    raster.rgba.assign(static_cast<size_t>(raster.width) * static_cast<size_t>(raster.height) * 4u, 255);
    return raster;
}

// A sky's thumbnail: its colours from the zenith to the horizon, its sun's glow as high as the sun stands, and a
// strip of forest under it in the sky's own light.
engine::Picture PaintSkyThumbnail(int index) {
    // The index is used unchecked, so it must be a valid place in namedSkies; AddGamePictures
    // passes 0 to skyCount - 1.
    const engine::SkyLook& look = game::namedSkies[static_cast<size_t>(index)].look;
    constexpr int width = 96;
    constexpr int height = 64;
    constexpr int horizon = 44;
    engine::Picture picture;
    picture.width = width;
    picture.height = height;
    picture.rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    // The look stores the direction the light travels; reversed, it points from the ground to the
    // sun.
    const base::Vector3 sun = look.sunDirection.Normalized() * -1.0f;
    // A sun straight ahead or overhead (x = 0) lands in the middle, column 48. The factor 0.35
    // keeps the glow's centre between columns 14.4 and 81.6, inside the picture.
    const float sunX = static_cast<float>(width) * (0.5f + 0.35f * sun.x);
    // A sun at height 0 sits on the horizon, row 44, and one at the zenith at row 4.4. At a height
    // of 0.5 it is row 24.2.
    const float sunY = static_cast<float>(horizon) * (1.0f - std::min(sun.y, 1.0f) * 0.9f);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            base::Color color;
            if (y < horizon) {
                // The root lets the zenith's colour reach further down: at row 33, a quarter of
                // the way up, t is already 0.5. Row 0 gives 1.
                const float t = std::sqrt(1.0f - static_cast<float>(y) / horizon);
                color = base::Color::Lerp(look.horizon, look.zenith, t);
                const float dx = static_cast<float>(x) - sunX;
                const float dy = static_cast<float>(y) - sunY;
                // The glow is 1 at the sun's centre and falls to about 0.37 some 7.7 pixels away,
                // where the squared distance is 60.
                const float glow = std::exp(-(dx * dx + dy * dy) / 60.0f);
                color = base::Color::Lerp(color, look.sunColor, glow * 0.8f);
            } else {
                // Tree tops along the horizon, then the forest floor.
                const bool crown = y < horizon + 6 && (x * 7 + y * 3) % 11 < 6;
                // The remainder breaks the six rows below the horizon into a repeating pattern
                // without random numbers, so the thumbnail is the same each time. In row 44,
                // column 0 gives 0 and is crown, column 1 gives 7 and is floor, column 2 gives 3
                // and is crown.
                const base::Color surface =
                    crown ? base::Color::FromRgb8(40, 70, 40) : base::Color::FromRgb8(90, 86, 56);
                color = {surface.r * (look.ambientColor.r + look.sunColor.r * 0.6f),
                         surface.g * (look.ambientColor.g + look.sunColor.g * 0.6f),
                         surface.b * (look.ambientColor.b + look.sunColor.b * 0.6f), 1.0f};
            }
            uint8_t* p =
                &picture.rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
            // Surface light can add up to more than 1, so each channel is clamped before it
            // becomes a byte; otherwise bright skies would wrap round to dark values.
            p[0] = static_cast<uint8_t>(std::lround(std::clamp(color.r, 0.0f, 1.0f) * 255.0f));
            p[1] = static_cast<uint8_t>(std::lround(std::clamp(color.g, 0.0f, 1.0f) * 255.0f));
            p[2] = static_cast<uint8_t>(std::lround(std::clamp(color.b, 0.0f, 1.0f) * 255.0f));
            p[3] = 255;
        }
    }
    return picture;
}

// The menus' backdrop: a square from the middle of the first map's mapped area, clear of its margins and its foot.
content::Raster PaintMenuBackdrop(game::GameContent& gameContent, base::Log* log) {
    constexpr std::string_view worldName = "Study map";
    std::optional<content::Raster> map;
    {
        // Course maps may be painting on the worker at the same time. The lock covers the painting
        // alone, since the cropping below works on a raster of its own.
        const std::lock_guard lock(gameContent.MapsLock());
        map = gameContent.Maps().Paint(worldName, nullptr);
    }
    // The blank replacement has the map's full frame, not the square cut below.
    if (!map.has_value() || map->width <= 0 || map->height <= 0) {
        if (log != nullptr) {
            log->Write("menu backdrop: no map of \"" + std::string(worldName) +
                       "\"; the menus show their colour alone");
        }
        return BlankMap(worldName);
    }
    // The picture's height above the foot.
    const int foot = static_cast<int>(content::mapFootMargin * content::map_style::pixelsPerMetre);
    const int mapped = std::clamp(map->height - foot, 1, map->height);
    // Four fifths of the shorter side, centred in the area above the foot. A map 1000 wide and 900
    // high with a foot of 100 has 800 mapped rows, so the side is 640, left 180 and top 80. The
    // lower limit of 1 keeps a tiny map from giving an empty picture.
    const int side = std::max(1, std::min(map->width, mapped) * 4 / 5);
    const int left = (map->width - side) / 2;
    const int top = (mapped - side) / 2;
    content::Raster square;
    square.width = side;
    square.height = side;
    square.rgba.resize(static_cast<size_t>(side) * static_cast<size_t>(side) * 4);
    for (int y = 0; y < side; ++y) {
        // Rows are copied one at a time because the map's rows are longer than the square's.
        const uint8_t* from = map->Pixel(left, top + y);
        std::copy(from, from + static_cast<ptrdiff_t>(side) * 4,
                  square.rgba.begin() + static_cast<ptrdiff_t>(y) * side * 4);
    }
    return square;
}

// Entries of a course table before its controls: start, its rotation, finish, its rotation, runner, its rotation.
constexpr size_t entriesBeforeControls = 6;

}  // namespace

// An empty table means there is no course to draw and passes silently; a table too short to hold
// one is logged. Both give nullopt, which PaintCourseMap turns into a map without a course.
std::optional<content::CourseOverprint> CourseOverprintOf(const game::CourseTable& table, base::Log* log) {
    if (table.empty()) {
        return std::nullopt;
    }
    if (table.size() <= entriesBeforeControls) {
        if (log != nullptr) {
            log->Write("course maps: a course table of " + std::to_string(table.size()) +
                       " entries has no room for its course; its map is drawn without one");
        }
        return std::nullopt;
    }
    content::CourseOverprint course;
    // Positions and rotations alternate in the first six entries, so the finish is entry 2, not 1.
    course.start = {table[0].x, table[0].z};
    course.finish = {table[2].x, table[2].z};
    // The last entry repeats the finish.
    for (size_t k = entriesBeforeControls; k + 1 < table.size(); ++k) {
        // A table of 9 entries gives two controls, entries 6 and 7; entry 8 is left out. One of 7
        // entries gives start and finish without controls.
        course.controls.push_back({table[k].x, table[k].z});
    }
    return course;
}

std::optional<content::Raster> PaintCourseMap(content::CourseMaps& maps, const game::CourseRow& course,
                                              base::Log* log) {
    std::optional<content::CourseOverprint> overprint;
    if (course.table != nullptr) {
        overprint = CourseOverprintOf(*course.table, log);
    }
    // The pointer refers to the local overprint, which lives until Paint returns; null asks for
    // the bare map.
    return maps.Paint(course.map, overprint.has_value() ? &*overprint : nullptr);
}

// Takes the raster by value so that a temporary's pixels move through to the picture without being
// copied.
engine::Picture ToPicture(content::Raster raster) {
    engine::Picture picture;
    picture.width = raster.width;
    picture.height = raster.height;
    picture.rgba = std::move(raster.rgba);
    return picture;
}

// Registering paints nothing. The map callbacks keep a reference to the content and the log
// pointer, so both must remain valid for as long as the resources may paint.
void AddGamePictures(engine::PaintedResources& resources, game::GameContent& gameContent, base::Log* log) {
    for (int number = 0; number < content::symbolCount; ++number) {
        // The number is captured by value, as the loop variable is gone when the painter runs.
        // GameServices gives the house adverts the same prefix.
        resources.Add(std::string(paths::symbolPrefix) + std::to_string(number),
                      [number] { return ToPicture(content::PaintSymbol(number, symbolPictureSize)); });
    }
    for (const PictureEntry& entry : pictureTable) {
        resources.Add(std::string(entry.path), [paint = entry.paint] { return ToPicture(paint()); });
    }
    // The sky selector's thumbnails "sky/thumb0" to "sky/thumb9", one per sky in the selector's order.
    for (int sky = 0; sky < game::skyCount; ++sky) {
        resources.Add(paths::SkyThumbnail(sky), [sky] { return PaintSkyThumbnail(sky); });
    }
    resources.Add(std::string(paths::menuBackdrop),
                  [&gameContent, log] { return ToPicture(PaintMenuBackdrop(gameContent, log)); });
    // The course maps, one per catalogue row; the rows of one map share its painted map.
    for (const game::CourseRow& course : game::Courses()) {
        // The loop variable is itself a reference, so the callback refers to the catalogue's own
        // row, which has to stay in place.
        resources.Add(std::string(course.mapImage), [&gameContent, &course, log] {
            // Course maps paint on the resources' worker too, while the game may paint another.
            const std::lock_guard lock(gameContent.MapsLock());
            std::optional<content::Raster> raster = PaintCourseMap(gameContent.Maps(), course, log);
            // The fallback takes the size of this course's map, so a failed painting still yields
            // a picture.
            return ToPicture(raster.has_value() ? std::move(*raster) : BlankMap(course.map));
        });
    }
}

}  // namespace kite::app

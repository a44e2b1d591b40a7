/*
 * Checks the table of painted pictures that AddGamePictures puts into the engine's resources:
 * which paths it holds, the size and pixels behind them, and what an unknown path gives.
 * ExpectedPictures is the shared list, used once to load its entries and once, with the paths
 * tested elsewhere added, to show that the table holds nothing more. The last test runs a real
 * scene on a headless platform and counts world generations, to show that the scene and the map
 * pictures share the worlds held by one GameContent.
 */
#include "app/pictures/game_pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/log.h"
#include "content/descriptions/symbol_painter.h"
#include "content/world/world_generator.h"
#include "engine/core/engine.h"
#include "engine/scene/scene_manager.h"
#include "game/scenes/run_scenes.h"
#include "game/scenes/scene_loading.h"
#include "game/state/catalogue.h"
#include "game/state/globall_obj.h"
#include "game/state/picture_paths.h"
#include "game/world/game_content.h"
#include "platform/headless/headless_platform.h"

namespace kite::app {
namespace {

namespace paths = game::picture_paths;

struct Expected {
    std::string path;
    int width = 0;
    int height = 0;
};

// Every picture the scenes load by path, with the size it comes in.
std::vector<Expected> ExpectedPictures() {
    std::vector<Expected> expected{
        {"Titile_level", courseTileWidth, courseTileHeight},
        {"Titile_level_d", courseTileWidth, courseTileHeight},
        {std::string(paths::compass), compassPictureSize, compassPictureSize},
        {std::string(paths::hand), handPictureSize, handPictureSize},
        {std::string(paths::position), positionPictureSize, positionPictureSize},
        {std::string(paths::pause), iconPictureSize, iconPictureSize},
        {std::string(paths::play), iconPictureSize, iconPictureSize},
        {std::string(paths::reload), iconPictureSize, iconPictureSize},
        {std::string(paths::leave), iconPictureSize, iconPictureSize},
        {std::string(paths::soundOn), iconPictureSize, iconPictureSize},
        {std::string(paths::soundOff), iconPictureSize, iconPictureSize},
        {std::string(paths::start), startButtonWidth, startButtonHeight},
        {std::string(paths::card), cardWidth, cardHeight},
        {std::string(paths::button), buttonWidth, buttonHeight},
        {std::string(paths::option), buttonWidth, buttonHeight},
        {std::string(paths::optionChosen), buttonWidth, buttonHeight},
        {std::string(paths::sliderTrack), sliderTrackWidth, sliderTrackHeight},
        {std::string(paths::sliderKnob), sliderKnobSize, sliderKnobSize},
    };
    // Both ends are included: z0 to z21, 22 pictures.
    for (int n = 0; n <= 21; ++n) {
        expected.push_back({"znaki/z" + std::to_string(n), symbolPictureSize, symbolPictureSize});
    }
    return expected;
}

class GamePicturesTest : public testing::Test {
protected:
    // Runs once the members below are built. They are built in the order declared, so log has to
    // stand before capture and resources, which are constructed from it.
    GamePicturesTest() { AddGamePictures(resources, gameContent); }

    game::GameContent gameContent;
    base::Log log;
    base::LogCapture capture{log};
    engine::PaintedResources resources{log};
};

TEST_F(GamePicturesTest, EveryPathTheScenesUseGivesItsPicture) {
    for (const Expected& expected : ExpectedPictures()) {
        SCOPED_TRACE(expected.path);
        const engine::PictureRef picture = resources.LoadImage(expected.path);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->name, expected.path);
        EXPECT_EQ(picture->width, expected.width);
        EXPECT_EQ(picture->height, expected.height);
        // Four bytes a pixel: a picture of 10 by 20 would hold 800.
        EXPECT_EQ(picture->rgba.size(), static_cast<size_t>(expected.width * expected.height * 4));
        // One byte that isn't zero is enough; this catches a picture that has the right size but
        // was left blank.
        EXPECT_TRUE(std::any_of(picture->rgba.begin(), picture->rgba.end(), [](uint8_t v) { return v != 0; }));
    }
    // Successful loads log nothing, whereas a path outside the table costs a line, as
    // PathsOutsideTheTableGiveNothing counts.
    EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(GamePicturesTest, TheTableHoldsNoOtherPaths) {
    std::vector<std::string> expected;
    for (const Expected& e : ExpectedPictures()) {
        expected.push_back(e.path);
    }
    // The course maps, the menus' backdrop and the sky thumbnails are painted and checked by their own tests.
    expected.emplace_back(paths::menuBackdrop);
    // One entry for each catalogue row, with repeats kept: a map picture shared by two rows would
    // be expected twice.
    for (const game::CourseRow& row : game::Courses()) {
        expected.emplace_back(row.mapImage);
    }
    for (int sky = 0; sky < 10; ++sky) {
        expected.push_back("sky/thumb" + std::to_string(sky));
    }
    // The whole lists are compared, so a missing, extra or repeated path fails. Only the expected
    // side is sorted here, which means Paths() has to return its paths in sorted order.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(resources.Paths(), expected);
}

TEST_F(GamePicturesTest, TheMenuBackdropIsASquareOfMapWithoutItsPaper) {
    const engine::PictureRef picture = resources.LoadImage(paths::menuBackdrop);
    ASSERT_NE(picture, nullptr);
    // The edge checks below depend on the square: paperShare takes the width as the length of rows
    // and columns alike, and last serves as both the bottom row and the right column.
    EXPECT_EQ(picture->width, picture->height);
    EXPECT_GE(picture->width, 512);
    EXPECT_TRUE(capture.Lines().empty());
    // The map's white margin and its foot with the scale bar would show as rows or columns of paper at the edges:
    // every edge of the square crosses map colours.
    const auto at = [&picture](int x, int y) {
        return &picture
                    ->rgba[(static_cast<size_t>(y) * static_cast<size_t>(picture->width) + static_cast<size_t>(x)) * 4];
    };
    // With row true, index is a y and the walk goes along x; with row false it is the other way
    // round. The result is the share of near-white pixels on that line, from 0 to 1.
    const auto paperShare = [&](bool row, int index) {
        int paper = 0;
        for (int i = 0; i < picture->width; ++i) {
            const uint8_t* p = row ? at(i, index) : at(index, i);
            // A pixel counts as paper when all three colour channels are above 250, so a strong
            // tint in one channel is enough to make it map.
            paper += p[0] > 250 && p[1] > 250 && p[2] > 250 ? 1 : 0;
        }
        return static_cast<float>(paper) / static_cast<float>(picture->width);
    };
    const int last = picture->width - 1;
    for (const auto& [row, index] :
         {std::pair{true, 0}, std::pair{true, last}, std::pair{false, 0}, std::pair{false, last}}) {
        // Some white is allowed, since open ground on a map may be pale. At a width of 512, 486
        // paper pixels give 0.949 and pass, while 487 give 0.951 and fail.
        EXPECT_LT(paperShare(row, index), 0.95f) << (row ? "row " : "column ") << index;
    }
}

TEST_F(GamePicturesTest, EachSymbolPathShowsThatSymbolAndNoTwoAreAlike) {
    std::vector<engine::PictureRef> symbols;
    for (int n = 0; n < content::symbolCount; ++n) {
        symbols.push_back(resources.LoadImage("znaki/z" + std::to_string(n)));
        ASSERT_NE(symbols.back(), nullptr);
        EXPECT_EQ(symbols.back()->rgba, content::PaintSymbol(n, symbolPictureSize).rgba) << "znaki/z" << n;
    }
    for (size_t a = 0; a < symbols.size(); ++a) {
        // Starting at a + 1 compares each pair once and no picture with itself; 22 pictures make
        // 231 pairs.
        for (size_t b = a + 1; b < symbols.size(); ++b) {
            EXPECT_NE(symbols[a]->rgba, symbols[b]->rgba) << "znaki/z" << a << " and znaki/z" << b;
        }
    }
}

TEST_F(GamePicturesTest, PathsOutsideTheTableGiveNothing) {
    // The first two lie just outside the symbol numbers. "znaki/z01" shows that the path is
    // matched as text and not as a number, and "titile_level" that case counts, since
    // "Titile_level" is in the table.
    for (const char* path : {"znaki/z22", "znaki/z-1", "znaki/z01", "titile_level", "ui/compass.png"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(resources.LoadImage(path), nullptr);
    }
    // One line logged for each of the five failed loads.
    EXPECT_EQ(capture.Lines().size(), 5u);
}

// A run scene's world serves its ground, its view and its map: on one game's content, loading the scene and painting
// every course map of its world generate that world once, reloading the scene generates nothing, and each other
// world is generated once for its own maps.
TEST(GameWorldsTest, ARunSceneAndTheMapsOfItsWorldGenerateTheWorldOnce) {
    game::GloballObj::ResetForTests();
    game::GameContent gameContent;
    platform::HeadlessPlatform platform(platform::HeadlessDef{0.02f, {1920, 1080}, false});
    engine::Engine& engine = platform.GetEngine();
    engine::PaintedResources resources(platform.GetLog());
    AddGamePictures(resources, gameContent, &platform.GetLog());
    // The same GameContent goes to the pictures and to the engine. That sharing is what lets a
    // world made for the scene serve the maps too; with two contents the counts below would double
    // up.
    engine.SetContent(&gameContent);
    engine.SetResources(&resources);
    engine.Scenes().Register("Study map", game::BuildRunScene);
    // The map of the stored course is taken before the start, as this is the world the scene is
    // expected to run in.
    const std::string world(game::StoredCourse(engine.Prefs(), platform.GetLog()).map);
    const auto runFrame = [&platform] { platform.RunFrame(); };

    // This counter belongs to no GameContent, so earlier tests in the same process may have raised
    // it. The checks use the difference, while WorldsGenerated() of the new content is compared
    // directly.
    const int before = content::WorldGenerations();
    ASSERT_TRUE(platform.Start("Study map"));
    ASSERT_TRUE(game::SceneLoading::WaitUntilLoaded(engine, runFrame, 20));
    for (const game::CourseRow& course : game::Courses()) {
        if (course.map == world) {
            SCOPED_TRACE(course.mapImage);
            EXPECT_NE(resources.LoadImage(course.mapImage), nullptr);
        }
    }
    EXPECT_EQ(content::WorldGenerations() - before, 1) << world;
    EXPECT_EQ(gameContent.WorldsGenerated(), 1) << world;

    engine.Scenes().LoadScene("Study map");
    ASSERT_TRUE(game::SceneLoading::WaitUntilLoaded(engine, runFrame, 20));
    EXPECT_EQ(content::WorldGenerations() - before, 1) << "reloading " << world;

    // A set, because several courses can share a map: its final size is the number of different
    // worlds, starting with the one already generated.
    std::set<std::string, std::less<>> worlds{world};
    for (const game::CourseRow& course : game::Courses()) {
        worlds.emplace(course.map);
        SCOPED_TRACE(course.mapImage);
        EXPECT_NE(resources.LoadImage(course.mapImage), nullptr);
    }
    // With a single world the two counts below would only repeat the check made after the first
    // load.
    EXPECT_GT(worlds.size(), 1u);
    EXPECT_EQ(content::WorldGenerations() - before, static_cast<int>(worlds.size()));
    EXPECT_EQ(gameContent.WorldsGenerated(), static_cast<int>(worlds.size()));

    // resources is declared after platform and so is destroyed first; the engine must not be left
    // holding its address.
    engine.SetResources(nullptr);
    game::GloballObj::ResetForTests();
}

}  // namespace
}  // namespace kite::app

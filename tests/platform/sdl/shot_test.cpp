// kite shot, run as the command runs it: a picture of a scene with no display at all.
#include "app/shot_command.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "app/command.h"
#include "content/art/raster.h"

namespace kite::app {
namespace {

class ShotTest : public ::testing::Test {
protected:
    ShotTest() {
        dir = std::filesystem::temp_directory_path() /
              ("kite_shot_test_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    ~ShotTest() override { std::filesystem::remove_all(dir); }

    ShotOptions Options(std::string scene, std::string size = "640x360") const {
        ShotOptions options;
        options.scene = std::move(scene);
        options.size = std::move(size);
        options.output = (dir / "shot.png").string();
        return options;
    }

    std::filesystem::path dir;
};

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
};

Rgb At(const content::Raster& picture, int x, int y) {
    const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(picture.width) + static_cast<size_t>(x)) * 4;
    return {picture.rgba[at], picture.rgba[at + 1], picture.rgba[at + 2]};
}

TEST_F(ShotTest, TheUiTestSceneComesOutAsAPictureWithContent) {
    const ShotOptions options = Options("ui-test");
    // Fails loudly where GL ES 3 cannot be had at all, rather than passing with nothing drawn.
    ASSERT_EQ(RunShot(options), 0);
    std::string error;
    const std::optional<content::Raster> picture = content::ReadPng(options.output, error);
    ASSERT_TRUE(picture.has_value()) << error;
    EXPECT_EQ(picture->width, 640);
    EXPECT_EQ(picture->height, 360);

    std::set<uint32_t> colours;
    for (size_t i = 0; i + 3 < picture->rgba.size(); i += 4) {
        colours.insert(static_cast<uint32_t>(picture->rgba[i]) << 16 |
                       static_cast<uint32_t>(picture->rgba[i + 1]) << 8 | picture->rgba[i + 2]);
    }
    // Sky, ground, pictures, text: far more than one colour.
    EXPECT_GT(colours.size(), 100u);
    // The sky is bluer than it is red at the top; the ground panel is green at the bottom, between the joystick
    // and the slider.
    const Rgb sky = At(*picture, 320, 5);
    EXPECT_GT(sky.b, sky.r + 30) << sky.r << " " << sky.g << " " << sky.b;
    const Rgb ground = At(*picture, 320, 350);
    EXPECT_GT(ground.g, ground.r + 10) << ground.r << " " << ground.g << " " << ground.b;
    EXPECT_GT(ground.g, ground.b + 10) << ground.r << " " << ground.g << " " << ground.b;
}

TEST_F(ShotTest, PhonePresetsGiveAPictureOfThePhonesSize) {
    const ShotOptions options = Options("ui-test", "phone");
    ASSERT_EQ(RunShot(options), 0);
    std::string error;
    const std::optional<content::Raster> picture = content::ReadPng(options.output, error);
    ASSERT_TRUE(picture.has_value()) << error;
    EXPECT_EQ(picture->width, 1080);
    EXPECT_EQ(picture->height, 1920);
}

TEST_F(ShotTest, BadRequestsSayWhyAndWriteNothing) {
    struct Case {
        ShotOptions options;
        int status;
    };
    ShotOptions unwritable = Options("ui-test");
    unwritable.output = (dir / "missing" / "shot.png").string();
    const std::vector<Case> cases = {
        // A name no scene has is refused cleanly.
        {Options("no such scene"), exitBadInput},
        {Options("ui-test", "wide"), exitBadInput},
        {Options("ui-test", "0x360"), exitBadInput},
        {unwritable, exitCannot},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RunShot(c.options), c.status) << c.options.scene << " " << c.options.size;
        EXPECT_FALSE(std::filesystem::exists(c.options.output)) << c.options.output;
    }
}

}  // namespace
}  // namespace kite::app

// kite shot with a course: --map and --dist set the course up as the course selection does, --control stands the
// runner before one of its controls, --symbol picks the trainer's exhibit; options that do not fit together are
// refused before anything is drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "app/command.h"
#include "app/shot_command.h"
#include "content/art/raster.h"

namespace kite::app {
namespace {

class ShotCourseTest : public ::testing::Test {
protected:
    // Each test gets an empty directory named after it, so a picture found there can only come
    // from that test.
    ShotCourseTest() {
        dir = std::filesystem::temp_directory_path() /
              ("kite_shot_course_test_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    ~ShotCourseTest() override { std::filesystem::remove_all(dir); }

    // A small picture size keeps the drawing quick. Neither scene nor map is set, so every test
    // has to add one; left as they are, these options are themselves the first case refused below.
    ShotOptions Options() const {
        ShotOptions options;
        options.size = "320x240";
        options.output = (dir / "shot.png").string();
        return options;
    }

    std::filesystem::path dir;
};

TEST_F(ShotCourseTest, OptionsThatDoNotFitTogetherAreRefused) {
    struct Case {
        const char* why;
        ShotOptions options;
    };
    // Applies one change to a new copy of the basic options, so no case inherits anything from
    // another.
    const auto with = [this](auto change) {
        ShotOptions options = Options();
        change(options);
        return options;
    };
    const Case cases[] = {
        {"no scene and no map", Options()},
        {"a map that does not exist", with([](ShotOptions& o) { o.map = "Nowhere"; })},
        {"a distance the map does not have", with([](ShotOptions& o) {
             o.map = "Study map";
             o.dist = "Distance 9";
         })},
        {"a distance without a map", with([](ShotOptions& o) {
             o.scene = "Study map";
             o.dist = "Distance 1";
         })},
        {"a control past the course's last", with([](ShotOptions& o) {
             // Map and distance are both given here, so it is the control's number that is
             // refused.
             o.map = "Study map";
             o.dist = "For beginer";
             o.control = 6;
         })},
        {"a control outside a run scene", with([](ShotOptions& o) {
             o.scene = "Demonstrate";
             o.control = 1;
         })},
        {"an exhibit outside the trainer", with([](ShotOptions& o) {
             o.map = "Study map";
             o.symbol = 3;
         })},
        {"an exhibit of a symbol the trainer lacks", with([](ShotOptions& o) {
             o.scene = "Demonstrate";
             o.symbol = 22;
         })},
        {"a control on a loading screen", with([](ShotOptions& o) {
             o.map = "Study map";
             o.control = 1;
             o.noWait = true;
         })},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RunShot(c.options), exitBadInput) << c.why;
        // The exit code alone would not tell whether a picture had been written before the
        // refusal.
        EXPECT_FALSE(std::filesystem::exists(c.options.output)) << c.why;
    }
}

TEST_F(ShotCourseTest, AControlOfTheChosenCourseIsInView) {
    ShotOptions options = Options();
    options.map = "Three hills";
    // Spelled as the course itself spells it; a corrected spelling would not be found.
    options.dist = "For beginer";
    options.control = 1;
    ASSERT_EQ(RunShot(options), 0);
    std::string error;
    const std::optional<content::Raster> picture = content::ReadPng(options.output, error);
    ASSERT_TRUE(picture.has_value()) << error;
    EXPECT_EQ(picture->width, 320);
    // The flag's orange: strong red, green about half of it, hardly any blue.
    int orange = 0;
    // Four bytes to a pixel: red, green, blue, alpha. The condition keeps the reads below inside
    // the buffer.
    for (size_t at = 0; at + 3 < picture->rgba.size(); at += 4) {
        const int r = picture->rgba[at];
        const int g = picture->rgba[at + 1];
        const int b = picture->rgba[at + 2];
        // Whole-number form of green below about 0.56 of red. A pixel of 200, 100, 20 counts,
        // since 1800 is below 2000 and 100 above 40; with green at 120 it is 2160 and does not.
        orange += r > 120 && g * 18 < r * 10 && g > 2 * b ? 1 : 0;
    }
    // A low bar on purpose, 8 of the picture's 76800 pixels, since the flag may cover only a small
    // part of the view.
    EXPECT_GT(orange, 8) << orange << " orange pixels";
}

TEST_F(ShotCourseTest, WithoutWaitingTheFirstFrameShowsTheLoadingScreen) {
    ShotOptions options = Options();
    // No distance is given: a map is enough on its own.
    options.map = "Study map";
    options.frames = 1;
    options.noWait = true;
    ASSERT_EQ(RunShot(options), 0);
    std::string error;
    const std::optional<content::Raster> picture = content::ReadPng(options.output, error);
    ASSERT_TRUE(picture.has_value()) << error;
    // Mostly the loading screen's plain dark background, where the scene proper would be forest and sky.
    const uint8_t* corner = picture->rgba.data();
    size_t plain = 0;
    for (size_t at = 0; at + 3 < picture->rgba.size(); at += 4) {
        // Compares red, green and blue with the top-left pixel and leaves alpha out.
        plain += std::equal(corner, corner + 3, picture->rgba.data() + at) ? 1 : 0;
    }
    const size_t pixels = picture->rgba.size() / 4;
    // More than 70 percent, in whole numbers: over 53760 of the 76800 pixels.
    EXPECT_GT(plain * 10, pixels * 7) << plain << " of " << pixels << " pixels like the corner";
    // The three channels together, out of at most 765. Without this an evenly bright picture would
    // pass the check above.
    EXPECT_LT(static_cast<int>(corner[0]) + corner[1] + corner[2], 200) << "the corner is not dark";
}

}  // namespace
}  // namespace kite::app

#include "engine/resources/painted_resources.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/log.h"

namespace kite::engine {
namespace {

Picture Solid(int width, int height, uint8_t value) {
    Picture picture;
    picture.width = width;
    picture.height = height;
    picture.rgba.assign(static_cast<size_t>(width * height * 4), value);
    return picture;
}

class PaintedResourcesTest : public testing::Test {
protected:
    base::Log log;
    base::LogCapture capture{log};
    PaintedResources resources{log};
};

TEST_F(PaintedResourcesTest, PaintsOnFirstLoadOnlyAndHandsOutTheSamePicture) {
    int painted = 0;
    resources.Add("znaki/z1", [&painted] {
        ++painted;
        return Solid(2, 3, 7);
    });
    EXPECT_EQ(painted, 0);
    const PictureRef first = resources.LoadImage("znaki/z1");
    const PictureRef second = resources.LoadImage("znaki/z1");
    EXPECT_EQ(painted, 1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->name, "znaki/z1");
    EXPECT_EQ(first->width, 2);
    EXPECT_EQ(first->height, 3);
    EXPECT_EQ(first->rgba, std::vector<uint8_t>(24, 7));
    EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(PaintedResourcesTest, PathsAreMatchedExactly) {
    resources.Add("znaki/z1", [] { return Solid(1, 1, 1); });
    resources.Add("znaki/z10", [] { return Solid(1, 1, 10); });
    EXPECT_EQ(resources.LoadImage("znaki/z10")->rgba[0], 10);
    EXPECT_EQ(resources.LoadImage("znaki/z1")->rgba[0], 1);
    for (const char* path : {"znaki/z", "znaki/z100", "Znaki/z1", "znaki/z1 ", ""}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(resources.Knows(path));
        EXPECT_EQ(resources.LoadImage(path), nullptr);
    }
}

TEST_F(PaintedResourcesTest, AnUnknownPathGivesNothingAndOneLogLineEachTime) {
    resources.Add("map", [] { return Solid(1, 1, 0); });
    EXPECT_EQ(resources.LoadImage("map9"), nullptr);
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_NE(capture.Lines()[0].find("\"map9\""), std::string::npos) << capture.Lines()[0];
    EXPECT_EQ(resources.LoadImage("map9"), nullptr);
    EXPECT_EQ(capture.Lines().size(), 2u);
}

TEST_F(PaintedResourcesTest, ListsItsPathsInOrder) {
    for (const char* path : {"ui/play", "Titile_level", "znaki/z0"}) {
        resources.Add(path, [] { return Solid(1, 1, 0); });
    }
    EXPECT_TRUE(resources.Knows("ui/play"));
    EXPECT_EQ(resources.Paths(), (std::vector<std::string>{"Titile_level", "ui/play", "znaki/z0"}));
}

}  // namespace
}  // namespace kite::engine

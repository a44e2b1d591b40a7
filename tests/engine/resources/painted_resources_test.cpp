#include "engine/resources/painted_resources.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "base/log.h"

namespace kite::engine {
namespace {

Picture Solid(int width, int height, uint8_t value) {
    Picture picture;
    picture.width = width;
    picture.height = height;
    picture.rgba.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, value);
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

// Pictures of 1,000 bytes each in a cache with room for two.
class PaintedResourcesBudgetTest : public testing::Test {
protected:
    PaintedResourcesBudgetTest() {
        for (const char* path : {"a", "b", "c"}) {
            resources.Add(path, [this, path] {
                ++painted[path];
                return Solid(10, 25, 1);
            });
        }
    }

    base::Log log;
    PaintedResources resources{log, 2000};
    std::map<std::string, int> painted;
};

TEST_F(PaintedResourcesBudgetTest, LetsGoOfThePictureUsedLongestAgo) {
    resources.LoadImage("a");
    resources.LoadImage("b");
    resources.LoadImage("a");
    resources.LoadImage("c");
    EXPECT_EQ(resources.CachedBytes(), 2000u);
    resources.LoadImage("a");
    resources.LoadImage("c");
    EXPECT_EQ(painted, (std::map<std::string, int>{{"a", 1}, {"b", 1}, {"c", 1}}));
    resources.LoadImage("b");
    EXPECT_EQ(painted["b"], 2);
    EXPECT_EQ(resources.CachedBytes(), 2000u);
}

TEST_F(PaintedResourcesBudgetTest, KeepsPicturesStillHeldElsewhereEvenOverBudget) {
    const PictureRef a = resources.LoadImage("a");
    const PictureRef b = resources.LoadImage("b");
    const PictureRef c = resources.LoadImage("c");
    EXPECT_EQ(resources.CachedBytes(), 3000u);
    EXPECT_EQ(resources.LoadImage("a"), a);
    EXPECT_EQ(painted, (std::map<std::string, int>{{"a", 1}, {"b", 1}, {"c", 1}}));
}

}  // namespace
}  // namespace kite::engine

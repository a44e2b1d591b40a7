/*
 * Checks a store that paints pictures by registered functions when they are asked for and keeps
 * them within a byte budget. The painters count their own runs, which tells a picture served from
 * the cache from one painted again. Plain loads are checked first, then what is dropped when the
 * budget is full, then painting in the background. The background tests hold a painter back, or
 * wait for it to start, through promises, so that they know what the worker is doing when they ask
 * for a picture.
 */
#include "engine/resources/painted_resources.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "base/log.h"

namespace kite::engine {
namespace {

// All four channels of each pixel get the value, so the byte count is width * height * 4: a
// picture of 10 by 25 takes 1,000 bytes.
Picture Solid(int width, int height, uint8_t value) {
    Picture picture;
    picture.width = width;
    picture.height = height;
    picture.rgba.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, value);
    return picture;
}

class PaintedResourcesTest : public testing::Test {
protected:
    // The log comes first since the capture and the resources are both built on it, and members
    // are built in the order they are declared.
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
    // 2 * 3 pixels of 4 bytes make the 24 bytes.
    EXPECT_EQ(first->rgba, std::vector<uint8_t>(24, 7));
    EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(PaintedResourcesTest, PathsAreMatchedExactly) {
    resources.Add("znaki/z1", [] { return Solid(1, 1, 1); });
    resources.Add("znaki/z10", [] { return Solid(1, 1, 10); });
    EXPECT_EQ(resources.LoadImage("znaki/z10")->rgba[0], 10);
    EXPECT_EQ(resources.LoadImage("znaki/z1")->rgba[0], 1);
    // Near misses of the two known paths: a shorter one, a longer one, another case, a trailing
    // space and the empty path.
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
    // A failed load is not remembered: asking again fails again and writes a second line.
    EXPECT_EQ(resources.LoadImage("map9"), nullptr);
    EXPECT_EQ(capture.Lines().size(), 2u);
}

TEST_F(PaintedResourcesTest, ListsItsPathsInOrder) {
    // Added out of order on purpose. The list is sorted by character code, so the capital T comes
    // before the small u and z.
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
            // The path is captured by value because the loop variable is gone by the time the
            // painter runs.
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
    // Using "a" again leaves "b" as the one used longest ago, so "c" pushes out "b". The loads of
    // "a" and "c" that follow are served from the cache, and only "b" has to be painted a second
    // time. The test keeps none of the returned pictures, so nothing but the budget decides what
    // stays.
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
    // The three references are held to the end of the test, so the cache stays at 3,000 bytes
    // against a budget of 2,000 and "a" comes back without being painted again.
    const PictureRef a = resources.LoadImage("a");
    const PictureRef b = resources.LoadImage("b");
    const PictureRef c = resources.LoadImage("c");
    EXPECT_EQ(resources.CachedBytes(), 3000u);
    EXPECT_EQ(resources.LoadImage("a"), a);
    EXPECT_EQ(painted, (std::map<std::string, int>{{"a", 1}, {"b", 1}, {"c", 1}}));
}

// A wait of zero seconds asks for the state without blocking. The future must be valid, since
// waiting on an empty one is undefined.
bool IsReady(const PendingPicture& picture) {
    return picture.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

// What each way of background painting gives for a picture asked for later, and what a load gives after.
TEST(PaintedResourcesLaterTest, EachBackgroundGivesThePictureItsWay) {
    using Background = PaintedResources::Background;
    const struct {
        Background background;
        bool comes;
        bool readyAtOnce;
    } cases[] = {{Background::AtOnce, true, true}, {Background::Worker, true, false}, {Background::Off, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.background));
        base::Log log;
        std::atomic<int> painted = 0;
        std::promise<void> release;
        // A shared future can be copied into the painter, which then stands still until the test
        // releases it.
        std::shared_future<void> released = release.get_future().share();
        PaintedResources resources{log, PaintedResources::defaultBudgetBytes, c.background};
        resources.Add("map1", [&painted, released] {
            released.wait();
            ++painted;
            return Solid(4, 2, 9);
        });
        // AtOnce paints inside LoadImageLater on this same thread, so a painter not released
        // beforehand would wait forever.
        if (c.background == Background::AtOnce) {
            release.set_value();
        }
        const PendingPicture later = resources.LoadImageLater("map1");
        ASSERT_EQ(later.valid(), c.comes);
        // With the background off the future is not even valid, and nothing is painted until a
        // plain load. The release comes before that load for the same reason as above: the painter
        // runs on this thread.
        if (!c.comes) {
            EXPECT_EQ(painted, 0);
            release.set_value();
            // A load paints it at once, and from then on it is there for a later ask too.
            const PictureRef loaded = resources.LoadImage("map1");
            EXPECT_EQ(resources.LoadImageLater("map1").get(), loaded);
            EXPECT_EQ(painted, 1);
            continue;
        }
        // The worker's painter is still held back here, so its picture can't be ready however the
        // threads are scheduled.
        EXPECT_EQ(IsReady(later), c.readyAtOnce);
        // Asking again while it paints sets nothing else going.
        EXPECT_EQ(resources.LoadImageLater("map1").valid(), true);
        if (c.background != Background::AtOnce) {
            release.set_value();
        }
        // Blocks until the worker has finished, so the checks below read a finished picture and a
        // settled count.
        const PictureRef& picture = later.get();
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->name, "map1");
        EXPECT_EQ(picture->rgba, std::vector<uint8_t>(32, 9));
        EXPECT_EQ(resources.LoadImage("map1"), picture);
        EXPECT_EQ(resources.CachedBytes(), 32u);
        EXPECT_EQ(painted, 1);
    }
}

// A load of a picture the worker is painting waits for that painting rather than painting it again.
TEST(PaintedResourcesLaterTest, ALoadWaitsForThePictureOnItsWay) {
    base::Log log;
    std::atomic<int> painted = 0;
    std::promise<void> started;
    PaintedResources resources{log, PaintedResources::defaultBudgetBytes, PaintedResources::Background::Worker};
    resources.Add("map2", [&painted, &started] {
        started.set_value();
        // Keeps the painting under way while the other thread calls LoadImage. The count goes up
        // only after the sleep, so a load that did not wait would also show in it.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ++painted;
        return Solid(1, 1, 5);
    });
    const PendingPicture later = resources.LoadImageLater("map2");
    // Without this wait the load could come before the worker has begun, and the test would not
    // reach the case it is for.
    started.get_future().wait();
    const PictureRef loaded = resources.LoadImage("map2");
    EXPECT_EQ(loaded, later.get());
    EXPECT_EQ(painted, 1);
}

// Resources going away while their worker paints wait for that picture and let go of those still waiting: each
// future is ready, the ones never painted with nothing.
TEST(PaintedResourcesLaterTest, GoingAwayMidPaintEndsCleanly) {
    // What the painters and the checks use is declared outside the block, so it outlives the
    // resources and their worker.
    base::Log log;
    std::atomic<int> painted = 0;
    std::promise<void> started;
    PendingPicture first;
    PendingPicture second;
    {
        PaintedResources resources{log, PaintedResources::defaultBudgetBytes, PaintedResources::Background::Worker};
        resources.Add("map3", [&painted, &started] {
            started.set_value();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            ++painted;
            return Solid(1, 1, 3);
        });
        resources.Add("map4", [&painted] {
            ++painted;
            return Solid(1, 1, 4);
        });
        first = resources.LoadImageLater("map3");
        // The worker is now busy with "map3", so "map4" can only queue behind it and is still
        // unpainted when the block ends.
        started.get_future().wait();
        second = resources.LoadImageLater("map4");
    }
    // Leaving the block has already waited for the worker, so both futures must be ready without
    // any further waiting.
    ASSERT_TRUE(IsReady(first));
    ASSERT_TRUE(IsReady(second));
    EXPECT_NE(first.get(), nullptr);
    EXPECT_EQ(second.get(), nullptr);
    EXPECT_EQ(painted, 1);
}

TEST(PaintedResourcesLaterTest, AnUnknownPathComesAtOnceAsNothing) {
    base::Log log;
    base::LogCapture capture{log};
    PaintedResources resources{log, PaintedResources::defaultBudgetBytes, PaintedResources::Background::Worker};
    const PendingPicture later = resources.LoadImageLater("map9");
    // Unlike the background being off, an unknown path gives a valid future. It is ready at once
    // and holds nothing, so a caller that waits on it is not left hanging.
    ASSERT_TRUE(IsReady(later));
    EXPECT_EQ(later.get(), nullptr);
    EXPECT_EQ(capture.Lines().size(), 1u);
}

}  // namespace
}  // namespace kite::engine

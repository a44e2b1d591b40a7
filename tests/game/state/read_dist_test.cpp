/*
 * Runs the capture script in small headless scenes and checks the text it writes for a course. A
 * scene is registered with named objects and the script, one frame is run, and the result is read
 * from the developer log and from the script's Captured value. The line holds position and
 * rotation for the start, the finish and the runner, then a position for each name in the script's
 * list. The tests cover that order, the effect of the list, objects that are absent, child objects
 * and the formatting of single numbers.
 */
#include "game/state/read_dist.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/quaternion.h"
#include "engine/scene/scene.h"
#include "platform/headless/headless_platform.h"

namespace kite::game {
namespace {

using base::Vector3;

struct Placed {
    std::string name;
    Vector3 position;
    // Degrees about the vertical.
    float heading = 0.0f;
};

// An authoring scene with the given objects and the capture script, run until its objects are created.
class ReadDistTest : public testing::Test {
protected:
    // Builds and runs the scene in one go, so a test calls it once and then looks at Written and
    // capture. A failed ASSERT inside it leaves only this function, not the calling test.
    void Run(const std::vector<Placed>& objects, const std::function<void(ReadDist&)>& configure = nullptr) {
        // The builder refers to Run's own arguments, so the scene has to be built before Run
        // returns; starting the platform below does that.
        platform.GetEngine().Scenes().Register("Authoring", [&](engine::Scene& scene) {
            for (const Placed& placed : objects) {
                engine::GameObject& object = scene.CreateObject(placed.name);
                object.GetTransform().SetPosition(placed.position);
                object.GetTransform().SetRotation(base::Quaternion::Euler(0.0f, placed.heading, 0.0f));
            }
            capture = &scene.CreateObject("Capture").AddComponent<ReadDist>();
            // The script is already attached here but has not captured yet, so configure can still
            // change its settings or add objects to the scene.
            if (configure) {
                configure(*capture);
            }
        });
        ASSERT_TRUE(platform.Start("Authoring"));
        platform.RunFrame();
    }

    // The lines the script wrote to the developer log.
    std::vector<std::string> Written() const {
        std::vector<std::string> lines;
        for (const std::string& line : platform.LogLines().Lines()) {
            // Searching backwards from position 0 can match only at the very start, so this keeps
            // lines that begin with a vector and drops other log output.
            if (line.rfind(ReadDist::vectorOpening, 0) == 0) {
                lines.push_back(line);
            }
        }
        return lines;
    }

    // Gives the three fixed objects and then KP_1 up to the number asked for. Each control's x is
    // 100 plus its number, so a control written out of order shows up in the text.
    static std::vector<Placed> Course(int controls) {
        std::vector<Placed> objects = {{"Start", {137.1627f, 13.3f, 147.4848f}, 0.0f},
                                       {"Finish", {144.2f, 10.7f, 66.8f}, 71.0f},
                                       {"Runner", {137.0f, 11.6f, 141.9f}, -144.9f}};
        for (int k = 1; k <= controls; ++k) {
            objects.push_back({"KP_" + std::to_string(k), {100.0f + static_cast<float>(k), 9.5f, 200.25f}, 0.0f});
        }
        return objects;
    }

    platform::HeadlessPlatform platform;
    ReadDist* capture = nullptr;
};

TEST_F(ReadDistTest, WritesTheCourseAsOneLineInTableOrder) {
    Run(Course(10));
    const std::vector<std::string> lines = Written();
    ASSERT_EQ(lines.size(), 1u);
    // The runner was placed at a heading of -144.9 degrees and is written as 215.1, which is 360 -
    // 144.9: rotations come out in the range from 0 upwards.
    std::string expected =
        "base::Vector3(137.1627f,13.3f,147.4848f),base::Vector3(0.0f,0.0f,0.0f),"
        "base::Vector3(144.2f,10.7f,66.8f),base::Vector3(0.0f,71.0f,0.0f),"
        "base::Vector3(137.0f,11.6f,141.9f),base::Vector3(0.0f,215.1f,0.0f),";
    for (int k = 1; k <= 10; ++k) {
        expected += "base::Vector3(" + std::to_string(100 + k) + ".0f,9.5f,200.25f),";
    }
    // The finish appears twice: with its rotation in the fixed part, and again as the last
    // position after the controls.
    expected += "base::Vector3(144.2f,10.7f,66.8f),";
    EXPECT_EQ(lines[0], expected);
    ASSERT_TRUE(capture->Captured().has_value());
    EXPECT_EQ(*capture->Captured(), expected);
}

TEST_F(ReadDistTest, TheListOfNamesDecidesWhatFollowsTheRunner) {
    struct Case {
        std::vector<std::string> names;
        // Vectors in the line.
        size_t pieces;
    };
    // The fixed part always gives 6 vectors, two for each of three objects, and each name adds
    // one. Six names make 12, an empty list leaves 6, and three names make 9 even though KP_2 is
    // repeated and Start was already written.
    const Case cases[] = {
        {{"KP_1", "KP_2", "KP_3", "KP_4", "KP_5", "Finish"}, 12},
        {{}, 6},
        {{"KP_2", "KP_2", "Start"}, 9},
    };
    for (const Case& c : cases) {
        // Each case has its own platform, so the count below covers only the lines of that case.
        platform::HeadlessPlatform fresh;
        std::string line;
        fresh.GetEngine().Scenes().Register("Authoring", [&](engine::Scene& scene) {
            for (const Placed& placed : Course(5)) {
                scene.CreateObject(placed.name).GetTransform().SetPosition(placed.position);
            }
            scene.CreateObject("Capture").AddComponent<ReadDist>().dist = c.names;
        });
        ASSERT_TRUE(fresh.Start("Authoring"));
        fresh.RunFrame();
        size_t pieces = 0;
        for (const std::string& written : fresh.LogLines().Lines()) {
            // Counts the openings in the line. Searching on from at + 1 steps past the match just
            // counted, without which the loop would never end.
            for (size_t at = written.find(ReadDist::vectorOpening); at != std::string::npos;
                 at = written.find(ReadDist::vectorOpening, at + 1)) {
                ++pieces;
            }
        }
        EXPECT_EQ(pieces, c.pieces) << c.names.size() << " names";
    }
}

TEST_F(ReadDistTest, AMissingObjectWritesNothing) {
    // Covers each object of the fixed part and both the first and the last control, so a gap found
    // only at the end of the list must still hold back the whole line.
    const char* missing[] = {"Start", "Finish", "Runner", "KP_1", "KP_10"};
    for (const char* name : missing) {
        SCOPED_TRACE(name);
        platform::HeadlessPlatform fresh;
        const ReadDist* script = nullptr;
        fresh.GetEngine().Scenes().Register("Authoring", [&](engine::Scene& scene) {
            for (const Placed& placed : Course(10)) {
                if (placed.name != name) {
                    scene.CreateObject(placed.name);
                }
            }
            script = &scene.CreateObject("Capture").AddComponent<ReadDist>();
        });
        ASSERT_TRUE(fresh.Start("Authoring"));
        fresh.RunFrame();
        // The whole log must be empty, not just free of vectors: the script neither writes a
        // partial line nor reports the absent object.
        EXPECT_TRUE(fresh.LogLines().Lines().empty());
        ASSERT_NE(script, nullptr);
        EXPECT_FALSE(script->Captured().has_value());
    }
}

TEST_F(ReadDistTest, ReadsWorldPositionsAndRotationsOfChildObjects) {
    std::vector<Placed> objects = Course(10);
    // Removes the course's own Start, the first entry, so that the child created below is the only
    // object of that name.
    objects.erase(objects.begin());
    Run(objects, [](ReadDist& script) {
        engine::Scene& scene = script.GetGameObject().GetScene();
        engine::GameObject& parent = scene.CreateObject("Holder");
        parent.GetTransform().SetPosition({10.0f, 1.0f, 20.0f});
        parent.GetTransform().SetRotation(base::Quaternion::Euler(0.0f, 90.0f, 0.0f));
        // Local and world values differ here on purpose of the check: reading local ones would
        // give (0, 0.5, 2) and 30 degrees instead of (12, 1.5, 20) and 120. Start is also created
        // after the script was attached, so the script must look names up later than that.
        engine::GameObject& start = scene.CreateObject("Start", &parent);
        start.GetTransform().SetLocalPosition({0.0f, 0.5f, 2.0f});
        start.GetTransform().SetLocalRotation(base::Quaternion::Euler(0.0f, 30.0f, 0.0f));
    });
    const std::vector<std::string> lines = Written();
    ASSERT_EQ(lines.size(), 1u);
    // Two metres ahead of a holder facing east is two metres east of it; the headings add up.
    EXPECT_EQ(lines[0].rfind("base::Vector3(12.0f,1.5f,20.0f),base::Vector3(0.0f,120.0f,0.0f),", 0), 0u) << lines[0];
}

TEST(ReadDistFormatTest, NumbersAreFloatLiteralsOfAtMostSevenDigits) {
    struct Case {
        float value;
        const char* literal;
    };
    // Whole numbers gain ".0", since 4f is not a valid C++ literal, and negative zero loses its
    // sign. Very small and very large values take an exponent, and 12345678 is rounded to seven
    // digits as 1.234568E+07.
    const Case cases[] = {
        {4.0f, "4.0f"},
        {137.1627f, "137.1627f"},
        {13.3f, "13.3f"},
        {0.0f, "0.0f"},
        {-0.0f, "0.0f"},
        {-3.0f, "-3.0f"},
        {215.1f, "215.1f"},
        {86.38199f, "86.38199f"},
        {0.1f, "0.1f"},
        {1e-6f, "1E-06f"},
        {12345678.0f, "1.234568E+07f"},
        {916.79f, "916.79f"},
        {144.7646f, "144.7646f"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadDist::FloatLiteral(c.value), c.literal) << c.value;
    }
    // The piece ends in a comma, so pieces can be joined by simply appending them.
    EXPECT_EQ(ReadDist::VectorPiece({1.5f, -2.0f, 300.25f}), "base::Vector3(1.5f,-2.0f,300.25f),");
}

}  // namespace
}  // namespace kite::game

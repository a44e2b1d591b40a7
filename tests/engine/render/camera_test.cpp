#include "engine/render/gles3/camera.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kite::engine::gles3 {
namespace {

// Where a world point lands in normalised device coordinates, and whether it is in front of the camera.
struct Projected {
    float x = 0.0f;
    float y = 0.0f;
    bool inFront = false;
};

Projected Project(const Camera& camera, base::Vector3 point) {
    const glm::vec4 clip = camera.ViewProjection() * glm::vec4(point.x, point.y, point.z, 1.0f);
    return {clip.x / clip.w, clip.y / clip.w, clip.w > 0.0f};
}

TEST(CameraTest, TheWorldIsSeenLeftHandedAlongTheCamerasForward) {
    Camera camera;
    camera.SetViewport(1600, 900);
    struct Case {
        const char* name;
        base::Vector3 point;
        // -1 left or below the centre, 0 on it, +1 right or above.
        int side;
        int height;
        bool inFront;
    };
    const Case cases[] = {
        {"north, ahead", {0.0f, 0.0f, 5.0f}, 0, 0, true},
        {"east is to the right", {1.0f, 0.0f, 5.0f}, 1, 0, true},
        {"west is to the left", {-1.0f, 0.0f, 5.0f}, -1, 0, true},
        {"up is up", {0.0f, 1.0f, 5.0f}, 0, 1, true},
        {"south is behind", {0.0f, 0.0f, -5.0f}, 0, 0, false},
    };
    for (const Case& c : cases) {
        const Projected p = Project(camera, c.point);
        EXPECT_EQ(p.inFront, c.inFront) << c.name;
        if (!c.inFront) {
            continue;
        }
        EXPECT_EQ(p.x > 1e-4f ? 1 : (p.x < -1e-4f ? -1 : 0), c.side) << c.name << ": x " << p.x;
        EXPECT_EQ(p.y > 1e-4f ? 1 : (p.y < -1e-4f ? -1 : 0), c.height) << c.name << ": y " << p.y;
    }
}

TEST(CameraTest, TheCameraLooksWhereItsRotationTurnsIt) {
    Camera camera;
    camera.SetViewport(1000, 1000);
    // A heading of 90 degrees faces east; north is then on the left.
    camera.SetPose({10.0f, 2.0f, 0.0f}, base::Quaternion::Euler(0.0f, 90.0f, 0.0f));
    const Projected ahead = Project(camera, {20.0f, 2.0f, 0.0f});
    EXPECT_TRUE(ahead.inFront);
    EXPECT_NEAR(ahead.x, 0.0f, 1e-4f);
    EXPECT_NEAR(ahead.y, 0.0f, 1e-4f);
    const Projected north = Project(camera, {20.0f, 2.0f, 5.0f});
    EXPECT_LT(north.x, 0.0f);
    // Pitched up by 30 degrees (a negative turn about x): the horizon ahead drops below the centre.
    camera.SetPose({0.0f, 0.0f, 0.0f}, base::Quaternion::Euler(-30.0f, 0.0f, 0.0f));
    EXPECT_LT(Project(camera, {0.0f, 0.0f, 100.0f}).y, 0.0f);
}

// Where a point seen level at a heading of the given degrees, far ahead at eye height, lands across the picture.
float AcrossAt(const Camera& camera, float headingDegrees) {
    const float heading = glm::radians(headingDegrees);
    return Project(camera, {100.0f * std::sin(heading), 0.0f, 100.0f * std::cos(heading)}).x;
}

TEST(CameraTest, AnUprightPhoneSeesAsWideAForestAsOneOnItsSide) {
    struct Case {
        const char* name;
        int width;
        int height;
    };
    const Case cases[] = {{"phone", 1080, 1920}, {"tall phone", 1080, 2400}, {"landscape", 1920, 1080}};
    const Camera camera;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Camera sized = camera;
        sized.SetViewport(c.width, c.height);
        // The picture's side edges are 40 degrees either side of the way ahead.
        EXPECT_NEAR(AcrossAt(sized, 40.0f), 1.0f, 1e-3f);
        EXPECT_NEAR(AcrossAt(sized, -40.0f), -1.0f, 1e-3f);
        EXPECT_LT(AcrossAt(sized, 38.0f), 1.0f);
        EXPECT_TRUE(Project(sized, {0.0f, 0.0f, 100.0f}).inFront);
    }
}

// How far above a level look a point at the picture's top edge, straight ahead, lies.
float DegreesAboveAtTheTop(const Camera& camera) {
    const glm::vec4 top = glm::inverse(camera.ViewProjection()) * glm::vec4(0.0f, 1.0f, 0.5f, 1.0f);
    const glm::vec3 point = glm::vec3(top) / top.w - glm::vec3(0.0f, 1.7f, 0.0f);
    return glm::degrees(std::atan2(point.y, point.z));
}

TEST(CameraTest, AnUprightPhoneLooksAtTheGroundAheadNotAtTheCanopy) {
    struct Case {
        const char* name;
        int width;
        int height;
        float horizon;
        float above;
    };
    // Landscape sees 25 degrees up and down and keeps its horizon in the middle; an upright phone would see 56
    // degrees up and a tall one 62, so their pictures are shifted to reach 55 and their horizons rise.
    const Case cases[] = {{"landscape", 1920, 1080, 0.5f, 25.3f},
                          {"phone", 1080, 1920, 0.5213f, 55.0f},
                          {"tall phone", 1080, 2400, 0.6171f, 55.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Camera camera;
        camera.SetViewport(c.width, c.height);
        camera.SetPose({0.0f, 1.7f, 0.0f}, base::Quaternion::Identity());
        EXPECT_NEAR(camera.HorizonHeight(), c.horizon, 0.002f);
        EXPECT_NEAR(Project(camera, {0.0f, 1.7f, 1000.0f}).y, 2.0f * camera.HorizonHeight() - 1.0f, 1e-3f);
        EXPECT_NEAR(DegreesAboveAtTheTop(camera), c.above, 0.1f);
        // A trunk 10 m ahead and 3 m to the side: its foot and its crown line up on the screen.
        const Projected foot = Project(camera, {3.0f, 0.0f, 10.0f});
        const Projected crown = Project(camera, {3.0f, 12.0f, 10.0f});
        EXPECT_NEAR(foot.x, crown.x, 1e-5f);
    }
}

TEST(CameraTest, TheUiProjectionIsPixelsFromTheBottomLeft) {
    const glm::mat4 ui = Camera::UiProjection(1280, 720);
    const glm::vec4 origin = ui * glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    const glm::vec4 corner = ui * glm::vec4(1280.0f, 720.0f, 0.0f, 1.0f);
    EXPECT_NEAR(origin.x, -1.0f, 1e-6f);
    EXPECT_NEAR(origin.y, -1.0f, 1e-6f);
    EXPECT_NEAR(corner.x, 1.0f, 1e-6f);
    EXPECT_NEAR(corner.y, 1.0f, 1e-6f);
}

}  // namespace
}  // namespace kite::engine::gles3

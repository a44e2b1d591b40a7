#include "engine/render/gles3/camera.h"

#include <gtest/gtest.h>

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

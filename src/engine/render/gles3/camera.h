// A perspective camera for the world and the pixel projection of the UI.
//
// The world is left-handed (x east, y up, z north) and a camera looks along its own forward (0, 0, 1). GL's clip
// space looks down -z of a right-handed frame, so the view matrix mirrors z; that mirror also turns the winding
// of every triangle, which is why front faces that are counter-clockwise in the world are clockwise in GL.
#pragma once

#include <glm/glm.hpp>

#include "base/quaternion.h"
#include "base/vector3.h"

namespace kite::engine::gles3 {

struct CameraDef {
    float fieldOfViewDegrees = 60.0f;
    float nearPlane = 0.3f;
    float farPlane = 2000.0f;
};

class Camera final {
public:
    explicit Camera(const CameraDef& def = {}) : def_(def) {}

    void SetPose(base::Vector3 position, base::Quaternion rotation);
    // Width over height of the picture the camera draws into; sizes of 0 keep the previous aspect.
    void SetViewport(int width, int height);

    base::Vector3 Position() const { return position_; }
    base::Quaternion Rotation() const { return rotation_; }

    glm::mat4 View() const;
    glm::mat4 Projection() const;
    glm::mat4 ViewProjection() const { return Projection() * View(); }

    // Pixels with the origin at the bottom left and y up, as the UI is laid out.
    static glm::mat4 UiProjection(int width, int height);

private:
    CameraDef def_;
    base::Vector3 position_;
    base::Quaternion rotation_;
    float aspect_ = 16.0f / 9.0f;
};

}  // namespace kite::engine::gles3

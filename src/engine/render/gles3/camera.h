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

// The field of view is held across the picture, so a phone upright or on its side sees the same width of forest
// beside the way ahead; an upright phone sees more above and below instead.
struct CameraDef {
    float horizontalFieldOfViewDegrees = 80.0f;
    // How high above a level look the picture's top edge may reach. A tall picture that would see further up than
    // this is shifted down instead, so its horizon rises above the middle and the picture shows the ground ahead
    // rather than the canopy overhead; it is shifted, not the eye tilted, so trunks stay upright on the screen.
    float maxDegreesAboveHorizon = 55.0f;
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
    // The angle between the picture's top and bottom edges, for the current aspect.
    float VerticalFieldOfViewDegrees() const;
    // Where a level look's horizon sits, as a share of the picture's height from the bottom.
    float HorizonHeight() const;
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

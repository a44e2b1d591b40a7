#include "engine/render/gles3/camera.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace kite::engine::gles3 {

void Camera::SetPose(base::Vector3 position, base::Quaternion rotation) {
    position_ = position;
    rotation_ = rotation;
}

void Camera::SetViewport(int width, int height) {
    if (width > 0 && height > 0) {
        aspect_ = static_cast<float>(width) / static_cast<float>(height);
    }
}

glm::mat4 Camera::View() const {
    const glm::quat rotation(rotation_.w, rotation_.x, rotation_.y, rotation_.z);
    const glm::mat4 worldToCamera = glm::mat4_cast(glm::conjugate(glm::normalize(rotation))) *
                                    glm::translate(glm::mat4(1.0f), -glm::vec3(position_.x, position_.y, position_.z));
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * worldToCamera;
}

float Camera::VerticalFieldOfViewDegrees() const {
    const float halfWidth = std::tan(glm::radians(def_.horizontalFieldOfViewDegrees) * 0.5f);
    return glm::degrees(2.0f * std::atan(halfWidth / aspect_));
}

glm::mat4 Camera::Projection() const {
    glm::mat4 projection =
        glm::perspective(glm::radians(VerticalFieldOfViewDegrees()), aspect_, def_.nearPlane, def_.farPlane);
    // A lens shift: every point moves up the screen by the same share of its height, whatever its depth (clip w
    // is the depth ahead, which is -z in GL's view space).
    projection[2][1] = -(2.0f * HorizonHeight() - 1.0f);
    return projection;
}

float Camera::HorizonHeight() const {
    const float halfHeight = std::tan(glm::radians(VerticalFieldOfViewDegrees()) * 0.5f);
    const float highest = std::tan(glm::radians(def_.maxDegreesAboveHorizon));
    // In device coordinates the top edge is 1 - horizon; the shift keeps it at the highest angle allowed.
    const float horizon = std::max(1.0f - highest / halfHeight, 0.0f);
    return 0.5f * (horizon + 1.0f);
}

glm::mat4 Camera::UiProjection(int width, int height) {
    return glm::ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height), -1.0f, 1.0f);
}

}  // namespace kite::engine::gles3

#include "engine/render/gles3/camera.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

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

glm::mat4 Camera::Projection() const {
    return glm::perspective(glm::radians(def_.fieldOfViewDegrees), aspect_, def_.nearPlane, def_.farPlane);
}

glm::mat4 Camera::UiProjection(int width, int height) {
    return glm::ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height), -1.0f, 1.0f);
}

}  // namespace kite::engine::gles3

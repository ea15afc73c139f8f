/*
 * Turns a DrawCamera into its view and projection matrices, from the arguments alone.
 */
#include "platform/render/camera_matrices.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace lr {

glm::mat4 viewMatrix(const DrawCamera& camera) {
    const Quaternion q = camera.rotation.normalized();
    const glm::mat4 rotation = glm::mat4_cast(glm::quat(q.w, q.x, q.y, q.z));
    // Inverse of the camera's placement: the position is undone first, then the rotation, whose
    // transpose is its inverse.
    const glm::mat4 toCamera =
        glm::transpose(rotation) *
        glm::translate(glm::mat4(1), -glm::vec3(camera.position.x, camera.position.y, camera.position.z));
    return glm::scale(glm::mat4(1), glm::vec3(1, 1, -1)) * toCamera;
}

glm::mat4 projectionMatrix(const DrawCamera& camera, float aspect) {
    const float nearClip = std::max(camera.nearClip, 1e-4f);
    // Measured against the raised near plane: near 0 and far 0 become 0.0001 and 0.0001001, so the
    // depth range is not zero.
    const float farClip = std::max(camera.farClip, nearClip * 1.001f);
    if (aspect <= 0) aspect = 1;
    if (camera.orthographic) {
        const float h = std::max(camera.orthoSize, 1e-4f);
        return glm::ortho(-h * aspect, h * aspect, -h, h, nearClip, farClip);
    }
    const float fov = std::clamp(camera.fieldOfView, 0.01f, 179.0f);
    return glm::perspective(glm::radians(fov), aspect, nearClip, farClip);
}

} // namespace lr

/*
 * Builds the view and projection matrices for a camera or a headset eye with glm.
 */
#include "platform/render/RenderView.h"

#include "platform/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace tavrel {

glm::mat4 RenderView::ViewMatrix(const Vector3& position, const Quaternion& rotation) {
    // Turns first, then moves. Its inverse brings the world to the eye, and the z flip comes last:
    // a point 2 ahead of the eye goes from z = 2 to -2.
    const glm::mat4 eyeWorld = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation);
    // The runtime looks along +Z with +X to the right; GL eye space looks along -Z.
    return glm::scale(glm::mat4(1.0f), Vector3(1, 1, -1)) * glm::inverse(eyeWorld);
}

glm::mat4 RenderView::Frustum(float angleLeft, float angleRight, float angleUp, float angleDown, float near,
                              float far) {
    // An edge lies at near * tan(angle) on the near plane: 45 degrees with near 0.1 gives 0.1.
    return glm::frustum(near * std::tan(angleLeft), near * std::tan(angleRight), near * std::tan(angleDown),
                        near * std::tan(angleUp), near, far);
}

RenderView RenderView::OfCamera(const Camera& camera, int width, int height) {
    const Transform& eye = camera.transform();
    // A height of zero would divide by zero, so it falls back to a square picture.
    const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
    RenderView view;
    view.view = ViewMatrix(eye.position(), eye.rotation());
    view.projection = glm::perspective(glm::radians(camera.fieldOfView), aspect, camera.near, camera.far);
    view.width = width;
    view.height = height;
    view.clearColor = camera.clearColor;
    return view;
}

} // namespace tavrel

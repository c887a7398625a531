/*
 * Lists the camera's data fields for the engine's type description.
 */
#include "platform/render/Camera.h"

namespace engine {

void Camera::describe(TypeBuilder<Camera>& t) {
    MM_FIELDS(t, fieldOfView, nearClipPlane, farClipPlane, depth, clearFlags, backgroundColor);
}

}  // namespace engine

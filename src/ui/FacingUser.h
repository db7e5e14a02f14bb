#pragma once
// How panels turn toward the user. A panel that faces its viewer points its forward axis (+Z) at
// the eyes, with world up. A Canvas's images and labels read from their −Z side, so the content
// of such a panel is turned half a turn about Y in the scene data (each direct child of the
// turning object has rotation [0, 180, 0], its position mirrored in x and z): what the author laid
// out for a reader in front then reads from where the user stands. `tavrel-vr lint-ui` reports a
// label whose readable side is turned away from the camera.
#include "platform/core/Transform.h"
#include "platform/math/Math.h"

namespace tavrel {

// The eyes' forward axis made level and normalised; `kept` holds the last usable one, for a user
// looking straight up or down.
Vector3 LevelViewDirection(const Transform& eyes, Vector3& kept);

// Points `panel`'s forward axis at `eyes` with world up.
void FaceViewer(Transform& panel, const Vector3& eyes);

} // namespace tavrel

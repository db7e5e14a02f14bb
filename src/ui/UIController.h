#pragma once
// The hand menu. It follows `_followTransform` (a point near the user's hand) with acceleration and
// braking: a resting menu stays put while the point is within `_followTolerance`, otherwise it
// speeds up to `_followSpeed` and brakes so as to stop exactly on the point. It always faces the
// user, seen from the pivot of whichever sub-panel is open, and it can be pinned (`Freeze`), which
// stops following and makes Show a no-op. Its +Z turns to the user, so the content of the menu is
// authored turned half a turn (see ui/FacingUser.h).
#include "platform/core/Component.h"
#include "platform/math/Math.h"
#include "ui/PlayerCamera.h"

#include <vector>

namespace tavrel {

class UIController : public Component {
public:
    // An alternative look-at pivot, used while its object is active in the hierarchy.
    struct LookAtObject {
        Ref<GameObject> gameObject;
        Ref<Transform> transform;
    };

    Ref<Transform> _followTransform;
    float _followTolerance = 0.05f;
    float _followAcceleration = 4.0f; // must be positive (checked when the scene loads)
    float _followSpeed = 2.0f;
    Vector3 _shift{0, 0, 0};
    bool _overrideXRotation = false;
    float _xRotation = 0;
    Ref<Transform> _dashboardLookAtTransform;
    std::vector<LookAtObject> _objectsLookAtTransforms;
    bool _isReseted = true; // the first update snaps onto the target
    bool _inMotion = false;
    float _speed = 0;
    bool _freeze = false;
    Vector3 _positionBkp{0, 0, 0};
    Vector3 _playerToMenu{0, 0, 0};

    void Show(bool show);
    void Freeze(bool freeze);
    void PrepareForTeleport();
    void ResetAfterTeleport();
    void UpdateTransformation();
    void UpdatePosition(Vector3 position);
    void UpdateRotation();
    void LookAt();

    void Update() override;

private:
    PlayerCamera camera_;
};

} // namespace tavrel

/*
 * Moves the menu towards a followed point each frame and turns it to the viewer.
 * UpdateTransformation decides how far to go, then UpdatePosition places the menu and
 * UpdateRotation turns it, both through LookAt. _speed and _inMotion carry the motion from frame
 * to frame, and _isReseted asks for a jump instead of a glide. Around a teleport,
 * PrepareForTeleport must run before the player moves and ResetAfterTeleport after.
 */
#include "ui/UIController.h"

#include "platform/core/Runtime.h"
#include "platform/reflect/Reflect.h"
#include "ui/FacingUser.h"

#include <cmath>

namespace tavrel {

void UIController::Update() {
    if (!_freeze) UpdateTransformation();
}

void UIController::Show(bool show) {
    if (_freeze) return;
    // Tested before SetActive, which would make the menu look already shown. A hidden menu then
    // jumps to the point instead of gliding from its old place.
    if (show && !gameObject().activeInHierarchy()) _isReseted = true;
    gameObject().SetActive(show);
    if (_isReseted) UpdateTransformation();
}

void UIController::Freeze(bool freeze) {
    _freeze = freeze;
}

void UIController::PrepareForTeleport() {
    _playerToMenu = transform().position() - camera_.Required().position();
}

void UIController::ResetAfterTeleport() {
    if (_freeze) {
        // A pinned menu keeps its height and its world offset from the eyes: with the offset (0.3,
        // -0.4, 0.5) and eyes now at x 4, z 2, it lands at x 4.3, z 2.5.
        const Vector3 eyes = camera_.Required().position();
        transform().set_position(
            {eyes.x + _playerToMenu.x, transform().position().y, eyes.z + _playerToMenu.z});
        return;
    }
    UpdatePosition(_followTransform->position());
    UpdateRotation();
}

void UIController::UpdateTransformation() {
    const Vector3 target = _followTransform->position();
    if (_isReseted) {
        UpdatePosition(target);
        UpdateRotation();
        _isReseted = false;
        return;
    }
    const float distance = glm::length(target - _positionBkp);
    // The tolerance holds only for a resting menu; one in motion goes on until it reaches the
    // point.
    if (distance <= _followTolerance && !_inMotion) {
        UpdateRotation();
        return;
    }
    // With the defaults, full speed 2 and acceleration 4 give a braking distance of 4 / 8 = 0.5,
    // so slowing starts inside half a unit.
    const float a = _followAcceleration;
    const float dt = static_cast<float>(clock().deltaTime());
    // Closer than the braking distance v^2 / 2a: slow down so as to stop on the target.
    if (std::sqrt(2 * distance / a) < _speed / a)
        _speed = std::max(0.0f, _speed - a * dt);
    else
        _speed = std::min(_followSpeed, _speed + a * dt);
    // Lands on the point when this step would reach or pass it. This also catches a distance of
    // zero, which normalize below could not take.
    if (_speed * dt >= distance) {
        UpdatePosition(target);
        UpdateRotation();
        _speed = 0;
        _inMotion = false;
        return;
    }
    _inMotion = true;
    UpdatePosition(_positionBkp + glm::normalize(target - _positionBkp) * (_speed * dt));
    UpdateRotation();
}

void UIController::UpdatePosition(Vector3 position) {
    // Kept without _shift, so the distance to the point is not thrown off by it.
    _positionBkp = position;
    transform().set_position(position);
    LookAt();
    // The shift runs along the menu's own axes, so the menu has to be turned first.
    transform().set_position(transform().position() + transform().rotation() * _shift);
}

void UIController::UpdateRotation() {
    LookAt();
    if (!_overrideXRotation) return;
    Vector3 euler = transform().eulerAngles();
    euler.x = _xRotation;
    transform().set_eulerAngles(euler);
}

void UIController::LookAt() {
    Transform* pivot = _dashboardLookAtTransform.get();
    for (const LookAtObject& entry : _objectsLookAtTransforms) {
        const GameObject* object = entry.gameObject.get();
        if (object && object->activeInHierarchy() && entry.transform) {
            pivot = entry.transform.get();
            break;
        }
    }
    if (!pivot) pivot = &transform();
    FaceViewer(*pivot, camera_.Required().position());
    const Quaternion facing = pivot->rotation();
    // The menu takes over the pivot's world rotation and the pivot's local one is cleared;
    // otherwise a pivot below the menu would be turned twice.
    transform().set_rotation(facing);
    if (pivot != &transform()) pivot->set_localRotation(math::Identity());
}

namespace {
void CheckFollow(const UIController& menu, ReadContext& context) {
    if (menu._followAcceleration > 0) return;
    ReadContext::Scope scope(context, "_followAcceleration");
    context.Error("must be positive: the menu divides by it to brake");
}
} // namespace

TAVREL_REGISTER(UIController) {
    registry.Record<UIController::LookAtObject>("UIController.LookAtObject")
        .TAVREL_FIELD(gameObject)
        .TAVREL_FIELD(transform);
    registry.Component<UIController>("UIController")
        .Summary("Hand menu that follows a point near the hand, faces the user and can be pinned")
        .Validate(&CheckFollow)
        .TAVREL_FIELD(_followTransform)
        .TAVREL_FIELD(_followTolerance)
        .TAVREL_FIELD(_followAcceleration)
        .TAVREL_FIELD(_followSpeed)
        .TAVREL_FIELD(_shift)
        .TAVREL_FIELD(_overrideXRotation)
        .TAVREL_FIELD(_xRotation)
        .TAVREL_FIELD(_dashboardLookAtTransform)
        .TAVREL_FIELD(_objectsLookAtTransforms)
        .TAVREL_FIELD(_isReseted)
        .TAVREL_FIELD(_inMotion)
        .TAVREL_FIELD(_speed)
        .TAVREL_FIELD(_freeze)
        .TAVREL_FIELD(_positionBkp)
        .TAVREL_FIELD(_playerToMenu)
        .Method("Show", &UIController::Show)
        .Method("Freeze", &UIController::Freeze)
        .Method("PrepareForTeleport", &UIController::PrepareForTeleport)
        .Method("ResetAfterTeleport", &UIController::ResetAfterTeleport)
        .Method("UpdateTransformation", &UIController::UpdateTransformation)
        .Method("UpdatePosition", &UIController::UpdatePosition)
        .Method("UpdateRotation", &UIController::UpdateRotation)
        .Method("LookAt", &UIController::LookAt);
}

} // namespace tavrel

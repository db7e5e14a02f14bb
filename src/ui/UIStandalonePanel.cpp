/*
 * Places a panel in front of the viewer and switches its object on and off. Start deactivates it
 * and ties the close button to Hide; Show activates it and then computes a position from the
 * current pose of the eyes. Nothing here follows the user from frame to frame, so an open panel
 * stays put until Reset or a direct RecalculatePosition call.
 */
#include "ui/UIStandalonePanel.h"

#include "platform/core/Log.h"
#include "platform/reflect/Reflect.h"
#include "ui/FacingUser.h"
#include "ui/UIButton.h"

namespace tavrel {

void UIStandalonePanel::Start() {
    gameObject().SetActive(false);
    if (UIButton* close = _closeButton.get()) {
        // Remembered separately so that OnDestroy unsubscribes from the button that holds the
        // callback, even if `_closeButton` has been pointed at another since.
        subscribedClose_ = _closeButton;
        closeSubscription_ = close->onTouchIn.Subscribe([this](UIButton&) { Hide(); });
    }
}

void UIStandalonePanel::OnDestroy() {
    if (UIButton* close = subscribedClose_.get()) close->onTouchIn.Unsubscribe(closeSubscription_);
    subscribedClose_.reset();
}

void UIStandalonePanel::Show() {
    if (gameObject().activeInHierarchy()) return;
    gameObject().SetActive(true);
    RecalculatePosition();
}

void UIStandalonePanel::Hide() {
    gameObject().SetActive(false);
    Debug::Log("HIDE by CLOSE BUTTON");
}

void UIStandalonePanel::Reset() {
    if (gameObject().activeInHierarchy()) RecalculatePosition();
}

void UIStandalonePanel::RecalculatePosition() {
    Transform& eyes = camera_.Required();
    const Vector3 c = eyes.position();
    const Vector3 f = LevelViewDirection(eyes, lastForward_);
    const Vector3 ahead = f * _distanceFromPlayer;
    const Vector3 swung = math::AngleAxis(_rotationFromPlayer, math::kUp) * ahead;
    Transform& place = transform();
    place.set_position(c + ahead + swung + Vector3(0, _heightFromPlayer, 0));
    FaceViewer(place, c);
    // Applied after the turn toward the viewer, so `_xRotation` replaces the pitch which that turn
    // gave and keeps the other two angles.
    if (_overrideXRotation) {
        Vector3 euler = place.eulerAngles();
        euler.x = _xRotation;
        place.set_eulerAngles(euler);
    }
}

TAVREL_REGISTER(UIStandalonePanel) {
    registry.Component<UIStandalonePanel>("UIStandalonePanel")
        .Summary("Panel opened in front of the user and closed by its close button")
        .TAVREL_FIELD(_distanceFromPlayer)
        .TAVREL_FIELD(_heightFromPlayer)
        .TAVREL_FIELD(_rotationFromPlayer)
        .TAVREL_FIELD(_overrideXRotation)
        .TAVREL_FIELD(_xRotation)
        .TAVREL_FIELD(_closeButton)
        .Method("Show", &UIStandalonePanel::Show)
        .Method("Hide", &UIStandalonePanel::Hide)
        .Method("Reset", &UIStandalonePanel::Reset)
        .Method("RecalculatePosition", &UIStandalonePanel::RecalculatePosition);
}

} // namespace tavrel

/*
 * Runs each hand through a small cycle every frame: an empty pinching hand looks for a handle, a
 * holding hand drags it, and an opened pinch or a hidden handle ends the hold. The handle passes
 * the travel on to its bed's slider, while GameController is told to hide the holding hand and to
 * show the hands again on release.
 */
#include "showroom/HandsController.h"

#include "platform/core/Scene.h"
#include "platform/canvas/HandPinch.h"
#include "platform/reflect/Reflect.h"
#include "showroom/GameController.h"
#include "showroom/GameDirector.h"
#include "showroom/GrabableHandle.h"
#include "showroom/NewBedsController.h"

namespace tavrel {

void HandsController::SetHandControls(bool turnOn) {
    for (NewBedsController* bed : gameObject().scene().FindObjectsOfType<NewBedsController>(true))
        bed->TurnOnHandControls(turnOn);
}

void HandsController::SetPinch(bool right, bool pinching) {
    (right ? right_ : left_).pinching = pinching;
}

bool HandsController::IsHolding(bool right) const {
    return static_cast<bool>((right ? right_ : left_).held);
}

// The tip is looked up by name once and then cached; a failed lookup leaves the field empty, so
// the next call searches again.
Ref<Transform> HandsController::RightIndexTip() {
    if (!_rightIndexTip) {
        std::string name = "Finger2";
        if (auto* director = gameObject().scene().FindObjectOfType<GameDirector>(true))
            name = director->PravyPrst;
        if (GameObject* tip = gameObject().scene().FindByName(name, true))
            _rightIndexTip = Ref<Transform>(tip->transform());
    }
    return _rightIndexTip;
}

GrabableHandle* HandsController::NearestHandle(const Vector3& position) const {
    GrabableHandle* best = nullptr;
    float bestDistance = 0;
    // Only shown handles (active ones) can be taken; this runs once per pinch, not per frame.
    for (GrabableHandle* handle : gameObject().scene().FindObjectsOfType<GrabableHandle>()) {
        if (!handle->isActiveAndEnabled()) continue;
        const float distance = glm::length(handle->transform().position() - position);
        // The strict comparison keeps the first handle found when two are equally near; the radius
        // is each handle's own.
        if (distance <= handle->_grabRadius && (!best || distance < bestDistance)) {
            best = handle;
            bestDistance = distance;
        }
    }
    return best;
}

void HandsController::UpdateHand(Hand& hand, Transform* pinchPoint) {
    GrabableHandle* held = hand.held.get();
    // SetPinch can close a hand by itself, but a hand without a pinch point still grabs nothing,
    // since there is no position to measure from.
    const bool pinching = hand.pinching || (pinchPoint && IsPinching(pinchPoint->gameObject()));
    // A handle hidden mid-grab (hand controls switched off) lets go like a release.
    if (held && (!pinching || !pinchPoint || !held->isActiveAndEnabled())) {
        held->EndGrab();
        hand.held.reset();
        if (GameController* game = GameController::Instance()) game->ShowHands();
        return;
    }
    if (!pinchPoint || !pinching) return;
    if (held) {
        held->Drag(pinchPoint->position());
        return;
    }
    GrabableHandle* handle = NearestHandle(pinchPoint->position());
    // IsGrabbed keeps the second hand from taking over a held handle and resetting its starting
    // record.
    if (!handle || handle->IsGrabbed() || !handle->BeginGrab(pinchPoint->position())) return;
    hand.held = Ref<GrabableHandle>(handle);
    if (GameController* game = GameController::Instance()) {
        if (game->GrabbedByRightHand(handle->transform()))
            game->HideRightHand();
        else
            game->HideLeftHand();
    }
}

// The left hand goes first, so it wins when both hands pinch the same free handle in one frame.
void HandsController::Update() {
    UpdateHand(left_, _leftHand.get());
    UpdateHand(right_, _rightHand.get());
}

TAVREL_REGISTER(HandsController) {
    registry.Component<HandsController>("HandsController")
        .Summary("Drags bed handles with pinching hands and shows or hides the handles")
        .TAVREL_FIELD(_leftHand)
        .TAVREL_FIELD(_rightHand)
        .TAVREL_FIELD(_rightIndexTip)
        .Method("SetHandControls", &HandsController::SetHandControls)
        .Method("SetPinch", &HandsController::SetPinch);
}

} // namespace tavrel

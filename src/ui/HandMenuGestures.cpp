/*
 * Polls the palm test and the fingertip distance each frame and drives the menu's Show and Freeze
 * from them; only the pinch carries state from one frame to the next.
 */
#include "ui/HandMenuGestures.h"

#include "platform/core/Transform.h"
#include "platform/reflect/Reflect.h"
#include "ui/TabletController.h"
#include "ui/UIController.h"

namespace tavrel {

void HandMenuGestures::Start() {
    _menu->Show(false);
}

bool HandMenuGestures::IsPinching() const {
    const Transform* thumb = _leftThumbTip.get();
    const Transform* middle = _leftMiddleTip.get();
    // A missing fingertip counts as not pinching.
    return thumb && middle && glm::length(thumb->position() - middle->position()) < _pinchDistance;
}

void HandMenuGestures::Update() {
    UIController& menu = *_menu;
    const bool facing = _palmTest->IsFacePalm();
    menu.Show(facing);
    const bool pinching = IsPinching();
    if (pinching && !wasPinching_ && facing) menu.Freeze(!menu._freeze);
    // Stored even while the palm is turned away, so a pinch closed beforehand and still held does
    // not toggle the freeze when the palm comes round.
    wasPinching_ = pinching;
}

TAVREL_REGISTER(HandMenuGestures) {
    registry.Component<HandMenuGestures>("HandMenuGestures")
        .Summary("Shows the hand menu while the left palm faces the user; a thumb-middle pinch pins it")
        .TAVREL_FIELD(_menu)
        .TAVREL_FIELD(_palmTest)
        .TAVREL_FIELD(_leftThumbTip)
        .TAVREL_FIELD(_leftMiddleTip)
        .TAVREL_FIELD(_pinchDistance)
        .Property("IsPinching", &HandMenuGestures::IsPinching);
}

} // namespace tavrel

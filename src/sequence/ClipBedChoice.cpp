/*
 * Swaps one bed and its screen with a list of others. Show and Hide switch the objects, and
 * LateUpdate then watches their active flags, so whatever shows another bed need not call this
 * component.
 */
#include "sequence/ClipBedChoice.h"

#include "platform/reflect/Reflect.h"

#include <algorithm>

namespace tavrel {

void ClipBedChoice::Show() {
    // The others must be off before LateUpdate next runs, or it would take one for a newly chosen
    // bed and hide this one.
    for (auto& model : _otherModels)
        model->SetActive(false);
    for (auto& screen : _otherScreens)
        screen->SetActive(false);
    _model->SetActive(true);
    _screen->SetActive(true);
    shown_ = true;
}

void ClipBedChoice::Hide() {
    shown_ = false;
    _model->SetActive(false);
    _screen->SetActive(false);
}

void ClipBedChoice::LateUpdate() {
    if (!shown_) return;
    const auto isShown = [](const Ref<GameObject>& object) { return object.get() && object->activeSelf(); };
    if (std::any_of(_otherModels.begin(), _otherModels.end(), isShown)) {
        Hide();
        return;
    }
    const bool choosing = isShown(_chooser);
    // Equal flags mean the screen is wrong: chooser open and screen on turns it off, both off
    // turns it on. Without a chooser the screen stays on.
    if (GameObject* screen = _screen.get(); screen && screen->activeSelf() == choosing)
        screen->SetActive(!choosing);
}

TAVREL_REGISTER(ClipBedChoice) {
    registry.Component<ClipBedChoice>("ClipBedChoice")
        .Summary("Shows a clip-driven bed and its tablet screen in place of the catalogue's beds")
        .TAVREL_FIELD(_model)
        .TAVREL_FIELD(_screen)
        .TAVREL_FIELD(_otherModels)
        .TAVREL_FIELD(_otherScreens)
        .TAVREL_FIELD(_chooser)
        .Property("shown", &ClipBedChoice::shown)
        .Method("Show", &ClipBedChoice::Show)
        .Method("Hide", &ClipBedChoice::Hide);
}

} // namespace tavrel

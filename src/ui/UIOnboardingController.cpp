/*
 * Drives the panel from one step counter. The panel's onNext and onPrev events change state, and
 * UpdatePanel then redraws the panel for the resulting step, so the counter alone determines what
 * is shown.
 */
#include "ui/UIOnboardingController.h"

#include "platform/reflect/Reflect.h"
#include "ui/UIOnboardingPanel.h"

namespace tavrel {

void UIOnboardingController::Start() {
    UIOnboardingPanel& panel = *_onBoardingPanel;
    // Remembering the panel that was subscribed to lets OnDestroy remove the listeners from that
    // same one, even if _onBoardingPanel is reassigned meanwhile.
    subscribed_ = _onBoardingPanel;
    nextSubscription_ = panel.onNext.AddListener([this] { OnNext(); });
    prevSubscription_ = panel.onPrev.AddListener([this] { OnPrev(); });
    // Draws the first step without waiting for a press; state is a registered field, so it need
    // not start at 0.
    UpdatePanel();
}

void UIOnboardingController::OnDestroy() {
    if (UIOnboardingPanel* panel = subscribed_.get()) {
        panel->onNext.RemoveListener(nextSubscription_);
        panel->onPrev.RemoveListener(prevSubscription_);
    }
    subscribed_.reset();
}

void UIOnboardingController::OnNext() {
    ++state;
    UpdatePanel();
}

void UIOnboardingController::OnPrev() {
    // Stops at the welcome step: from 2 it goes to 1, and from 0 it stays at 0.
    if (state > 0) --state;
    UpdatePanel();
}

void UIOnboardingController::UpdatePanel() {
    using Buttons = UIOnboardingPanel::ButtonAppearance;
    UIOnboardingPanel& panel = *_onBoardingPanel;
    switch (state) {
    case 0:
        panel.ShowText(_welcome, Buttons::NoneNext);
        break;
    case 1:
        panel.ShowVideoAndText(_showMenuVideo, _showMenu, Buttons::PrevNext);
        break;
    case 2:
        panel.ShowVideoAndText(_pinMenuVideo, _pinMenu, Buttons::PrevClose);
        break;
    // Next on step 2 makes state 3, which lands here and ends the onboarding.
    default:
        panel.Hide();
        break;
    }
}

TAVREL_REGISTER(UIOnboardingController) {
    registry.Component<UIOnboardingController>("UIOnboardingController")
        .Summary("Steps the hand-menu onboarding: welcome, show the menu, pin the menu")
        .TAVREL_FIELD(_onBoardingPanel)
        .TAVREL_FIELD(_showMenuVideo)
        .TAVREL_FIELD(_pinMenuVideo)
        .TAVREL_FIELD(state)
        .Method("OnNext", &UIOnboardingController::OnNext)
        .Method("OnPrev", &UIOnboardingController::OnPrev)
        .Method("UpdatePanel", &UIOnboardingController::UpdatePanel);
}

} // namespace tavrel

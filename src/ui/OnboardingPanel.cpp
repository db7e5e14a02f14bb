/*
 * Keeps one screen active by hiding them all and then showing the one at _currentScreen.
 * ShowOnboarding has to come first, as it stores the finish callback and resets the index.
 * NextStep and SkipOnboarding end the run through that callback, which is left to put the panel
 * itself away.
 */
#include "ui/OnboardingPanel.h"

#include "platform/reflect/Reflect.h"

namespace tavrel {

void OnboardingPanel::HideAll() {
    for (auto& screen : _onboardingScreens)
        screen->SetActive(false);
}

void OnboardingPanel::ShowOnboarding(std::function<void()> onboardingFinish) {
    _onboardingFinish = std::move(onboardingFinish);
    _currentScreen = 0;
    HideAll();
    if (!_onboardingScreens.empty()) _onboardingScreens[0]->SetActive(true);
}

void OnboardingPanel::NextStep() {
    HideAll();
    ++_currentScreen;
    // With three screens, the third call makes the index 3 and ends the run; with none, the first
    // call does.
    if (_currentScreen < 0 || _currentScreen >= static_cast<int>(_onboardingScreens.size())) {
        // Copied: the callback may start the onboarding again and replace itself.
        if (auto finish = _onboardingFinish) finish();
        return;
    }
    _onboardingScreens[_currentScreen]->SetActive(true);
}

void OnboardingPanel::SkipOnboarding() {
    if (auto finish = _onboardingFinish) finish();
}

TAVREL_REGISTER(OnboardingPanel) {
    registry.Component<OnboardingPanel>("OnboardingPanel")
        .Summary("Steps through the onboarding screens")
        .TAVREL_FIELD(_onboardingScreens)
        .TAVREL_FIELD(_currentScreen)
        .Method("NextStep", &OnboardingPanel::NextStep)
        .Method("SkipOnboarding", &OnboardingPanel::SkipOnboarding);
}

} // namespace tavrel

#pragma once
// Steps through the tablet's onboarding screens, one at a time, and runs a finish callback when the
// user goes past the last one or skips.
#include "platform/core/Component.h"

#include <functional>
#include <vector>

namespace tavrel {

class OnboardingPanel : public Component {
public:
    std::vector<Ref<GameObject>> _onboardingScreens;
    std::function<void()> _onboardingFinish;
    int _currentScreen = 0;

    void ShowOnboarding(std::function<void()> onboardingFinish);
    void NextStep();
    void SkipOnboarding();

private:
    void HideAll();
};

} // namespace tavrel

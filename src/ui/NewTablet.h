#pragma once
// Switches the tablet's screen area between the current bed's controls, the bed chooser and the
// onboarding screens, and opens the solutions and modifications windows over the controls (never
// both at once).
#include "platform/core/Component.h"
#include "showroom/TabletWindows.h"

#include <vector>

namespace tavrel {

class OpenableWindow;
class OnboardingPanel;

class NewTablet : public TabletWindows {
public:
    Ref<GameObject> _corviaXTablet;
    Ref<GameObject> _serinto4Tablet;
    Ref<GameObject> _tramo200Tablet;
    Ref<GameObject> _ivra2Tablet;
    Ref<GameObject> _fenlaTablet;
    Ref<GameObject> _chooseBedWindow;
    std::vector<Ref<OpenableWindow>> _openanbleSolutions;
    std::vector<Ref<OpenableWindow>> _openanbleModifications;
    std::vector<Ref<GameObject>> _chooseBedNamesTexts; // by Beds value
    bool _showOnboarding = false;
    Ref<OnboardingPanel> _onboardingPanel;

    void OpenCurrentTablet();
    void OpenChooseBed();
    void CloseChooseBed();
    void OpenSolution();
    void CloseSolution() override;
    void OpenModification();
    void CloseModification() override;
    void ShowOnboarding();
    void CloseOnboarding();

    void Start() override;

private:
    void HideControlScreens();
    void LeaveOnboarding();
    // The control screen of bed value `bed`; nullptr for a value without one.
    GameObject* ControlScreenOf(int bed) const;
};

} // namespace tavrel

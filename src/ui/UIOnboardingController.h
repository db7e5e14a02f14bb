#pragma once
// Walks a first-time user through the hand-menu onboarding: a welcome text, then how to show the
// menu and how to pin it, each with its video. Next past the last step hides the panel.
#include "platform/core/Component.h"
#include "platform/video/VideoClip.h"

namespace tavrel {

class UIOnboardingPanel;

class UIOnboardingController : public Component {
public:
    static constexpr const char* _welcome =
        "<b>Welcome to TAVREL Virtual Reality environment.</b><br>You will soon experience real-time, hands-on "
        "interaction with our products.<size=7><br><br></size>You will be able to select a product, modify it, "
        "understand its key features, and control its moves through an interactive controller.<size=7><br><br>"
        "</size>With one click, you can adjust the bed into a desired position and understand the benefits for "
        "both patients and caregivers.<size=7><br><br></size>Feel free to leave the controller aside and enjoy a "
        "360° walk around our bed. Or look underneath and explore how our height-adjustment poles work.<size=7>"
        "<br><br></size>Simply explore how we design our products to help you care.";
    static constexpr const char* _showMenu =
        "<b>Menu</b><br>To show the menu, please, turn your left palm toward you.";
    static constexpr const char* _pinMenu =
        "<b>Menu Pinning</b><br>To pin the menu please pinch your thumb and middle finger.";

    Ref<UIOnboardingPanel> _onBoardingPanel;
    AssetRef<VideoClip> _showMenuVideo;
    AssetRef<VideoClip> _pinMenuVideo;
    int state = 0;

    void OnNext();
    void OnPrev();
    void UpdatePanel();

    void Start() override;
    void OnDestroy() override;

private:
    int nextSubscription_ = 0;
    int prevSubscription_ = 0;
    Ref<UIOnboardingPanel> subscribed_;
};

} // namespace tavrel

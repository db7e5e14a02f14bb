#pragma once
// The hand-menu onboarding panel: a text alone, or a video with a shorter text beside it, and the
// previous and next buttons. Unlike other standalone panels it is visible from the start, placed in
// front of the user at `_overrideHeight`.
#include "platform/core/EventList.h"
#include "platform/video/VideoClip.h"
#include "ui/UIStandalonePanel.h"

#include <string>

namespace tavrel {

class TextLabel;
class UIDashboardButton;
class VideoPlayer;

class UIOnboardingPanel : public UIStandalonePanel {
public:
    enum class ButtonAppearance { NoneNext = 0, PrevNext = 1, PrevClose = 2 };

    Ref<VideoPlayer> _videoPlayer;
    Ref<TextLabel> _textHalf;
    Ref<TextLabel> _textFull;
    float _overrideHeight = 1.4f;
    Ref<UIDashboardButton> _prevButton;
    Ref<UIDashboardButton> _nextButton;
    EventList onPrev;
    EventList onNext;

    void ShowText(std::string text, ButtonAppearance buttonAppearance);
    void ShowVideoAndText(AssetRef<VideoClip> video, std::string text, ButtonAppearance buttonAppearance);
    void SetButtonAppearance(ButtonAppearance buttonAppearance);
    void OnPrev() { onPrev.Invoke(); }
    void OnNext() { onNext.Invoke(); }

    void Start() override;
    void OnDestroy() override;

private:
    int prevSubscription_ = 0;
    int nextSubscription_ = 0;
    Ref<UIDashboardButton> subscribedPrev_, subscribedNext_;
};

} // namespace tavrel

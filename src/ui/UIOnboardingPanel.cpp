/*
 * Presents either text alone or a video with text, and turns button touches into OnPrev and
 * OnNext. Each of the two show methods switches off the other's layout, so they can follow one
 * another in any order. Both finish in SetButtonAppearance, which adapts the buttons to the step.
 * Start builds on the base panel's start, and OnDestroy undoes the button subscriptions after the
 * base cleanup.
 */
#include "ui/UIOnboardingPanel.h"

#include "platform/canvas/TextLabel.h"
#include "platform/core/Transform.h"
#include "platform/reflect/Reflect.h"
#include "platform/video/VideoPlayer.h"
#include "ui/ColorFade.h"
#include "ui/UIDashboardButton.h"

namespace tavrel {

void UIOnboardingPanel::Start() {
    UIStandalonePanel::Start();
    // Coming after the base start, this leaves the object active whatever state that start left it
    // in.
    gameObject().SetActive(true);
    if (UIDashboardButton* prev = _prevButton.get()) {
        // The button is remembered with its subscription id, since the id is only meaningful to
        // the button that issued it.
        subscribedPrev_ = _prevButton;
        prevSubscription_ = prev->onTouchIn.Subscribe([this](UIButton&) { OnPrev(); });
    }
    if (UIDashboardButton* next = _nextButton.get()) {
        subscribedNext_ = _nextButton;
        nextSubscription_ = next->onTouchIn.Subscribe([this](UIButton&) { OnNext(); });
    }
    Reset();
    // Runs after Reset so that _overrideHeight has the last word on the height; x and z keep the
    // values they had.
    Vector3 position = transform().position();
    position.y = _overrideHeight;
    transform().set_position(position);
}

void UIOnboardingPanel::OnDestroy() {
    UIStandalonePanel::OnDestroy();
    if (UIDashboardButton* prev = subscribedPrev_.get()) prev->onTouchIn.Unsubscribe(prevSubscription_);
    if (UIDashboardButton* next = subscribedNext_.get()) next->onTouchIn.Unsubscribe(nextSubscription_);
    subscribedPrev_.reset();
    subscribedNext_.reset();
}

void UIOnboardingPanel::ShowText(std::string text, ButtonAppearance buttonAppearance) {
    // The player is optional for plain text, whereas ShowVideoAndText dereferences it and so needs
    // one assigned.
    if (VideoPlayer* player = _videoPlayer.get()) player->gameObject().SetActive(false);
    SetShown(_textHalf, false);
    SetShown(_textFull, true);
    _textFull->SetText(std::move(text));
    SetButtonAppearance(buttonAppearance);
}

void UIOnboardingPanel::ShowVideoAndText(AssetRef<VideoClip> video, std::string text,
                                         ButtonAppearance buttonAppearance) {
    VideoPlayer& player = *_videoPlayer;
    // ShowText may have switched this object off, so it is activated again before playback is
    // requested.
    player.gameObject().SetActive(true);
    SetShown(_textHalf, true);
    _textHalf->SetText(std::move(text));
    SetShown(_textFull, false);
    // The clip is assigned before Play so that playback starts on the new video and not on the
    // previous step's.
    player.set_clip(std::move(video));
    player.Play();
    SetButtonAppearance(buttonAppearance);
}

void UIOnboardingPanel::SetButtonAppearance(ButtonAppearance buttonAppearance) {
    // Stays null for a value outside the three cases, and the next button then keeps its label.
    const char* nextLabel = nullptr;
    switch (buttonAppearance) {
    case ButtonAppearance::NoneNext:
        SetShown(_prevButton, false);
        nextLabel = "NEXT";
        break;
    case ButtonAppearance::PrevNext:
        SetShown(_prevButton, true);
        nextLabel = "NEXT";
        break;
    case ButtonAppearance::PrevClose:
        SetShown(_prevButton, true);
        // Only the label differs from PrevNext: touching the button still runs OnNext, and it is
        // the listener that treats this as the end.
        nextLabel = "DONE";
        break;
    }
    if (!nextLabel) return;
    // The next button is relabelled but never hidden here; a missing button or label is skipped.
    if (TextLabel* label = _nextButton ? _nextButton->text() : nullptr) label->SetText(nextLabel);
}

TAVREL_REGISTER(UIOnboardingPanel) {
    registry.Enum<UIOnboardingPanel::ButtonAppearance>(
        "UIOnboardingPanel.ButtonAppearance",
        {{"NoneNext", UIOnboardingPanel::ButtonAppearance::NoneNext},
         {"PrevNext", UIOnboardingPanel::ButtonAppearance::PrevNext},
         {"PrevClose", UIOnboardingPanel::ButtonAppearance::PrevClose}});
    registry.Component<UIOnboardingPanel>("UIOnboardingPanel")
        .Base<UIStandalonePanel>()
        .Summary("Hand-menu onboarding panel: text or video with text, previous and next buttons")
        .TAVREL_FIELD(_videoPlayer)
        .TAVREL_FIELD(_textHalf)
        .TAVREL_FIELD(_textFull)
        .TAVREL_FIELD(_overrideHeight)
        .TAVREL_FIELD(_prevButton)
        .TAVREL_FIELD(_nextButton)
        .TAVREL_FIELD(onPrev)
        .TAVREL_FIELD(onNext)
        .Method("ShowText", &UIOnboardingPanel::ShowText)
        .Method("ShowVideoAndText", &UIOnboardingPanel::ShowVideoAndText)
        .Method("SetButtonAppearance", &UIOnboardingPanel::SetButtonAppearance)
        .Method("OnPrev", &UIOnboardingPanel::OnPrev)
        .Method("OnNext", &UIOnboardingPanel::OnNext);
}

} // namespace tavrel

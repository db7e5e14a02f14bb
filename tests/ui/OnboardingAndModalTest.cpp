// The hand-menu onboarding steps and the modal message's touch-layer protection and pulse.
#include "PanelWorld.h"
#include "platform/anim/Tween.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/video/VideoPlayer.h"
#include "ui/UIDashboardButton.h"
#include "ui/UIModalMessage.h"
#include "ui/UIOnboardingController.h"
#include "ui/UIOnboardingPanel.h"

#include <algorithm>
#include <memory>

namespace tavrel::test {
namespace {

// An in-memory clip that carries nothing but a length. The name becomes the reference's path,
// which is what Step() prints after "video".
AssetRef<VideoClip> Clip(const std::string& name, double length) {
    auto clip = std::make_shared<VideoClip>();
    clip->length = length;
    return AssetRef<VideoClip>(name, clip);
}

class Onboarding : public PanelWorld {
protected:
    Onboarding() {
        GameObject& object = world.Create("Onboarding");
        panel = &object.AddComponent<UIOnboardingPanel>();
        panel->_distanceFromPlayer = 0.4f;
        panel->_overrideHeight = 1.3f;
        panel->_videoPlayer = &world.Create("Video", &object).AddComponent<VideoPlayer>();
        panel->_textHalf = &world.Create("TextHalf", &object).AddComponent<TextLabel>();
        panel->_textFull = &world.Create("TextFull", &object).AddComponent<TextLabel>();
        // The buttons stand 0.6 apart and their proximity volumes reach 0.06 to either side, so a
        // finger on one is well outside the other.
        prev = &Button<UIDashboardButton>("Prev", {-0.3f, 1, 0.4f});
        next = &Button<UIDashboardButton>("Next", {0.3f, 1, 0.4f});
        next->_text = &world.Create("Label", &next->gameObject()).AddComponent<TextLabel>();
        panel->_prevButton = prev;
        panel->_nextButton = next;
        controller = &world.Create("Steps").AddComponent<UIOnboardingController>();
        controller->_onBoardingPanel = panel;
        controller->_showMenuVideo = Clip("show-menu", 4);
        controller->_pinMenuVideo = Clip("pin-menu", 5);
        // Everything must be wired before this frame: the controller draws its first step in it,
        // and the first test reads that step without doing anything more.
        world.Frames(1);
    }
    // Ends with the finger outside both volumes, so that the next Press is a fresh entry even when
    // it is on the same button.
    void Press(UIDashboardButton& button) {
        Touch(button.transform().position());
        Away();
    }
    // Flattens what the user sees into one string, always in the order text, video with its path,
    // prev, label of next. The first step gives "text NEXT", the second "video show-menu prev
    // NEXT".
    std::string Step() const {
        std::string shown;
        // Has to come first: the prev and next buttons are not children of the panel, so their own
        // flags do not tell that it is hidden.
        if (!panel->gameObject().activeSelf()) return "hidden";
        if (panel->_textFull->gameObject().activeSelf()) shown += "text ";
        if (panel->_videoPlayer->gameObject().activeSelf())
            shown += "video " + panel->_videoPlayer->clip.path() + " ";
        shown += prev->gameObject().activeSelf() ? "prev " : "";
        return shown + next->text()->text;
    }

    UIOnboardingPanel* panel = nullptr;
    UIOnboardingController* controller = nullptr;
    UIDashboardButton* prev = nullptr;
    UIDashboardButton* next = nullptr;
};

TEST_F(Onboarding, IsShownFromTheStartInFrontOfTheUserAtItsHeight) {
    EXPECT_EQ(Step(), "text NEXT");
    EXPECT_EQ(panel->_textFull->text, UIOnboardingController::_welcome);
    // The height is _overrideHeight, 1.3, and not taken from the eyes at 1.6. The depth is 0.8,
    // twice the fixture's _distanceFromPlayer of 0.4.
    ExpectNear(panel->transform().position(), {0, 1.3f, 0.8f});
}

TEST_F(Onboarding, StepsForwardAndBackAndEndsHidden) {
    Press(*prev);
    EXPECT_EQ(Step(), "text NEXT") << "previous on the first step redraws it";
    EXPECT_EQ(controller->state, 0);
    Press(*next);
    EXPECT_EQ(Step(), "video show-menu prev NEXT");
    EXPECT_EQ(panel->_textHalf->text, UIOnboardingController::_showMenu);
    Press(*next);
    EXPECT_EQ(Step(), "video pin-menu prev DONE");
    EXPECT_EQ(panel->_textHalf->text, UIOnboardingController::_pinMenu);
    Press(*next);
    EXPECT_EQ(Step(), "hidden");
    // The steps are states 0 to 2; finishing moves one past the last of them.
    EXPECT_EQ(controller->state, 3);
}

TEST_F(Onboarding, GoingBackRestartsTheStepsVideo) {
    Press(*next);
    world.Frames(100); // two seconds into the clip
    Press(*next);
    Press(*prev);
    EXPECT_EQ(Step(), "video show-menu prev NEXT");
    EXPECT_TRUE(panel->_videoPlayer->isPlaying());
    // Resumed instead of restarted, the clip would stand near 2 s. The tolerance leaves room for
    // the few 0.02 s frames that Press runs.
    EXPECT_NEAR(panel->_videoPlayer->time(), 0.0, 0.05);
}

// A modal message with its two bodies, a pulsing transfer button and a protection volume around
// it, and a button of the UI behind it.
class Modal : public PanelWorld {
protected:
    Modal() {
        GameObject& root = world.Create("Modal");
        root.transform().set_position(kMessage);
        modal = &root.AddComponent<UIModalMessage>();
        // In front of the eyes at (0, 1.6, 0): at kMessage.
        modal->_distanceFromPlayer = 0.5f;
        // 1.6 − 0.3 = 1.3 high and 0.5 ahead is where the root already stands, so opening the
        // message does not shift the protection volume away from the button behind it.
        modal->_heightFromPlayer = -0.3f;
        GameObject& panel = world.Create("Panel", &root);
        panel.SetActive(false);
        modal->_panel = &panel;
        modal->_transferModeActiveBox = &world.Create("TransferMode", &panel);
        modal->_titlDisabledBox = &world.Create("TiltDisabled", &panel);
        modal->_transferButton =
            &world.Create("Transfer", &*modal->_titlDisabledBox).AddComponent<CanvasGroup>();
        // On layer 1, and 0.3 deep around z = 0.5, so it spans 0.35 to 0.65 and encloses kBehind
        // at 0.55. It hangs on the root, not on the panel, so switching the panel off does not
        // switch the volume off.
        modal->_protectionCollider = &Volume("Protection", kMessage, 0.3f, 1, &root);
        behind = &Button<UIDashboardButton>("Behind", kBehind);
        world.Frames(1);
    }
    float Alpha() const { return modal->_transferButton->alpha; }

    const Vector3 kMessage{0, 1.3f, 0.5f};
    const Vector3 kBehind{0, 1.3f, 0.55f};
    UIModalMessage* modal = nullptr;
    UIDashboardButton* behind = nullptr;
};

TEST_F(Modal, SilencesTheUiBehindItUntilTheFingerHasLeftItsVolume) {
    modal->ShowTransfereModeAllowed();
    // The fingertip now ignores volumes below layer 1, which includes the button behind, built on
    // layer 0.
    EXPECT_EQ(tip->activeLayer(), 1);
    EXPECT_TRUE(modal->_transferModeActiveBox->activeSelf());
    EXPECT_FALSE(modal->_titlDisabledBox->activeSelf());
    auto presses = [this] { return std::count(heard.begin(), heard.end(), "Behind in"); };
    Touch(kBehind);
    EXPECT_EQ(presses(), 0);
    modal->Hide(); // the finger is still inside the volume
    EXPECT_EQ(tip->activeLayer(), 1);
    // This is 0.05 in front of the button, at z = 0.5: out of its touch volume but still inside
    // the protection volume. The layer stays up and the next touch goes unanswered.
    Near(kBehind);
    Touch(kBehind);
    EXPECT_EQ(presses(), 0);
    Away();
    EXPECT_EQ(tip->activeLayer(), 0);
    Touch(kBehind);
    EXPECT_EQ(presses(), 1);
}

TEST_F(Modal, OpensInFrontOfTheUsersHeadWhereverTheUserStands) {
    camera->set_position({2, 1.7f, 3});
    // Only the heading counts for the place: 2 − 0.5 = 1.5 along X, 1.7 − 0.3 = 1.4 high. If the
    // 30° pitch took part, the message would land lower and closer to the user.
    camera->set_eulerAngles({30, 270, 0}); // looking down and to the left (−X)
    modal->ShowTiltDisabled();
    ExpectNear(modal->transform().position(), {1.5f, 1.4f, 3});
    // Its forward axis points at the eyes, as every panel that turns to the user does.
    const Vector3 toEyes = glm::normalize(camera->position() - modal->transform().position());
    // The eyes are 0.3 above and 0.5 away, about 31° up. A message that merely turned sideways to
    // the user would score about 0.86, so it has to tilt as well.
    EXPECT_GT(glm::dot(modal->transform().forward(), toEyes), 0.999f);
}

TEST_F(Modal, HidingItWhileTheFingerIsOutsideReleasesTheUiAtOnce) {
    modal->ShowTiltDisabled();
    modal->Hide();
    EXPECT_EQ(tip->activeLayer(), 0);
    modal->ShowTiltDisabled();
    // With the volume gone no leave event can ever arrive, so Hide must not wait for one to lower
    // the layer.
    modal->_protectionCollider->gameObject().SetActive(false);
    Touch(kMessage);
    modal->Hide();
    EXPECT_EQ(tip->activeLayer(), 0) << "a volume that is gone cannot be left";
}

TEST_F(Modal, TheTiltMessagePulsesTheTransferButtonUntilHidden) {
    modal->ShowTiltDisabled();
    EXPECT_FALSE(modal->_transferModeActiveBox->activeSelf());
    EXPECT_TRUE(modal->_titlDisabledBox->activeSelf());
    // At 50 frames a second this is one second, half a pulse: alpha goes from 1 to 0.5 and is back
    // at 1 a second later.
    world.Frames(50);
    EXPECT_NEAR(Alpha(), 0.5f, 0.01f);
    world.Frames(50);
    EXPECT_NEAR(Alpha(), 1.0f, 0.01f);
    world.Frames(25);
    EXPECT_LT(Alpha(), 0.9f);
    // Kept aside because the next call replaces the id stored in the message.
    const TweenId first = modal->_pulseTweenId;
    modal->ShowTiltDisabled(); // a second call must not leave the first pulse running
    EXPECT_FALSE(Tween::IsRunning(first));
    modal->Hide();
    EXPECT_EQ(Alpha(), 1.0f);
    EXPECT_EQ(modal->_pulseTweenId, kNoTween);
    modal->_panel->SetActive(true); // even shown again by hand, nothing pulses
    // 0.6 s is over half the way down, so a pulse that had survived Hide would show clearly.
    world.Frames(30);
    EXPECT_EQ(Alpha(), 1.0f);
}

TEST_F(Modal, HidingWithoutAPulseLeavesTheAlphaAlone) {
    // Hide puts alpha back to 1 after a pulse. A value other than 1 shows that it leaves alpha
    // alone when no pulse was started.
    modal->_transferButton->alpha = 0.7f;
    modal->ShowTransfereModeAllowed();
    modal->Hide();
    EXPECT_EQ(Alpha(), 0.7f);
}

} // namespace
} // namespace tavrel::test

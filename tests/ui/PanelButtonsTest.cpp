// Touch volumes, the latched panel button, the two-sided button and the button controller.
#include "PanelWorld.h"
#include "ui/UIButtonController.h"
#include "ui/UIDualButton.h"
#include "ui/UIPanelButton.h"

#include <functional>

namespace tavrel::test {
namespace {

const Vector3 kAt{0, 1, 0.4f};

class PanelButtons : public PanelWorld {};

// One touch and its expected outcome. A volume answers when the collider is tagged and volumeLayer
// is at least fingerLayer: volume 1 with finger 0 answers, volume 0 with finger 1 does not.
struct LayerCase {
    const char* name;
    int volumeLayer;
    int fingerLayer;
    bool tagged;
    bool answers;
};

class TouchVolume : public PanelWorld, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(TouchVolume, AnswersOnlyTheTaggedFingertipAtOrAboveItsLayer) {
    const LayerCase& test = GetParam();
    tip->set_activeLayer(test.fingerLayer);
    // Takes away the tag that the fixture gave the finger and nothing else, so the silence can
    // only come from the tag.
    if (!test.tagged) finger->set_tag("Untagged");
    UICollider& volume = Volume("Volume", kAt, 0.05f, test.volumeLayer);
    int enters = 0, leaves = 0;
    volume.onEnter.Subscribe([&] { ++enters; });
    volume.onLeave.Subscribe([&] { ++leaves; });
    Touch(kAt);
    Away();
    // Exactly one enter and one leave are expected, although Touch moves the finger in two steps.
    EXPECT_EQ(enters, test.answers ? 1 : 0);
    EXPECT_EQ(leaves, test.answers ? 1 : 0);
}

// "Above" and "below" in the names compare layer numbers, not positions. The last argument turns
// them into test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Layers, TouchVolume,
                         ::testing::Values(LayerCase{"SameLayer", 0, 0, true, true},
                                           LayerCase{"AboveTheFinger", 1, 0, true, true},
                                           LayerCase{"BelowTheFinger", 0, 1, true, false},
                                           LayerCase{"ModalLayer", 1, 1, true, true},
                                           LayerCase{"UntaggedCollider", 0, 0, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

class BareScene : public PanelWorld {
protected:
    // Leaves `hands` and `game` null, but the tagged finger and its FingerTip still exist.
    BareScene() : PanelWorld(false) {}
};

// Finger and volume are both on layer 0, a pair that answers when the showroom is there; here the
// controller is all that is lacking.
TEST_F(BareScene, ATouchWithoutAShowroomControllerIsIgnored) {
    UICollider& volume = Volume("Volume", kAt, 0.05f);
    int enters = 0;
    volume.onEnter.Subscribe([&] { ++enters; });
    Touch(kAt);
    Away();
    EXPECT_EQ(enters, 0);
}

TEST_F(PanelButtons, ATouchWithoutAFingertipIsIgnored) {
    hands->_rightIndexTip = nullptr;
    finger->set_name("NotTheIndexTip"); // the hands controller would otherwise find it by name
    UIPanelButton& button = Button<UIPanelButton>("Button", kAt);
    world.Frames(1);
    Touch(kAt);
    EXPECT_TRUE(heard.empty());
    // An ignored touch must not latch the button either, or it would stay deaf to later ones.
    EXPECT_FALSE(button._isTouchProtected);
}

TEST_F(PanelButtons, APressLatchesUntilTheFingerLeavesTheProximityVolume) {
    UIPanelButton& button = Button<UIPanelButton>("Button", kAt);
    Image& off = ImageOn(button.gameObject(), "Off");
    Image& on = ImageOn(button.gameObject(), "On");
    button._imageOff = &off;
    button._imageOn = &on;
    world.Frames(1);
    EXPECT_TRUE(off.gameObject().activeSelf());
    EXPECT_FALSE(on.gameObject().activeSelf());

    // Near stops 0.05 in front of the centre: outside the touch volume, which reaches 0.01, and
    // inside the proximity volume, which reaches 0.06.
    Near(kAt);
    Touch(kAt);
    EXPECT_EQ(heard, (std::vector<std::string>{"Button in"}));
    EXPECT_FALSE(off.gameObject().activeSelf());
    EXPECT_TRUE(on.gameObject().activeSelf());
    Near(kAt); // out of the touch volume only: not a release
    Touch(kAt);
    EXPECT_EQ(heard, (std::vector<std::string>{"Button in"}));

    Away();
    EXPECT_EQ(heard, (std::vector<std::string>{"Button in", "Button out"}));
    EXPECT_TRUE(off.gameObject().activeSelf());
    // Leaving the proximity volume has armed the button again, so the same touch counts once more.
    Touch(kAt);
    EXPECT_EQ(heard, (std::vector<std::string>{"Button in", "Button out", "Button in"}));
}

// Hiding a menu under the finger, or a modal raising the layer while the finger is in, must not
// leave a button latched: every answered touch gets its release.
TEST_F(PanelButtons, AButtonIsReleasedWhenItsObjectHidesOrTheLayerRisesUnderTheFinger) {
    // `interrupt` runs while the finger is on the button, between the touch and the withdrawal.
    struct Case {
        const char* name;
        std::function<void(UIPanelButton&)> interrupt;
    };
    const Case cases[] = {
        {"hidden", [](UIPanelButton& button) { button.gameObject().SetActive(false); }},
        {"volumes switched off",
         [](UIPanelButton& button) {
             // Both volumes go at once, so neither of them can see the finger leave in the
             // ordinary way.
             button._touchCollider->set_enabled(false);
             button._aproximityCollider->set_enabled(false);
         }},
        {"layer raised", [this](UIPanelButton&) { tip->set_activeLayer(1); }},
    };
    for (const Case& c : cases) {
        // The last case raises the fingertip to layer 1, where a button on layer 0 would not
        // answer at all. Resetting it here keeps the cases independent of their order.
        tip->set_activeLayer(0);
        heard.clear();
        UIPanelButton& button = Button<UIPanelButton>(std::string("Button ") + c.name, kAt);
        world.Frames(1);
        Touch(kAt);
        c.interrupt(button);
        Away();
        EXPECT_FALSE(button._isTouchProtected) << c.name;
        // One "in" and one "out": the withdrawal that follows the interruption must not release
        // the button a second time. It also guards the index below.
        ASSERT_EQ(heard.size(), 2u) << c.name;
        EXPECT_EQ(heard[1], std::string("Button ") + c.name + " out");
        // The next case puts its button in the same place, so this one's volumes have to be gone
        // before the finger returns.
        world.scene().Destroy(button.gameObject());
        world.Frames(1);
    }
}

TEST_F(PanelButtons, WithoutTouchProtectionEveryEntryFires) {
    UIPanelButton& button = Button<UIPanelButton>("Button", kAt);
    button._disableTouchProtection = true;
    world.Frames(1);
    for (int i = 0; i < 3; ++i) {
        Touch(kAt);
        Near(kAt);
    }
    // Near never leaves the proximity volume, so three entries are heard and no release.
    EXPECT_EQ(heard, (std::vector<std::string>(3, "Button in")));
}

TEST_F(PanelButtons, ApproachFadesTheRestingImageAndWithdrawalFadesItBack) {
    UIPanelButton& button = Button<UIPanelButton>("Button", kAt);
    Image& off = ImageOn(button.gameObject(), "Off");
    button._imageOff = &off;
    button._normalColor = {1, 1, 1, 1};
    button._aproximityColor = {0, 0, 1, 1};
    button._toAproximityDuration = 0.1f;
    off.color = button._normalColor;
    world.Frames(1);
    Near(kAt);
    // Six frames are 0.12 s, just over the 0.1 s the fade takes.
    world.Frames(6);
    ExpectColor(off.color, button._aproximityColor);
    Away();
    world.Frames(6);
    ExpectColor(off.color, button._normalColor);
}

// A dual button with its three images; records its callbacks.
class DualButton : public PanelWorld {
protected:
    UIDualButton& Make(bool toggle) {
        GameObject& object = world.Create("Dual");
        UIDualButton& button = object.AddComponent<UIDualButton>();
        // Has to be set before the first frame, since a toggle starts out showing side A and a
        // rocker the neutral image.
        button._isToggle = toggle;
        button._touchSideACollider = &Volume("SideA", sideA, kTouchSize, 0, &object);
        button._touchSideBCollider = &Volume("SideB", sideB, kTouchSize, 0, &object);
        // Centred between the sides and reaching 0.06 each way, it covers both touch volumes,
        // which end at 0.03. The finger can therefore cross from one side to the other without
        // withdrawing.
        button._aproximityCollider = &Volume("Near", (sideA + sideB) / 2.0f, kAproximitySize, 0, &object);
        button._imageNeutral = &ImageOn(object, "Neutral");
        button._imageSideA = &ImageOn(object, "A");
        button._imageSideB = &ImageOn(object, "B");
        button.onSideAPressed.AddListener([this] { heard.push_back("A"); });
        button.onSideBPressed.AddListener([this] { heard.push_back("B"); });
        button.onReleased.AddListener([this] { heard.push_back("released"); });
        world.Frames(1);
        return button;
    }
    // Joins the names of all images that are on, so two shown together give "AB" or "neutralA" and
    // fail the comparison.
    std::string Shown(UIDualButton& button) const {
        std::string shown;
        if (button._imageNeutral->gameObject().activeSelf()) shown += "neutral";
        if (button._imageSideA->gameObject().activeSelf()) shown += "A";
        if (button._imageSideB->gameObject().activeSelf()) shown += "B";
        return shown;
    }
    const Vector3 sideA{-0.02f, 1, 0.4f};
    const Vector3 sideB{0.02f, 1, 0.4f};
};

TEST_F(DualButton, AMomentaryRockerAnswersOneSidePerApproachAndReleasesOnWithdrawal) {
    UIDualButton& button = Make(false);
    EXPECT_EQ(Shown(button), "neutral");
    Touch(sideA);
    EXPECT_EQ(Shown(button), "A");
    Touch(sideB); // still within the proximity volume
    EXPECT_EQ(heard, (std::vector<std::string>{"A"}));
    Away();
    EXPECT_EQ(heard, (std::vector<std::string>{"A", "released"}));
    EXPECT_EQ(Shown(button), "neutral");
    Touch(sideB);
    EXPECT_EQ(heard, (std::vector<std::string>{"A", "released", "B"}));
}

TEST_F(DualButton, AToggleAnswersEveryTouchAndShowsTheSidePressedLast) {
    UIDualButton& button = Make(true);
    // Side A is shown before any touch, and `heard` later holds a single "A", so the starting side
    // is not announced as a press.
    EXPECT_EQ(Shown(button), "A");
    Touch(sideA);
    // The finger leaves side A but stays in the proximity volume. For a toggle that is enough to
    // release; the momentary rocker waits for the finger to withdraw.
    Near(sideA);
    Touch(sideB);
    EXPECT_EQ(Shown(button), "B");
    Away();
    EXPECT_EQ(heard, (std::vector<std::string>{"A", "released", "B", "released"}));
    EXPECT_EQ(Shown(button), "B") << "a toggle keeps its side when the finger goes";
}

TEST_F(DualButton, ResetShowsNeutralAtItsNormalColourAndStopsTheFade) {
    UIDualButton& button = Make(false);
    button._normalColor = {1, 1, 1, 1};
    button._aproximityColor = {1, 0, 0, 1};
    button._toAproximityDuration = 0.5f;
    Near(sideA);
    // With the frame run by Near this makes 0.08 s of a 0.5 s fade, so the reset catches the
    // colour on its way.
    world.Frames(3);
    button.ResetButton();
    // 0.6 s is longer than the whole fade, so one left running would have reached the proximity
    // colour by now. The finger is still near, and that must not start it again.
    world.Frames(30);
    EXPECT_EQ(Shown(button), "neutral");
    ExpectColor(button._imageNeutral->color, button._normalColor);
}

TEST_F(PanelButtons, TheControllersTestPressHandsOverItsButton) {
    UIPanelButton& button = Button<UIPanelButton>("Button", kAt);
    UIButtonController& controller = world.Create("Controller").AddComponent<UIButtonController>();
    controller._button = &button;
    UIButton* handed = nullptr;
    button.onTouchIn.Subscribe([&](UIButton& pressed) { handed = &pressed; });
    // No finger moves here: the call raises onTouchIn by itself and passes the very button it was
    // given.
    controller.Test();
    EXPECT_EQ(handed, &button);
}

} // namespace
} // namespace tavrel::test

// Standalone panels in front of the user and the hand menu that follows the hand.
#include "PanelWorld.h"
#include "platform/scene/SceneLoader.h"
#include "ui/HandMenuGestures.h"
#include "ui/TabletController.h"
#include "ui/UIController.h"
#include "ui/UIPanelButton.h"
#include "ui/UIStandalonePanel.h"

#include <cmath>

namespace tavrel::test {
namespace {

// Checks where panels and the hand menu stand, which way they face and when they may move.
// Standalone panels are placed from the camera's position and level direction when they open or
// are reset, and otherwise stay put. The hand menu glides after a target transform frame by frame,
// unless it is frozen, freshly shown or just teleported. The gesture fixture builds on the menu
// fixture and drives it through palm direction and fingertip distance. Changes to the target or
// the hand take effect when a frame runs, while calls such as Reset, Show and LookAt act at once.
class StandalonePanel : public PanelWorld {
protected:
    // Runs one frame before returning, so the panel is already hidden when a test gets it. Fields
    // set afterwards, such as the rotation, are read at the next Show.
    UIStandalonePanel& Make() {
        UIStandalonePanel& panel = world.Create("Panel").AddComponent<UIStandalonePanel>();
        panel._distanceFromPlayer = 0.5f;
        panel._heightFromPlayer = -0.2f;
        world.Frames(1);
        return panel;
    }
};

TEST_F(StandalonePanel, StartsHiddenAndOpensAheadOfTheUserFacingThem) {
    UIStandalonePanel& panel = Make();
    EXPECT_FALSE(panel.gameObject().activeSelf());
    panel.Show();
    EXPECT_TRUE(panel.gameObject().activeSelf());
    // The distance is walked twice: two steps of 0.5 along the user's view give z = 1.0. The
    // height is the eye height of 1.6 minus 0.2.
    ExpectNear(panel.transform().position(), {0, 1.4f, 1.0f});
    const Vector3 toEyes = glm::normalize(camera->position() - panel.transform().position());
    ExpectNear(panel.transform().forward(), toEyes);
}

TEST_F(StandalonePanel, ARotationSwingsTheSecondStepAboutTheFirstPoint) {
    UIStandalonePanel& panel = Make();
    panel._rotationFromPlayer = 90;
    panel.Show();
    // The first step goes 0.5 ahead to z = 0.5; the second is turned by 90 degrees and goes 0.5
    // along +X from there.
    ExpectNear(panel.transform().position(), {0.5f, 1.4f, 0.5f});
}

TEST_F(StandalonePanel, AVisiblePanelStaysWhereItIsUntilReset) {
    UIStandalonePanel& panel = Make();
    panel.Show();
    camera->set_position({1, 1.6f, 0});
    // Show on a visible panel is no new placement, so the panel keeps its spot although the user
    // has moved 1 m sideways; Reset is what places it again.
    panel.Show();
    ExpectNear(panel.transform().position(), {0, 1.4f, 1.0f});
    panel.Reset();
    ExpectNear(panel.transform().position(), {1, 1.4f, 1.0f});
}

TEST_F(StandalonePanel, LookingStraightDownKeepsTheLastLevelDirection) {
    UIStandalonePanel& panel = Make();
    camera->set_eulerAngles({0, 90, 0}); // facing +X
    // This Show has to come before the camera tilts down, since it gives the panel a level
    // direction, +X, to fall back on.
    panel.Show();
    camera->set_eulerAngles({90, 0, 0}); // straight down: no level direction at all
    panel.Reset();
    const Vector3 position = panel.transform().position();
    // Looking straight down, the view has no horizontal part, and normalising a zero vector would
    // give NaN. With the remembered +X the two steps end at x = 1.0.
    EXPECT_FALSE(std::isnan(position.x) || std::isnan(position.y) || std::isnan(position.z));
    ExpectNear(position, {1.0f, 1.4f, 0});
}

TEST_F(StandalonePanel, ItsCloseButtonHidesIt) {
    UIPanelButton& close = Button<UIPanelButton>("Close", {0, 1, 0.4f});
    // Built here instead of through Make, because the close button has to be set before the
    // panel's first frame.
    UIStandalonePanel& panel = world.Create("Panel").AddComponent<UIStandalonePanel>();
    panel._closeButton = &close;
    world.Frames(1);
    panel.Show();
    Touch({0, 1, 0.4f});
    EXPECT_FALSE(panel.gameObject().activeSelf());
    EXPECT_TRUE(world.Logged("HIDE by CLOSE BUTTON"));
}

// A hand menu following a target, at 50 frames per second.
class HandMenu : public PanelWorld {
protected:
    HandMenu() {
        target = &world.Create("Target").transform();
        target->set_position({0, 1.2f, 0.4f});
        menu = &world.Create("Menu").AddComponent<UIController>();
        menu->_followTransform = target;
        menu->_followTolerance = 0.05f;
        menu->_followAcceleration = 2.0f;
        menu->_followSpeed = 1.0f;
        world.Frames(1); // the first update snaps onto the target
    }
    Vector3 Position() const { return menu->transform().position(); }

    Transform* target = nullptr;
    UIController* menu = nullptr;
};

TEST_F(HandMenu, SnapsOntoItsTargetFirstAndFacesTheUser) {
    ExpectNear(Position(), {0, 1.2f, 0.4f});
    // The snap happens once: the flag is down after the first update, and from then on the menu
    // glides.
    EXPECT_FALSE(menu->_isReseted);
    const Vector3 toEyes = glm::normalize(camera->position() - Position());
    ExpectNear(menu->transform().forward(), toEyes);
}

TEST_F(HandMenu, AJumpWithinTheToleranceDoesNotMoveItButItStillTurns) {
    // 0.04 is inside the follow tolerance of 0.05, so the position must hold while the facing
    // still tracks the moved camera.
    target->set_position({0.04f, 1.2f, 0.4f});
    camera->set_position({1, 1.6f, 0});
    world.Frames(5);
    ExpectNear(Position(), {0, 1.2f, 0.4f});
    const Vector3 toEyes = glm::normalize(camera->position() - Position());
    ExpectNear(menu->transform().forward(), toEyes);
}

TEST_F(HandMenu, FollowsAFarTargetAtTopSpeedAndStopsExactlyOnIt) {
    target->set_position({2, 1.2f, 0.4f});
    float fastest = 0;
    int frames = 0;
    // `_inMotion` is still false until an update has seen the moved target, hence the check for
    // frame zero. The limit of 500 frames, 10 s, ends the test if the menu never settles.
    while (menu->_inMotion || frames == 0) {
        world.Frames(1);
        fastest = std::max(fastest, menu->_speed);
        ASSERT_LT(++frames, 500);
    }
    EXPECT_FLOAT_EQ(fastest, menu->_followSpeed);
    EXPECT_EQ(Position(), target->position());
    // Speeding up to 1 m/s at 2 m/s² covers 0.25 m, and so does braking. The remaining 1.5 m takes
    // 1.5 s, which makes 2.5 s or about 125 frames, with 10 frames of leeway.
    EXPECT_EQ(menu->_speed, 0);
    // Two metres at 1 m/s with 0.5 s to reach speed and 0.5 s to brake: about 2.5 s.
    EXPECT_NEAR(frames * 0.02, 2.5, 0.2);
}

TEST_F(HandMenu, ShowSnapsOnlyWhenItComesBackFromHidden) {
    target->set_position({0.5f, 1.2f, 0.4f});
    menu->Show(true); // visible already: it goes on following from where it is
    EXPECT_NE(Position(), target->position());
    menu->Show(false);
    EXPECT_FALSE(menu->gameObject().activeSelf());
    menu->Show(true);
    // No frame has run since the target moved, so Show itself must have placed the menu.
    EXPECT_EQ(Position(), target->position());
}

// Freezing overrides both hiding and following: Show(false) is ignored, and 20 frames with the
// target 1 m away do not move the menu.
TEST_F(HandMenu, APinnedMenuStaysPutAndVisible) {
    menu->Freeze(true);
    target->set_position({1, 1.2f, 0.4f});
    menu->Show(false);
    world.Frames(20);
    EXPECT_TRUE(menu->gameObject().activeSelf());
    ExpectNear(Position(), {0, 1.2f, 0.4f});
}

TEST_F(HandMenu, AfterATeleportAPinnedMenuKeepsItsOffsetFromTheUserAndItsHeight) {
    menu->Freeze(true);
    // Must run before the camera moves, because the offset from the user is taken from the old
    // positions.
    menu->PrepareForTeleport();
    camera->set_position({3, 1.7f, -2});
    menu->ResetAfterTeleport();
    // The menu was 0.4 ahead of the user in z and keeps that: -2 + 0.4 = -1.6. Its height stays
    // 1.2 although the camera rose by 0.1.
    ExpectNear(Position(), {3, 1.2f, -1.6f});
}

TEST_F(HandMenu, AfterATeleportAFollowingMenuIsPlacedAtItsTarget) {
    menu->PrepareForTeleport();
    target->set_position({3, 1.3f, -1.6f});
    // Without a pin the old offset does not count: the menu goes straight to the target, with no
    // frame run and no glide.
    menu->ResetAfterTeleport();
    ExpectNear(Position(), {3, 1.3f, -1.6f});
}

TEST_F(HandMenu, TheShiftMovesItAlongItsOwnAxesAfterItIsTurned) {
    menu->_shift = {0, 0, 0.1f};
    menu->UpdatePosition(target->position());
    // `_positionBkp` holds the point before the shift. The shift is added along the menu's forward
    // axis as it stands after turning, which is why the expected value reads that axis after the
    // call.
    EXPECT_EQ(menu->_positionBkp, target->position());
    ExpectNear(Position(), target->position() + menu->transform().forward() * 0.1f);
}

TEST_F(HandMenu, TheFirstActiveAlternativePivotDecidesTheFacing) {
    GameObject& panel = world.Create("Panel", &menu->gameObject());
    Transform& pivot = world.Create("Pivot", &menu->gameObject()).transform();
    pivot.set_localPosition({0.3f, 0, 0});
    menu->_objectsLookAtTransforms = {{&panel, &pivot}};
    // Taken before LookAt, because the pivot is a child 0.3 off the menu's centre and moves when
    // the menu turns.
    const Vector3 fromPivot = glm::normalize(camera->position() - pivot.position());
    menu->LookAt();
    ExpectNear(menu->transform().forward(), fromPivot);
    ExpectNear(pivot.forward(), menu->transform().forward());
    // With its panel inactive the pivot no longer applies, and the facing is measured from the
    // menu's own position again.
    panel.SetActive(false);
    menu->LookAt();
    const Vector3 fromMenu = glm::normalize(camera->position() - Position());
    ExpectNear(menu->transform().forward(), fromMenu);
}

// The left hand's gestures over the menu: the palm (its up axis the normal) and two fingertips.
class HandGestures : public HandMenu {
protected:
    // The base fixture leaves the menu visible; turning the palm away and running a frame hides
    // it, so the gesture tests start from a hidden menu. The fingertips start about 0.076 apart,
    // an open hand.
    HandGestures() {
        palm = &world.Create("Palm").transform();
        palm->set_position({-0.25f, 0.9f, 0.1f});
        thumb = &world.Create("Thumb").transform();
        middle = &world.Create("Middle").transform();
        thumb->set_position({-0.2f, 0.9f, 0.15f});
        middle->set_position({-0.27f, 0.9f, 0.18f});
        GameObject& holder = world.Create("PalmTest");
        holder.SetActive(false); // only its palm test is wanted, not its tablet placement
        TabletController& test = holder.AddComponent<TabletController>();
        test._headPosition = camera;
        test._leftHandPivot = palm;
        gestures = &world.Create("Gestures").AddComponent<HandMenuGestures>();
        gestures->_menu = menu;
        gestures->_palmTest = &test;
        gestures->_leftThumbTip = thumb;
        gestures->_leftMiddleTip = middle;
        FacePalm(false);
        world.Frames(1);
    }
    // Unrotated, the palm's up axis points up towards the head above it; turned by 180 degrees it
    // points at the floor. No frame runs here, unlike in Pinch, so the caller has to run one.
    void FacePalm(bool facing) { palm->set_eulerAngles({facing ? 0.0f : 180.0f, 0, 0}); }
    void Pinch(bool closed) {
        middle->set_position(closed ? thumb->position() : Vector3(-0.27f, 0.9f, 0.18f));
        world.Frames(1);
    }

    Transform* palm = nullptr;
    Transform* thumb = nullptr;
    Transform* middle = nullptr;
    HandMenuGestures* gestures = nullptr;
};

TEST_F(HandGestures, TheMenuShowsWhileThePalmFacesTheUser) {
    EXPECT_FALSE(menu->gameObject().activeSelf());
    FacePalm(true);
    world.Frames(1);
    EXPECT_TRUE(menu->gameObject().activeSelf());
    FacePalm(false);
    world.Frames(1);
    EXPECT_FALSE(menu->gameObject().activeSelf());
}

TEST_F(HandGestures, EachPinchWhileShownTogglesThePinOnce) {
    Pinch(true);
    // The fingers have to open again, or the pinch made later with the palm turned would not count
    // as a new one.
    Pinch(false);
    EXPECT_FALSE(menu->_freeze) << "a pinch with the palm turned away does nothing";
    FacePalm(true);
    world.Frames(1);
    Pinch(true);
    world.Frames(5); // holding the pinch is still one pinch
    EXPECT_TRUE(menu->_freeze);
    Pinch(false);
    FacePalm(false);
    world.Frames(1);
    EXPECT_TRUE(menu->gameObject().activeSelf()) << "pinned, it stays when the palm turns away";
    // Pinch runs the frame, so the turned palm and the closed fingers are seen together, and that
    // is enough to unpin.
    FacePalm(true);
    Pinch(true);
    EXPECT_FALSE(menu->_freeze);
}

// The value is refused while the scene loads, and the message has to name the field. The
// assertions come first so that errors[0] is read only if there is one.
TEST(HandMenuScene, AZeroAccelerationIsALoadError) {
    ScopedLogCapture log;
    const auto result = LoadSceneText(R"({ "format": "tavrel-scene/1", "name": "Menu", "objects": [
        { "name": "Menu", "components": [ { "type": "UIController", "fields": { "_followAcceleration": 0.0 } } ] } ] })",
                                      "menu.json");
    ASSERT_FALSE(result.ok());
    ASSERT_FALSE(result.errors.empty());
    EXPECT_NE(result.errors[0].ToString().find("_followAcceleration"), std::string::npos)
        << result.errors[0].ToString();
}

} // namespace
} // namespace tavrel::test

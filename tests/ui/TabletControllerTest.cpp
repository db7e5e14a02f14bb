/*
 * Drives the tablet controller and the look-at component by calling their methods or letting
 * simulated time pass, then compares transforms and active flags with values worked out by hand.
 * The fixture builds a player, a palm and a tablet system in a fresh world, so no state passes
 * from one test to the next. Palm tests set an exact angle and read the facing result, directly or
 * through the button. Placement tests turn the player and follow the stand pivot, whose holder
 * gives the tablet its pose. The grab test depends on call order, because the stand's visibility
 * is decided by what happened to the tablet before.
 */
#include "ui/TabletController.h"

#include "ui/TabletLookAtPlayer.h"

#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <glm/gtx/quaternion.hpp>

#include <cmath>

namespace tavrel::test {
namespace {

constexpr float kPi = 3.14159265358979f;

// Compares axis by axis with an absolute tolerance, so the total distance may be slightly larger
// than tol.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tol = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

// The tablet rig: player and head, left palm, the tablet under its controller, stand and button.
class TabletRig : public ::testing::Test {
protected:
    TabletRig() {
        player = &world.Create("Player").transform();
        head = &world.Create("Head", &player->gameObject()).transform();
        // The head is a child of the player and moves with it, while the palm is a root object and
        // stays put when the player is moved or turned.
        head->set_localPosition({0, 1.6f, 0});
        palm = &world.Create("Palm").transform();
        palm->set_position({-0.2f, 1.0f, 0.3f});
        GameObject& root = world.Create("TabletSystem");
        controller = &root.AddComponent<TabletController>();
        tablet = &world.Create("Tablet", &root);
        standPivot = &world.Create("StandPivot", &root).transform();
        stand = &world.Create("Stand", &standPivot->gameObject());
        // The holder hangs under the stand pivot, so moving the pivot carries along the pose that
        // the tablet is expected to take.
        inHolder = &world.Create("InHolder", &standPivot->gameObject()).transform();
        inHolder->set_localPosition({0, 1.1f, 0.05f});
        inHolder->set_localEulerAngles({20, 0, 0});
        button = &world.Create("ShowTabletButton", &root);
        controller->_tableObject = tablet;
        controller->_showTabletButton = button;
        controller->_headPosition = head;
        controller->_leftHandPivot = palm;
        controller->_tabletHolders = {stand, &world.Create("SpareStand", &root)};
        controller->_playerPivot = player;
        controller->_podstavecPivot = standPivot;
        controller->_tabletInHolderPivot = inHolder;
    }

    // Turns the palm normal to make `degrees` with the direction to the head.
    void AimPalm(float degrees) {
        // The palm's normal is its local up axis. With the rig's start positions the vector to the
        // head is (0.2, 0.6, -0.3), of length 0.7. Because side is perpendicular to it, turning
        // about side by N degrees gives an angle of exactly N. The direction must not be parallel
        // to the X axis, or the cross product is zero and cannot be normalized. Call this again
        // after moving the head or palm if the angle has to be exact.
        const Vector3 toHead = glm::normalize(head->position() - palm->position());
        const Vector3 side = glm::normalize(glm::cross(toHead, Vector3(1, 0, 0)));
        const Vector3 normal = glm::rotate(math::AngleAxis(degrees, side), toHead);
        palm->set_rotation(glm::rotation(math::kUp, glm::normalize(normal)));
    }

    TestWorld world{60};
    Transform* player = nullptr;
    Transform* head = nullptr;
    Transform* palm = nullptr;
    TabletController* controller = nullptr;
    GameObject* tablet = nullptr;
    Transform* standPivot = nullptr;
    GameObject* stand = nullptr;
    Transform* inHolder = nullptr;
    GameObject* button = nullptr;
};

TEST_F(TabletRig, PalmFacesTheHeadUpToTheAngleInclusive) {
    struct Case {
        float limit, angle;
        bool faces;
    };
    // The 60/60 entry pins the limit as inclusive. The angle check allows 0.001 degrees, far less
    // than the 0.05 by which 90.05 passes its limit, so rounding in the aiming cannot blur the
    // outcome.
    for (const Case& c :
         {Case{90, 0, true}, Case{90, 89.9f, true}, Case{90, 90.05f, false}, Case{90, 150, false},
          Case{60, 60, true}, Case{60, 60.1f, false}, Case{30, 29, true}}) {
        controller->_facePalmAngle = c.limit;
        AimPalm(c.angle);
        EXPECT_NEAR(controller->PalmToHeadAngle(), c.angle, 1e-3) << c.angle;
        EXPECT_EQ(controller->IsFacePalm(), c.faces) << "limit " << c.limit << ", angle " << c.angle;
    }
}

TEST_F(TabletRig, PalmExactlyAtNinetyDegreesFacesTheHead) {
    // Head straight out to the side of an upright palm: the normal is exactly perpendicular.
    palm->set_rotation(math::Identity());
    // The head is at (0, 1.6, 0), so the vector to it is (0.5, 0, 0) and its dot product with the
    // up normal is exactly 0. AimPalm cannot build this pose, since the direction lies along its X
    // reference axis.
    palm->set_position(head->position() + Vector3(-0.5f, 0, 0));
    EXPECT_DOUBLE_EQ(controller->PalmToHeadAngle(), 90.0);
    EXPECT_TRUE(controller->IsFacePalm());
    controller->_facePalmAngle = 89.99f;
    EXPECT_FALSE(controller->IsFacePalm());
}

TEST_F(TabletRig, ShowTabletButtonFollowsAFacingPalmAndHidesOtherwise) {
    world.Frames(1);
    // The pitch of 10 is there to be ignored: the button is later expected to take the yaw of 90
    // and keep a pitch of 0.
    head->set_localEulerAngles({10, 90, 0});

    AimPalm(150);
    world.Frames(2);
    EXPECT_FALSE(button->activeSelf());

    AimPalm(30);
    world.Frames(1);
    ASSERT_TRUE(button->activeSelf());
    // The first facing frame moves along the heading the button had before it turned with the head.
    ExpectNear(button->transform().position(), palm->position() + Vector3(0, 0, 0.08f));
    EXPECT_NEAR(button->transform().localEulerAngles().y, 90.0f, 1e-3);
    EXPECT_NEAR(button->transform().localEulerAngles().x, 0.0f, 1e-3);
    world.Frames(1);
    ExpectNear(button->transform().position(), palm->position() + Vector3(0.08f, 0, 0));

    // The palm is moved without being aimed again. This shifts the direction to the head by about
    // 8 degrees, so a palm set to 30 still faces it and the button has to follow.
    palm->set_position(palm->position() + Vector3(0.1f, 0, 0));
    world.Frames(1);
    ExpectNear(button->transform().position(), palm->position() + Vector3(0.08f, 0, 0));

    AimPalm(120);
    world.Frames(1);
    EXPECT_FALSE(button->activeSelf());
}

TEST_F(TabletRig, ShowTabletPlacesTheStandAheadOfThePlayerWhateverItsPitchAndRoll) {
    struct Case {
        Vector3 position, euler;
    };
    // Yaw alone may count. For the second case the stand belongs at (1 + 0.4 sin 30, 0.2, 2 + 0.4
    // cos 30), about (1.2, 0.2, 2.346). The pitch of 80 is the hard one: a forward vector that was
    // not flattened first would leave the stand only about 0.07 ahead.
    for (const Case& c : {Case{{0, 0, 0}, {0, 0, 0}}, Case{{1, 0.2f, 2}, {20, 30, 10}},
                          Case{{-2, 0, 1}, {-35, 200, -15}}, Case{{0, 0, 0}, {80, 290, 45}}}) {
        player->set_position(c.position);
        player->set_eulerAngles(c.euler);
        controller->ShowTablet();

        const float yaw = c.euler.y * kPi / 180.0f;
        const Vector3 ahead = c.position + 0.4f * Vector3(std::sin(yaw), 0, std::cos(yaw));
        ExpectNear(standPivot->position(), ahead);
        EXPECT_LT(math::Angle(standPivot->rotation(), math::AngleAxis(c.euler.y, math::kUp)), 0.01f);
        // The tablet takes the holder's world pose but is parented to the controller, not to the
        // stand pivot. No frame runs in this test, so ShowTablet has to do the placing itself.
        ExpectNear(tablet->transform().position(), inHolder->position());
        EXPECT_LT(math::Angle(tablet->transform().rotation(), inHolder->rotation()), 0.01f);
        EXPECT_EQ(tablet->transform().parent(), &controller->transform());
        EXPECT_TRUE(stand->activeSelf());
    }
}

TEST_F(TabletRig, AGrabbedTabletKeepsTheStandHiddenUntilShownAgain) {
    world.runtime.RunFor(0.35);
    ASSERT_TRUE(stand->activeSelf()) << "the tablet is put on its stand shortly after start";

    tablet->transform().set_position({0.3f, 1.2f, 0.5f});
    // Grabbing detaches the tablet without moving it in the world and hides the stand. The two
    // holder calls that follow must not bring the stand back.
    controller->SelectTable(true);
    EXPECT_EQ(tablet->transform().parent(), nullptr);
    ExpectNear(tablet->transform().position(), {0.3f, 1.2f, 0.5f});
    EXPECT_FALSE(stand->activeSelf());

    controller->SelectCorrectTableHolder();
    controller->SelectHolderForChooseBed();
    EXPECT_FALSE(stand->activeSelf());

    tablet->transform().set_position({0.6f, 1.0f, 0.2f});
    // Releasing puts the tablet back under the controller but does not snap it to the holder, so
    // the stand stays hidden here too.
    controller->SelectTable(false);
    EXPECT_EQ(tablet->transform().parent(), &controller->transform());
    ExpectNear(tablet->transform().position(), {0.6f, 1.0f, 0.2f});
    controller->SelectCorrectTableHolder();
    EXPECT_FALSE(stand->activeSelf()) << "a released tablet floats where it was let go";

    controller->CloseTablet();
    EXPECT_FALSE(tablet->activeSelf());
    // ShowTablet is what lifts the block on the stand: afterwards SelectHolderForChooseBed leaves
    // the first holder visible and the spare one hidden.
    controller->ShowTablet();
    EXPECT_TRUE(tablet->activeSelf());
    EXPECT_TRUE(stand->activeSelf());
    controller->SelectHolderForChooseBed();
    EXPECT_TRUE(stand->activeSelf());
    EXPECT_FALSE(controller->_tabletHolders[1]->activeSelf());
}

TEST_F(TabletRig, TheTabletIsPlacedOnItsStandAfterTheStartDelay) {
    player->set_eulerAngles({0, 90, 0});
    // The two runs bracket the delay: at 0.25 s the pivot is still at the origin, and by 0.35 s it
    // has moved. With a yaw of 90 the 0.4 offset points along +X.
    world.runtime.RunFor(0.25);
    ExpectNear(standPivot->position(), {0, 0, 0});
    world.runtime.RunFor(0.1);
    ExpectNear(standPivot->position(), {0.4f, 0, 0});
}

TEST(TabletLookAtPlayerTest, TurnsItsForwardAxisTowardThePlayerWithWorldUp) {
    TestWorld world;
    Transform& player = world.Create("Player").transform();
    player.set_position({1, 1.6f, 0});
    GameObject& panel = world.Create("VideoPanel");
    panel.transform().set_position({0, 1.6f, 1});
    auto& look = panel.AddComponent<TabletLookAtPlayer>();
    look._player = &player;
    look.LookAtPlayer();
    // From (0, 1.6, 1) to (1, 1.6, 0) the direction is (1, 0, -1). Both are at the same height, so
    // the panel should not pitch, and a level right axis shows that it does not roll.
    ExpectNear(panel.transform().forward(), glm::normalize(Vector3(1, 0, -1)));
    EXPECT_NEAR(panel.transform().right().y, 0.0f, 1e-5f) << "no roll";
}

} // namespace
} // namespace tavrel::test

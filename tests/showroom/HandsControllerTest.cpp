/*
 * Checks how a pinching hand takes a bed handle, drags it and lets it go. The fixture builds one
 * bed with one handle and runs a first frame; after that a test moves the right hand, sets its
 * pinch state and runs a frame, in which the hands controller reacts. A held handle turns the
 * hand's height into the value of the movement it names, and the holding hand is hidden until the
 * grab ends.
 */
#include "showroom/HandsController.h"

#include "showroom/GameController.h"
#include "showroom/GrabableHandle.h"
#include "showroom/NewBedsController.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace tavrel::test {
namespace {

// A bed with one back-rest handle at (0, 1, 0) whose upward pull of 0.3 m covers the whole travel,
// two hands far from it, and the showroom controller that hides the holding hand.
class HandsOnBed : public ::testing::Test {
protected:
    HandsOnBed() {
        game = &world.Create("GameController").AddComponent<GameController>();
        left = &world.Create("LeftHand").transform();
        right = &world.Create("RightHand").transform();
        left->set_position({-1, 1, 0});
        right->set_position({1, 1, 0});
        game->_handsTransforms = {left, right};
        GameObject& holder = world.Create("Bed");
        bed = &holder.AddComponent<NewBedsController>();
        // The value starts at 0.2 rather than 0, so a grab that reset the movement instead of
        // carrying on from its present value would be noticed.
        bed->_bedMovements.push_back({"Backrest", 0.2f, 10.0f, {}, {}});
        GameObject& handleObject = world.Create("BackHandle", &holder);
        handleObject.transform().set_position({0, 1, 0});
        handle = &handleObject.AddComponent<GrabableHandle>();
        handle->_bedMovementName = "Backrest";
        handle->_travel = 0.3f;
        // Reach is 0.08 m around the handle: a hand 0.03 m away can take it, one 0.1 m away
        // cannot.
        handle->_grabRadius = 0.08f;
        bed->_grabablePoints.emplace_back(handle);
        hands = &world.Create("HandsController").AddComponent<HandsController>();
        hands->_leftHand = left;
        hands->_rightHand = right;
        world.Frames(1);
    }
    float Backrest() const { return bed->_bedMovements[0]._sliderValue; }
    // The hand is placed before the pinch is set, so the frame that handles the pinch already sees
    // it at the handle. In SetPinch the first argument chooses the right hand and the second says
    // whether it is pinching.
    void PinchRightAt(const Vector3& position) {
        right->set_position(position);
        hands->SetPinch(true, true);
        world.Frames(1);
    }

    TestWorld world;
    GameController* game = nullptr;
    Transform* left = nullptr;
    Transform* right = nullptr;
    NewBedsController* bed = nullptr;
    GrabableHandle* handle = nullptr;
    HandsController* hands = nullptr;
};

TEST_F(HandsOnBed, APinchedHandleFollowsTheHandAlongItsAxisAndHidesThatHand) {
    PinchRightAt({0.03f, 1, 0});
    ASSERT_TRUE(handle->IsGrabbed());
    EXPECT_TRUE(hands->IsHolding(true));
    EXPECT_FALSE(right->gameObject().activeSelf()) << "the holding hand is hidden";
    EXPECT_TRUE(left->gameObject().activeSelf());

    struct Step {
        Vector3 hand;
        float backrest;
    };
    // Travel across the axis does nothing; the value is clamped at both ends.
    for (const Step& step : {Step{{0.03f, 1.15f, 0}, 0.7f}, Step{{0.3f, 1.15f, 0.2f}, 0.7f},
                             Step{{0.03f, 2.0f, 0}, 1.0f}, Step{{0.03f, 0.0f, 0}, 0.0f}}) {
        right->set_position(step.hand);
        world.Frames(1);
        EXPECT_NEAR(Backrest(), step.backrest, 1e-5f) << step.hand.y;
    }

    hands->SetPinch(true, false);
    world.Frames(1);
    EXPECT_FALSE(handle->IsGrabbed());
    EXPECT_TRUE(right->gameObject().activeSelf()) << "letting go shows the hand again";
    // A rise of 0.3 m would drive the whole travel if the handle were still held.
    right->set_position({0.03f, 1.3f, 0});
    world.Frames(1);
    EXPECT_EQ(Backrest(), 0.0f) << "a released handle stays where it was left";
}

TEST_F(HandsOnBed, OnlyAShownHandleWithinReachThatDrivesAMovementCanBeTaken) {
    struct Case {
        const char* what;
        Vector3 hand;
        bool shown;
        const char* movement;
    };
    // Each case breaks one condition and keeps the others: 0.1 m is beyond the reach of 0.08, the
    // handle is hidden, or its movement name matches nothing on the bed.
    for (const Case& c : {Case{"out of reach", {0.1f, 1, 0}, true, "Backrest"},
                          Case{"hidden", {0.03f, 1, 0}, false, "Backrest"},
                          Case{"no such movement", {0.03f, 1, 0}, true, "Backrset"}}) {
        handle->gameObject().SetActive(c.shown);
        handle->_bedMovementName = c.movement;
        PinchRightAt(c.hand);
        EXPECT_FALSE(handle->IsGrabbed()) << c.what;
        EXPECT_TRUE(right->gameObject().activeSelf()) << c.what;
        // Opening the hand and running a frame ends the pinch, so the next case begins with a new
        // one.
        hands->SetPinch(true, false);
        world.Frames(1);
    }
}

TEST_F(HandsOnBed, HidingTheHandlesMidGrabLetsGo) {
    PinchRightAt({0.03f, 1, 0});
    ASSERT_TRUE(handle->IsGrabbed());
    // The pinch itself is still on here. Hiding the handle has to end the grab anyway, or the hand
    // would stay hidden while holding something that is no longer shown.
    hands->SetHandControls(false);
    world.Frames(1);
    EXPECT_FALSE(handle->gameObject().activeSelf());
    EXPECT_FALSE(hands->IsHolding(true));
    EXPECT_FALSE(handle->IsGrabbed());
    EXPECT_TRUE(right->gameObject().activeSelf()) << "the hand is shown again";
}

} // namespace
} // namespace tavrel::test

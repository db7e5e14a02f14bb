/*
 * Checks when a pinch picks up an object, which hand owns it and what comes back when it is let
 * go. The Grabbing fixture puts a pillow under a cart and counts its pick and drop events; the
 * tests place the fingertips with Pinch() and Open(), run some frames and read the owner from
 * HandGrabbed() and from the pillow's parent. Picking up moves the pillow under the hand's
 * transform, and dropping returns it to its earlier parent, so the parent is the main evidence in
 * most tests.
 */
#include "interaction/MyGrabbableObject.h"

#include "InteractionWorld.h"
#include "platform/physics/Rigidbody.h"

namespace tavrel::test {
namespace {

using Hand = MyGrabbableObject::Hand;

// A pillow on a cart at the origin: a body (kinematic, no gravity unless a test says otherwise) and
// a trigger volume the fingertips reach into.
class Grabbing : public InteractionWorld {
protected:
    Grabbing() {
        cart = &world.Create("Cart");
        Box("Pillow", kAt, {0.2f, 0.2f, 0.2f}, true, cart);
        pillowObject = world.scene().FindByName("Pillow");
        body = &pillowObject->AddComponent<Rigidbody>();
        // Kinematic and without gravity, the pillow stays at kAt until a hand takes it, so the
        // tests can pinch at a fixed point.
        body->isKinematic = true;
        body->useGravity = false;
        pillow = &pillowObject->AddComponent<MyGrabbableObject>();
        pillow->OnPick.AddListener([this] { ++picks; });
        pillow->OnDrop.AddListener([this] { ++drops; });
        world.Frames(1);
    }
    Transform* ParentOfPillow() const { return pillowObject->transform().parent(); }

    static inline const Vector3 kAt{0, 1, 0};
    GameObject* cart = nullptr;
    GameObject* pillowObject = nullptr;
    Rigidbody* body = nullptr;
    MyGrabbableObject* pillow = nullptr;
    int picks = 0;
    int drops = 0;
};

struct PinchCase {
    const char* name;
    float distance;
    float grabDistance; // binary-exact at the boundary, so "equal" really is equal
    bool grabs;
};

class PinchDistance : public Grabbing, public ::testing::WithParamInterface<PinchCase> {};

TEST_P(PinchDistance, OnlyAPinchStrictlyTighterThanTheGrabDistanceGrabs) {
    const PinchCase& c = GetParam();
    pillow->GrabDistance = c.grabDistance;
    Pinch(right, kAt, c.distance);
    Seconds(0.1);
    // The tips sit at most 0.032 either side of the centre, well inside the pillow's half width of
    // 0.1. Contact is thus given in every case and the distance alone decides.
    EXPECT_TRUE(pillow->InZoneRight()) << "both tips touch";
    EXPECT_EQ(pillow->HandGrabbed(), c.grabs ? Hand::Right : Hand::None);
    EXPECT_EQ(ParentOfPillow(), c.grabs ? &right.hand->transform() : &cart->transform());
    EXPECT_EQ(picks, c.grabs ? 1 : 0);
    EXPECT_EQ(pillow->isSnapped, c.grabs);
}

INSTANTIATE_TEST_SUITE_P(Grab, PinchDistance,
                         ::testing::Values(PinchCase{"Below", 0.049f, 0.05f, true},
                                           PinchCase{"AtTheDistance", 0.0625f, 0.0625f, false},
                                           PinchCase{"Open", 0.064f, 0.05f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Grabbing, ATightPinchBesideTheObjectGrabsNothing) {
    // The tips land at x = 0.29 and 0.31 while the pillow ends at 0.1: the pinch is tight enough,
    // but nothing is touched.
    Pinch(right, kAt + Vector3(0.3f, 0, 0), 0.02f);
    Seconds(0.1);
    EXPECT_EQ(pillow->HandGrabbed(), Hand::None);
    EXPECT_EQ(picks, 0);
}

TEST_F(Grabbing, TheHandThatQualifiedLastOwnsTheObject) {
    Pinch(right, kAt, 0.02f);
    Seconds(0.1);
    ASSERT_EQ(ParentOfPillow(), &right.hand->transform());

    Pinch(left, kAt, 0.02f);
    Seconds(0.1);
    EXPECT_EQ(pillow->HandGrabbed(), Hand::Left);
    EXPECT_EQ(ParentOfPillow(), &left.hand->transform());

    // Opening the owning hand drops it, although the right hand still pinches it.
    Open(left);
    Seconds(0.1);
    EXPECT_EQ(pillow->HandGrabbed(), Hand::None);
    EXPECT_EQ(ParentOfPillow(), &cart->transform());
    // One drop in all: the left hand's takeover changed the owner without raising the drop event.
    EXPECT_EQ(drops, 1);
    EXPECT_TRUE(pillow->canAttachRight());

    // The right hand takes it again only with a new pinch.
    Seconds(0.2);
    EXPECT_EQ(pillow->HandGrabbed(), Hand::None);
    Open(right);
    Seconds(0.1);
    Pinch(right, pillowObject->transform().position(), 0.02f);
    Seconds(0.1);
    EXPECT_EQ(pillow->HandGrabbed(), Hand::Right);
    // Right, left, then right again: a takeover counts as a pick although it is no drop.
    EXPECT_EQ(picks, 3);
}

TEST_F(Grabbing, TrackingJitterAroundTheGrabDistanceNeitherDropsNorRegrabs) {
    Pinch(right, kAt, 0.049f);
    Seconds(0.1);
    ASSERT_EQ(pillow->HandGrabbed(), Hand::Right);
    // A few millimetres of noise either side of the closing threshold, frame after frame.
    for (int frame = 0; frame < 40; ++frame) {
        // Even frames open to 0.058 and odd frames close to 0.047. With a single threshold between
        // them, the pillow would be dropped and picked up again on alternate frames; the release
        // margin keeps it held. Only the tips move, not the hand, so the pillow stays where it is.
        Pinch(right, pillowObject->transform().position(), frame % 2 ? 0.047f : 0.058f);
        world.Frames(1);
    }
    EXPECT_EQ(pillow->HandGrabbed(), Hand::Right);
    EXPECT_EQ(picks, 1);
    EXPECT_EQ(drops, 0);

    // The limit for letting go is the sum of both distances, so the test follows the component's
    // own values; 0.002 puts it just over.
    Pinch(right, pillowObject->transform().position(), pillow->GrabDistance + pillow->ReleaseMargin + 0.002f);
    world.Frames(1);
    EXPECT_EQ(pillow->HandGrabbed(), Hand::None) << "opened past the margin, it lets go";
    EXPECT_EQ(drops, 1);
}

TEST_F(Grabbing, AHeldObjectMovesWithItsHandAndDropsWhereLetGoWithItsPhysicsBack) {
    body->isKinematic = false;
    body->useGravity = true;
    // The remembered flags are set to match the body as just changed, since the fixture had set it
    // up differently. They are what the body should have again after the drop.
    pillow->rememberKinematic = false;
    pillow->rememberGravity = true;
    Pinch(right, kAt, 0.02f);
    Seconds(0.1);
    ASSERT_EQ(pillow->HandGrabbed(), Hand::Right);
    EXPECT_FALSE(body->useGravity);
    EXPECT_FALSE(body->isKinematic);

    // Worked out before the hand moves, because the pillow's position changes with it.
    const Vector3 carried = pillowObject->transform().position() + Vector3(0.5f, 0.2f, 0);
    MoveHand(right, {0.5f, 0.2f, 0});
    Seconds(0.5);
    EXPECT_TRUE(Near(pillowObject->transform().position(), carried)) << "held still in the hand, not falling";

    Open(right);
    Seconds(0.02);
    EXPECT_EQ(ParentOfPillow(), &cart->transform());
    // The wider tolerance leaves room for the first step of falling, as gravity is already back in
    // this frame.
    EXPECT_TRUE(Near(pillowObject->transform().position(), carried, 0.01f));
    EXPECT_TRUE(body->useGravity);
    EXPECT_FALSE(body->isKinematic);
    EXPECT_FALSE(pillow->isSnapped);
    Seconds(0.3);
    EXPECT_LT(pillowObject->transform().position().y, carried.y - 0.1f) << "falls once let go";
}

TEST_F(Grabbing, AnObjectWithoutAParentDropsToTheSceneRoot) {
    auto& loose = world.Create("Loose");
    // Half a unit from the pillow along z, so the pinch touches this object alone.
    loose.transform().set_position({0, 1, 0.5f});
    auto& volume = loose.AddComponent<BoxCollider>();
    volume.isTrigger = true;
    volume.size = {0.2f, 0.2f, 0.2f};
    loose.AddComponent<Rigidbody>().isKinematic = true;
    auto& grabbable = loose.AddComponent<MyGrabbableObject>();
    world.Frames(1);
    Pinch(right, {0, 1, 0.5f}, 0.02f);
    Seconds(0.1);
    ASSERT_EQ(grabbable.HandGrabbed(), Hand::Right);
    Open(right);
    Seconds(0.1);
    EXPECT_EQ(loose.transform().parent(), nullptr);
}

TEST_F(Grabbing, APermanentGrabNeverLetsGo) {
    pillow->pernamentGrab = true;
    Pinch(right, kAt, 0.02f);
    Seconds(0.1);
    EXPECT_TRUE(pillow->instantCheck);
    EXPECT_FALSE(pillow->isSnapped);
    EXPECT_EQ(ParentOfPillow(), &right.hand->transform());
    Open(right);
    // The hand itself has not moved, so the pillow is still at kAt and this pinch really reaches
    // it. Opening the owner and pinching with the other hand are the two ways an ordinary grab
    // ends.
    Pinch(left, kAt, 0.02f);
    Seconds(0.2);
    EXPECT_EQ(ParentOfPillow(), &right.hand->transform());
    EXPECT_EQ(picks, 1);
    EXPECT_EQ(drops, 0);
}

} // namespace
} // namespace tavrel::test

/*
 * Exercises a zone that takes a matching object, glides it into the pose of a ghost and lets a
 * hand take it out again. The fixture counts the snap and unsnap events and has two ways in:
 * CarryIn brings the pillow held by a hand, DropIn brings it free. The zone treats them
 * differently, taking a free object as it comes in but a held one only when autoSnap is set. Tests
 * let time pass between steps, because entering, gliding and showing the ghost are checked at set
 * moments.
 */
#include "interaction/SnapDropZone.h"

#include "InteractionWorld.h"
#include "interaction/MyGrabbableObject.h"
#include "platform/physics/Rigidbody.h"

namespace tavrel::test {

namespace {

using Hand = MyGrabbableObject::Hand;

// A pillow at the origin and, 1 m to the right, a zone for it whose ghost sits 0.1 m above the
// zone's centre, turned 90 degrees and twice the size.
class SnapZone : public InteractionWorld {
protected:
    SnapZone() {
        GameObject& object = Box("Pillow", kPillowAt, {0.2f, 0.2f, 0.2f}, true).gameObject();
        body = &object.AddComponent<Rigidbody>();
        body->isKinematic = false;
        // Without gravity the free pillow stays where a test puts it, so its position can be
        // compared directly.
        body->useGravity = false;
        pillow = &object.AddComponent<MyGrabbableObject>();

        zoneObject = &Box("PillowZone", kZoneAt, {0.4f, 0.4f, 0.4f}, true).gameObject();
        zone = &zoneObject->AddComponent<SnapDropZone>();
        zone->identification = "Pillow";
        zone->onSnap.AddListener([this] { ++snaps; });
        zone->unSnap.AddListener([this] { ++unsnaps; });
        ghost = &world.Create("HighLight", zoneObject).transform();
        // With the zone at (0, 1, 1), the ghost is at (0, 1.1, 1) in the world, which makes a
        // glide from the zone's centre a rise of 0.1 m.
        ghost->set_localPosition({0, 0.1f, 0});
        ghost->set_localEulerAngles({0, 90, 0});
        ghost->set_localScale({2, 2, 2});
        world.Frames(1);
    }
    Transform& PillowTransform() const { return pillow->transform(); }
    // Pinches the pillow with the right hand and carries it into the zone.
    void CarryIn() {
        Pinch(right, PillowTransform().position(), 0.02f);
        Seconds(0.1);
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_EQ(pillow->HandGrabbed(), Hand::Right);
        // Moves by the distance from pillow to zone, here (0, 0, 1), so that the pillow's centre
        // and not the hand's ends at the zone's centre.
        MoveHand(right, kZoneAt - PillowTransform().position());
        Seconds(0.06);
    }
    // Puts the free pillow into the zone, as if it had fallen there.
    void DropIn() {
        PillowTransform().set_position(kZoneAt);
        Seconds(0.06);
    }
    bool GhostShown() const { return ghost->gameObject().activeSelf(); }

    static inline const Vector3 kPillowAt{0, 1, 0};
    static inline const Vector3 kZoneAt{0, 1, 1};
    Rigidbody* body = nullptr;
    MyGrabbableObject* pillow = nullptr;
    GameObject* zoneObject = nullptr;
    SnapDropZone* zone = nullptr;
    Transform* ghost = nullptr;
    int snaps = 0;
    int unsnaps = 0;
};

TEST_F(SnapZone, AnAutoSnapZoneTakesAHeldObjectAndGlidesItIntoTheGhostOverItsDuration) {
    zone->autoSnap = true;
    CarryIn();
    EXPECT_EQ(snaps, 1) << "onSnap fires as the glide starts";
    EXPECT_EQ(PillowTransform().parent(), &zoneObject->transform());
    EXPECT_TRUE(pillow->snapZone);
    EXPECT_TRUE(pillow->wasSnapped);
    EXPECT_FALSE(GhostShown());
    EXPECT_TRUE(body->isKinematic);

    // Roughly half of the glide has passed, so the height should be near 1.05 on the way from 1 to
    // 1.1. The band from 1.02 to 1.08 rules out both a jump to the end and a glide that has not
    // moved.
    Seconds(0.5);
    const float halfway = PillowTransform().position().y;
    EXPECT_GT(halfway, kZoneAt.y + 0.02f);
    EXPECT_LT(halfway, kZoneAt.y + 0.08f);
    Seconds(0.6);
    EXPECT_TRUE(Near(PillowTransform().position(), ghost->position()));
    EXPECT_LT(math::Angle(PillowTransform().rotation(), ghost->rotation()), 0.1f);
    // Pillow and ghost are both children of the zone, so their local scales can be compared
    // directly.
    EXPECT_TRUE(Near(PillowTransform().localScale(), {2, 2, 2}));
    EXPECT_TRUE(body->isKinematic);

    // Opening the hand leaves the object in the zone.
    Open(right);
    Seconds(0.1);
    EXPECT_EQ(pillow->HandGrabbed(), Hand::None);
    EXPECT_EQ(PillowTransform().parent(), &zoneObject->transform());
    EXPECT_EQ(snaps, 1);
}

TEST_F(SnapZone, AFreeObjectComingInIsTaken) {
    DropIn();
    EXPECT_EQ(snaps, 1);
    EXPECT_TRUE(pillow->snapZone);
    Seconds(1.1);
    EXPECT_TRUE(Near(PillowTransform().position(), ghost->position()));
    EXPECT_TRUE(body->isKinematic);
}

TEST_F(SnapZone, ReleasedInsideAZoneThatDoesNotAutoSnapTheObjectStaysKinematicAndUnsnapped) {
    CarryIn();
    EXPECT_EQ(snaps, 0);
    // The flag is down while the held pillow waits inside, and opening the hand there must not
    // turn the wait into a snap.
    EXPECT_FALSE(pillow->canSnapToSnapzone);
    const Vector3 released = PillowTransform().position();
    Open(right);
    Seconds(0.3);
    EXPECT_FALSE(pillow->snapZone);
    // Gravity is off in this fixture, so an unchanged position alone would not show that the body
    // is held still.
    EXPECT_TRUE(body->isKinematic);
    EXPECT_NE(PillowTransform().parent(), &zoneObject->transform());
    EXPECT_TRUE(Near(PillowTransform().position(), released));
}

TEST_F(SnapZone, GrabbedOutAndCarriedAwayTheObjectIsUnsnappedAndTheGhostReturns) {
    DropIn();
    // Lets the glide finish, so the grab takes a pillow at rest in the ghost's pose.
    Seconds(1.2);
    Pinch(right, PillowTransform().position(), 0.02f);
    Seconds(0.1);
    ASSERT_EQ(PillowTransform().parent(), &right.hand->transform());
    EXPECT_FALSE(pillow->snapZone);
    EXPECT_FALSE(body->isKinematic);
    // Leaving happens in two steps: the grab clears snapZone and the kinematic state, while unSnap
    // fires only once the pillow has been carried out of the volume.
    EXPECT_EQ(unsnaps, 0);

    MoveHand(right, {0, 0, -1});
    Seconds(0.06);
    EXPECT_EQ(unsnaps, 1);
    EXPECT_FALSE(pillow->wasSnapped);
    EXPECT_TRUE(pillow->canSnapToSnapzone);
    EXPECT_TRUE(GhostShown());
}

TEST_F(SnapZone, ADeletingZoneDestroysTheObjectWithoutSnapping) {
    zone->deleteSnappedObject = true;
    // The Ref reads null once the object is destroyed, which a plain pointer could not show. The
    // fixture's pillow and body pointers must not be used after DropIn here.
    Ref<GameObject> object = &pillow->gameObject();
    DropIn();
    EXPECT_EQ(object.get(), nullptr);
    EXPECT_EQ(snaps, 0);
    EXPECT_TRUE(GhostShown());
}

TEST_F(SnapZone, AGrabDuringTheGlideEndsTheGlide) {
    DropIn();
    Seconds(0.3);
    Pinch(right, PillowTransform().position(), 0.02f);
    Seconds(0.1);
    ASSERT_EQ(PillowTransform().parent(), &right.hand->transform());
    // Measured relative to the hand. The second that follows outlasts the rest of the glide, so a
    // glide still running would show up as a shift against this value.
    const Vector3 inHand = PillowTransform().localPosition();
    Seconds(1.0);
    EXPECT_TRUE(Near(PillowTransform().localPosition(), inHand)) << "the glide no longer moves it";
    EXPECT_FALSE(body->isKinematic);
}

TEST_F(SnapZone, AGhostShownOnlyOnDemandAppearsForAWaitingObjectAndNotOverASnappedOne) {
    zone->showAlwaysHighlight = false;
    Seconds(0.1);
    EXPECT_FALSE(GhostShown());
    CarryIn();
    Seconds(0.04);
    EXPECT_TRUE(GhostShown()) << "held, matching, not yet snapped";

    MoveHand(right, {0, 0, -1});
    Seconds(0.1);
    EXPECT_FALSE(GhostShown());
    // The hand opens outside the zone, so DropIn afterwards brings in a free object, which is
    // taken without autoSnap.
    Open(right);
    Seconds(0.1);
    DropIn();
    Seconds(0.1);
    EXPECT_TRUE(pillow->snapZone);
    EXPECT_FALSE(GhostShown());
}

// by selects whether identification is compared with the object's name or with its tag; taken is
// the expected outcome.
struct MatchCase {
    const char* name;
    SnapDropZone::SnapChooses by;
    const char* identification;
    const char* tag;
    bool taken;
};

class Matching : public SnapZone, public ::testing::WithParamInterface<MatchCase> {};

TEST_P(Matching, ByTagOrByName) {
    const MatchCase& c = GetParam();
    zone->snapChoose = c.by;
    zone->identification = c.identification;
    // Only the tag varies between cases; the object's name stays Pillow.
    pillow->gameObject().set_tag(c.tag);
    DropIn();
    EXPECT_EQ(pillow->snapZone, c.taken);
    EXPECT_EQ(snaps, c.taken ? 1 : 0);
}

// NameIsNotATag gives an identification equal to the object's name but asks for a tag match, so a
// zone that fell back to the name would fail it.
INSTANTIATE_TEST_SUITE_P(
    Zones, Matching,
    ::testing::Values(MatchCase{"Name", SnapDropZone::SnapChooses::Name, "Pillow", "Untagged", true},
                      MatchCase{"OtherName", SnapDropZone::SnapChooses::Name, "Blanket", "Pillow", false},
                      MatchCase{"Tag", SnapDropZone::SnapChooses::Tag, "Bedding", "Bedding", true},
                      MatchCase{"NameIsNotATag", SnapDropZone::SnapChooses::Tag, "Pillow", "Untagged",
                                false}),
    [](const auto& info) { return std::string(info.param.name); });

// Both cases remove a usable divisor: a duration of 0 gives no fraction of elapsed time, and a
// zone scaled to 0 on one axis has no inverse for turning world positions into local ones.
struct DegenerateCase {
    const char* name;
    float duration;
    Vector3 zoneScale;
};

class DegenerateGlide : public SnapZone, public ::testing::WithParamInterface<DegenerateCase> {};

TEST_P(DegenerateGlide, EndsExactlyOnTheGhostWithFiniteValues) {
    zone->snapDuration = GetParam().duration;
    // Flattened, the zone's volume is no longer entered, so the snap is asked for directly.
    zoneObject->transform().set_localScale(GetParam().zoneScale);
    PillowTransform().set_position(kZoneAt);
    zone->CheckCanSnap(*pillow);
    Seconds(1.2);
    const Vector3 position = PillowTransform().position();
    const Vector3 scale = PillowTransform().localScale();
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(std::isfinite(position[i]));
        EXPECT_TRUE(std::isfinite(scale[i]));
    }
    // Compared with the ghost where it is now: in the flat zone its 0.1 m offset is scaled to 0,
    // so the end lies at y = 1 instead of 1.1.
    EXPECT_TRUE(Near(position, ghost->position()));
    EXPECT_TRUE(Near(scale, {2, 2, 2}));
}

INSTANTIATE_TEST_SUITE_P(Guards, DegenerateGlide,
                         ::testing::Values(DegenerateCase{"ZeroDuration", 0.0f, {1, 1, 1}},
                                           DegenerateCase{"FlatZone", 1.0f, {1, 0, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tavrel::test

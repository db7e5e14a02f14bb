/*
 * Drives the physics world step by step and checks which trigger enter, stay and exit calls reach
 * each side of a contact. A test places objects through the fixture, changes one of them, calls
 * Step and compares the strings its TriggerProbe recorded. Take hands out the calls recorded since
 * the previous Take, so draining a probe at the right moment is part of each scenario. Some
 * changes end a contact at once, while destruction takes effect at the end of the stepped frame.
 * The later tests cover throwing callbacks, call order, parent transforms and near misses.
 */
#include "PhysicsFixture.h"

namespace tavrel::physics_test {
namespace {

using Calls = std::vector<std::string>;

enum class Shape { Box, Sphere, Capsule };

// One crossing of a mover past a target. The name becomes part of the generated test's name, so it
// has to be unique and made of letters, digits or underscores. expectCalls is false only for the
// pair where neither side is a trigger.
struct PassCase {
    const char* name;
    Shape mover;
    bool moverTrigger;
    Shape target;
    bool targetTrigger;
    bool expectCalls;
};

// Every mover reaches 0.25 from its centre along X and every target 0.5, so all of them overlap
// while the centres are less than 0.75 apart.
Collider& AddShape(GameObject& object, Shape shape, bool mover, bool trigger) {
    // Each Shape needs a case in the switch that sets this pointer, because it is dereferenced
    // right after.
    Collider* collider = nullptr;
    switch (shape) {
    case Shape::Box: {
        auto& box = object.AddComponent<BoxCollider>();
        box.size = mover ? Vector3(0.5f) : Vector3(1.0f);
        collider = &box;
        break;
    }
    case Shape::Sphere: {
        auto& sphere = object.AddComponent<SphereCollider>();
        sphere.radius = mover ? 0.25f : 0.5f;
        collider = &sphere;
        break;
    }
    case Shape::Capsule: {
        auto& capsule = object.AddComponent<CapsuleCollider>();
        capsule.radius = mover ? 0.25f : 0.5f;
        // The height does not enter the reach along X, which for a capsule is its radius: 0.25 for
        // a mover, 0.5 for a target.
        capsule.height = mover ? 1.0f : 2.0f;
        collider = &capsule;
        break;
    }
    }
    collider->isTrigger = trigger;
    return *collider;
}

class TriggerPass : public PhysicsScene, public ::testing::WithParamInterface<PassCase> {};

TEST_P(TriggerPass, EnterStayExitOnBothSidesAsTheMoverCrosses) {
    const PassCase& c = GetParam();
    GameObject& target = Object("Target", {0, 0, 0});
    AddShape(target, c.target, false, c.targetTrigger);
    auto& targetProbe = target.AddComponent<TriggerProbe>();
    GameObject& mover = Object("Mover", {-2.0f, 0, 0});
    AddShape(mover, c.mover, true, c.moverTrigger);
    auto& moverProbe = mover.AddComponent<TriggerProbe>();

    Calls seenByTarget, seenByMover;
    // Step 4 puts the mover at -0.8, still apart; step 5 at -0.5 enters, steps 6 to 9 stay, step
    // 10 at 1.0 exits and step 11 is quiet. No position lies on the 0.75 limit, so float rounding
    // cannot shift the step at which a call arrives.
    for (int i = 0; i <= 11; ++i) {
        // -2.0, -1.7, ..., 1.3: overlapping from -0.5 to 0.7
        mover.transform().set_position({-2.0f + 0.3f * static_cast<float>(i), 0, 0});
        Step();
        const Calls t = targetProbe.Take(), m = moverProbe.Take();
        // One entry is stored per step whatever happened in it, so an index in the list is a step
        // number. Two calls in one step become "many" and fail the comparison.
        seenByTarget.push_back(t.empty() ? "-" : t.size() == 1 ? t[0] : "many");
        seenByMover.push_back(m.empty() ? "-" : m.size() == 1 ? m[0] : "many");
    }
    if (!c.expectCalls) {
        // The 12 matches the number of passes of the loop above and has to change with it.
        EXPECT_EQ(seenByTarget, Calls(12, "-"));
        EXPECT_EQ(seenByMover, Calls(12, "-"));
        return;
    }
    EXPECT_EQ(seenByTarget, (Calls{"-", "-", "-", "-", "-", "Enter Mover", "Stay Mover", "Stay Mover",
                                   "Stay Mover", "Stay Mover", "Exit Mover", "-"}));
    EXPECT_EQ(seenByMover, (Calls{"-", "-", "-", "-", "-", "Enter Target", "Stay Target", "Stay Target",
                                  "Stay Target", "Stay Target", "Exit Target", "-"}));
    EXPECT_EQ(world().contactCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, TriggerPass,
    ::testing::Values(PassCase{"SphereTriggerThroughSolidBox", Shape::Sphere, true, Shape::Box, false, true},
                      PassCase{"SolidSphereThroughTriggerBox", Shape::Sphere, false, Shape::Box, true, true},
                      PassCase{"TriggerThroughTrigger", Shape::Box, true, Shape::Sphere, true, true},
                      PassCase{"CapsuleTriggerThroughSphere", Shape::Capsule, true, Shape::Sphere, false,
                               true},
                      PassCase{"BoxTriggerThroughCapsule", Shape::Box, true, Shape::Capsule, false, true},
                      PassCase{"SolidThroughSolidIsSilent", Shape::Sphere, false, Shape::Box, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A fixture with a finger trigger resting inside a solid button.
class OpenContact : public PhysicsScene {
protected:
    // The finger spans x from 0.1 to 0.3, wholly within the button's half width of 0.5, so the
    // contact comes from overlapping volumes and not from crossing surfaces. Taking the Enter
    // calls here leaves both probes empty while the contact stays open, which is where each test
    // starts. Only EXPECT works in a constructor, since the fatal ASSERT macros contain a return
    // with a value.
    OpenContact() {
        button = &Box("Button", {0, 0, 0}, {1, 1, 1});
        buttonProbe = &button->gameObject().AddComponent<TriggerProbe>();
        finger = &Sphere("Finger", {0.2f, 0, 0}, 0.1f, true);
        fingerProbe = &finger->gameObject().AddComponent<TriggerProbe>();
        Step();
        EXPECT_EQ(buttonProbe->Take(), Calls{"Enter Finger"});
        EXPECT_EQ(fingerProbe->Take(), Calls{"Enter Button"});
    }
    BoxCollider* button = nullptr;
    TriggerProbe* buttonProbe = nullptr;
    SphereCollider* finger = nullptr;
    TriggerProbe* fingerProbe = nullptr;
};

TEST_F(OpenContact, DeactivatingTheObjectExitsAtOnceAndReactivatingEntersAgain) {
    // The Exit has to arrive inside SetActive itself, as no step runs before the probe is read.
    finger->gameObject().SetActive(false);
    EXPECT_EQ(buttonProbe->Take(), Calls{"Exit Finger"});
    EXPECT_TRUE(fingerProbe->Take().empty()); // its object is inactive
    // Further steps would reveal a second Exit or a Stay for a contact that has already ended.
    Step(3);
    EXPECT_TRUE(buttonProbe->Take().empty());
    EXPECT_EQ(world().contactCount(), 0u);

    finger->gameObject().SetActive(true);
    Step();
    EXPECT_EQ(buttonProbe->Take(), Calls{"Enter Finger"});
    EXPECT_EQ(fingerProbe->Take(), Calls{"Enter Button"});
}

TEST_F(OpenContact, DisablingTheColliderExitsOnBothSides) {
    // The object stays active here, so the finger's own probe hears the Exit too, unlike when the
    // whole object is deactivated.
    finger->set_enabled(false);
    EXPECT_EQ(buttonProbe->Take(), Calls{"Exit Finger"});
    EXPECT_EQ(fingerProbe->Take(), Calls{"Exit Button"});
    Step(2);
    EXPECT_TRUE(buttonProbe->Take().empty());
    EXPECT_TRUE(fingerProbe->Take().empty());
}

TEST_F(OpenContact, DestroyingEitherSideExitsOnlyToTheSurvivor) {
    scene->Destroy(finger->gameObject());
    Step(); // the step still sees the finger; the end of the frame destroys it
    EXPECT_EQ(buttonProbe->Take(), (Calls{"Stay Finger", "Exit Finger"}));
    Step(2);
    EXPECT_TRUE(buttonProbe->Take().empty());
    EXPECT_EQ(world().contactCount(), 0u);
    // The collider left is the button's.
    EXPECT_EQ(world().colliderCount(), 1u);
}

TEST_F(OpenContact, DestroyingTheColliderAloneExitsToItsOwnObjectToo) {
    // Only the component goes. Both objects and their probes live on, so both sides are told.
    scene->Destroy(*button);
    Step();
    EXPECT_EQ(fingerProbe->Take(), (Calls{"Stay Button", "Exit Button"}));
    EXPECT_EQ(buttonProbe->Take(), (Calls{"Stay Finger", "Exit Finger"}));
}

// Counts calls that reach it after its OnDestroy.
class DoomedProbe final : public Component {
public:
    // The count lives in the test, because the probe is gone by the time it is read. It has to be
    // set before the probe is torn down, as Check dereferences it from then on.
    int* lateCalls = nullptr;
    void OnDestroy() override { gone = true; }
    void OnTriggerStay(Collider&) override { Check(); }
    void OnTriggerExit(Collider&) override { Check(); }

private:
    void Check() {
        if (gone) ++*lateCalls;
    }
    bool gone = false;
};

TEST_F(OpenContact, DestroyingBothInOneFrameCallsNoTornDownComponent) {
    int lateCalls = 0;
    auto& doomed = button->gameObject().AddComponent<DoomedProbe>();
    doomed.lateCalls = &lateCalls;
    // The frame tears components down before objects: the probe is gone when the finger leaves.
    scene->Destroy(finger->gameObject());
    // Requested after the finger's destruction, yet carried out before it, so the order of the
    // requests does not decide the order of teardown.
    scene->Destroy(doomed);
    Step();
    EXPECT_EQ(lateCalls, 0);
    EXPECT_EQ(buttonProbe->Take(), (Calls{"Stay Finger", "Exit Finger"}));
    EXPECT_EQ(world().contactCount(), 0u);
}

TEST_F(OpenContact, ACallThatDeactivatesThePartnerEndsTheContactCleanly) {
    // Closes the contact the fixture opened, so that moving back produces a fresh Enter with the
    // hook installed.
    finger->gameObject().transform().set_position({5, 0, 0});
    Step();
    // Drops the Exit calls of the move away, which would otherwise show up in the comparisons
    // below.
    buttonProbe->Take();
    fingerProbe->Take();
    // The hook receives the bare call name, "Enter", while the recorded entry also carries the
    // partner's name. It switches the partner off while the step is still handing out calls, so
    // the Exit lands in the same step. The finger's probe gets neither call.
    buttonProbe->then = [&](const std::string& call, Collider& other) {
        if (call == "Enter") other.gameObject().SetActive(false);
    };
    finger->gameObject().transform().set_position({0.2f, 0, 0});
    Step();
    EXPECT_EQ(buttonProbe->Take(), (Calls{"Enter Finger", "Exit Finger"}));
    EXPECT_TRUE(fingerProbe->Take().empty());
    Step();
    EXPECT_TRUE(buttonProbe->Take().empty());
}

class ThrowingProbe final : public Component {
public:
    void OnTriggerEnter(Collider&) override { throw std::runtime_error("probe failed"); }
};

TEST_F(PhysicsScene, AThrowingCallIsLoggedAndTheOthersStillRun) {
    GameObject& zone = Box("Zone", {0, 0, 0}, {1, 1, 1}, true).gameObject();
    // Added ahead of the recording probe on the same object, whose Enter must still arrive despite
    // the exception.
    zone.AddComponent<ThrowingProbe>();
    auto& probe = zone.AddComponent<TriggerProbe>();
    Sphere("Hand", {0, 0, 0}, 0.2f);
    Step();
    EXPECT_EQ(probe.Take(), Calls{"Enter Hand"});
    EXPECT_TRUE(log.Contains("OnTriggerEnter"));
    EXPECT_TRUE(log.Contains("probe failed"));
}

TEST_F(PhysicsScene, CallsArriveInColliderRegistrationOrder) {
    GameObject& zone = Box("Zone", {0, 0, 0}, {4, 1, 1}, true).gameObject();
    auto& probe = zone.AddComponent<TriggerProbe>();
    // Created as C, A, B, so a list sorted by name would differ from the expected one.
    for (const char* name : {"C", "A", "B"})
        Sphere(name, {0, 0, 0}, 0.1f);
    Step();
    EXPECT_EQ(probe.Take(), (Calls{"Enter C", "Enter A", "Enter B"}));
    // The zone reaches x=2, so at 9 only A has left. Its Exit comes ahead of the Stay calls,
    // although C was registered before it.
    scene->Find("A")->transform().set_position({9, 0, 0});
    Step();
    EXPECT_EQ(probe.Take(), (Calls{"Exit A", "Stay C", "Stay B"}));
}

TEST_F(PhysicsScene, ColliderFollowsReparentingAndParentScale) {
    GameObject& left = Object("Left", {-5, 0, 0});
    GameObject& right = Object("Right", {5, 0, 0});
    // The pad spans z from 1.5 to 2.5.
    auto& probe = Box("Pad", {5, 0, 2}, {1, 1, 1}, true).gameObject().AddComponent<TriggerProbe>();
    SphereCollider& tip = Sphere("Tip", {0, 0, 0}, 0.25f, false, &left);
    tip.transform().set_localPosition({0, 0, 0});
    Step();
    EXPECT_TRUE(probe.Take().empty());

    // Re-parented under Right, 1.25 from the pad's face: out of reach until Right grows.
    tip.transform().SetParent(&right.transform(), false);
    // Counted from the new parent, this puts the tip at z=0.5 in the world, where its radius of
    // 0.25 reaches 0.75.
    tip.transform().set_localPosition({0, 0, 0.5f});
    Step();
    EXPECT_TRUE(probe.Take().empty());
    right.transform().set_localScale({3, 3, 3}); // tip now at z=1.5 with radius 0.75
    Step();
    EXPECT_EQ(probe.Take(), Calls{"Enter Tip"});
    // The tip's scaled offset of 1.5 now counts from z=-5, which puts it at -3.5 and out of the
    // pad.
    right.transform().set_position({5, 0, -5});
    Step();
    EXPECT_EQ(probe.Take(), Calls{"Exit Tip"});
}

TEST_F(PhysicsScene, AabbOverlapAloneIsNoContact) {
    auto& probe = Box("Zone", {0, 0, 0}, {1, 1, 1}, true).gameObject().AddComponent<TriggerProbe>();
    // The sphere's box overlaps the zone's corner; the sphere itself does not reach it.
    Sphere("Ball", {0.8f, 0.8f, 0.8f}, 0.4f);
    // On each axis the ball's box starts at 0.4, short of the zone's face at 0.5. The nearest
    // corner is 0.3 away on all three axes, about 0.52 in a straight line, which is more than the
    // radius of 0.4.
    Step(2);
    EXPECT_TRUE(probe.Take().empty());
}

} // namespace
} // namespace tavrel::physics_test

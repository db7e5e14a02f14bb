/*
 * Checks the two halves of a bed movement: stepping a slider value toward a target, and posing
 * bones from that value. The stepping tests depend on the frame time of the TestWorld they create,
 * so the world must exist before the movement is stepped. The bone tests set a phase directly and
 * read the transform back, and the last test runs both kinds of posing together, bones first and
 * the piston's aim after them.
 */
#include "showroom/BedMovement.h"
#include "showroom/PistonTarget.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

using namespace tavrel;

namespace {

// At 20 fps a frame is 0.05 s, so a movement of 1 s travel steps 0.05 per call during a frame.
struct StepCase {
    float from, target;
    float expected;
    bool reached;
};

TEST(BedMovement, MoveSliderValueToTargetNeverOvershoots) {
    test::TestWorld world(20);
    // From 0.98 a full step would give 1.03, so the value lands on 1.0 and reports arrival; from
    // 0.2 it only gets to 0.25 and reports false. Starting on the target counts as arrived.
    const StepCase cases[] = {
        {0.98f, 1.0f, 1.0f, true},  {0.93f, 0.9f, 0.9f, true},  {0.5f, 0.5f, 0.5f, true},
        {0.2f, 1.0f, 0.25f, false}, {0.8f, 0.0f, 0.75f, false}, {0.9f, 1.2f, 0.95f, false},
        {1.18f, 1.2f, 1.2f, true}, // targets outside 0..1 are followed, not clamped
    };
    for (const StepCase& c : cases) {
        BedMovement movement{"m", c.from, 1.0f, {}, {}};
        EXPECT_EQ(movement.MoveSliderValueToTarget(1, c.target), c.reached) << c.from << " -> " << c.target;
        EXPECT_FLOAT_EQ(movement.GetSliderValue(), c.expected) << c.from << " -> " << c.target;
    }
}

TEST(BedMovement, FullTravelTakesMovingTimeOverSpeed) {
    test::TestWorld world(50);
    for (float speed : {1.0f, 2.0f}) {
        BedMovement movement{"m", 0, 4.0f, {}, {}};
        int calls = 1;
        // At 50 fps a call covers 0.02 s, so a travel of 4 s needs about 200 calls at speed 1 and
        // 100 at speed 2. The tolerance of one frame allows for rounding in the summed steps.
        while (!movement.MoveSliderValueToTarget(speed, 1))
            ++calls;
        EXPECT_NEAR(calls * 0.02, 4.0 / speed, 0.02 + 1e-6) << "speed " << speed;
    }
}

TEST(BedMovement, ChangeSliderValueClampsButSpecificValueDoesNot) {
    test::TestWorld world(20);
    BedMovement movement{"m", 0.98f, 1.0f, {}, {}};
    // One frame's step of 0.05 would carry 0.98 to 1.03 and, below, 0.01 to -0.04; both are cut to
    // the end of the range.
    movement.ChangeSliderValue(1);
    EXPECT_FLOAT_EQ(movement.GetSliderValue(), 1.0f);
    movement._sliderValue = 0.01f;
    movement.ChangeSliderValue(-1);
    EXPECT_FLOAT_EQ(movement.GetSliderValue(), 0.0f);
    movement.ChangeSliderToSpecificValue(1.2f);
    EXPECT_FLOAT_EQ(movement.GetSliderValue(), 1.2f);
}

TEST(ParentBone, PosesOverItsPartOfTheTravel) {
    test::TestWorld world;
    Transform& bone = world.Create("Bone").transform();
    ParentBone record{Ref<Transform>(bone),    {0.2f, 0.6f}, true,
                      {{0, 0, 0}, {40, 0, 0}}, true,         {{0, 0, 0}, {0, 0.5f, 0}}};
    // The part from 0.2 to 0.6 is stretched to 0..1: phase 0.4 gives (0.4 - 0.2) / 0.4 = 0.5, so
    // the bone stands at y 0.25 and 20 degrees. Outside that part the bone rests at the nearer
    // end.
    const std::pair<float, float> cases[] = {{0.0f, 0.0f}, {0.2f, 0.0f}, {0.4f, 0.5f},
                                             {0.6f, 1.0f}, {1.0f, 1.0f}, {1.2f, 1.0f}};
    for (auto [phase, a] : cases) {
        record.SetBonePosition(phase);
        EXPECT_NEAR(bone.localPosition().y, 0.5f * a, 1e-5f) << "phase " << phase;
        EXPECT_NEAR(bone.localEulerAngles().x, 40 * a, 1e-3f) << "phase " << phase;
    }
}

TEST(ParentBone, InterpolatesEulerAnglesNotRotations) {
    test::TestWorld world;
    Transform& bone = world.Create("Bone").transform();
    ParentBone record{Ref<Transform>(bone), {}, true, {{0, 0, 0}, {0, 0, 350}}, false, {}};
    record.SetBonePosition(0.5f);
    EXPECT_NEAR(bone.localEulerAngles().z, 175, 1e-3f); // the short way round would give 355
}

TEST(ParentBone, TooFewBordersPoseNothing) {
    test::TestWorld world;
    Transform& bone = world.Create("Bone").transform();
    bone.set_localPosition({1, 2, 3});
    // One rotation border and no position border leave nothing to interpolate between, so both
    // enabled flags have no effect and the pose set above survives.
    ParentBone record{Ref<Transform>(bone), {}, true, {{10, 0, 0}}, true, {}};
    record.SetBonePosition(1);
    EXPECT_EQ(bone.localPosition(), Vector3(1, 2, 3));
    EXPECT_NEAR(bone.localEulerAngles().x, 0, 1e-4f);
}

TEST(BedMovement, PistonAimsAfterItsOwnBonesMove) {
    test::TestWorld world;
    // A lifting arm carries the piston's target; the piston sits on the fixed base.
    GameObject& arm = world.Create("Arm");
    GameObject& target = world.Create("Target", &arm);
    target.transform().set_localPosition({0, 0, 1});
    GameObject& piston = world.Create("Piston");
    auto& aim = piston.AddComponent<PistonTarget>();
    aim._lookAtPosition = Ref<Transform>(target.transform());
    BedMovement movement{"Lift", 1.0f, 1.0f, {}, {Ref<MovablePart>(aim)}};
    movement._parentBones.push_back(
        {Ref<Transform>(arm.transform()), {}, false, {}, true, {{0, 0, 0}, {0, 1, 0}}});

    // The arm has to rise before the piston aims. In the other order the piston would still look
    // at (0, 0, 1) and its forward y would be 0.
    movement.UpdateParentBones();
    const Vector3 forward = piston.transform().forward();
    EXPECT_NEAR(forward.y, std::sqrt(0.5f), 1e-4f); // aimed at (0, 1, 1), where the arm put the target
    EXPECT_NEAR(forward.z, std::sqrt(0.5f), 1e-4f);

    aim._lookAtPosition.reset(); // without a target the piston keeps its pose
    // With a target still set, this lift would tilt the piston further, so an unchanged forward
    // shows that UpdateRotation did nothing.
    arm.transform().set_localPosition({0, 5, 0});
    aim.UpdateRotation();
    EXPECT_NEAR(piston.transform().forward().y, std::sqrt(0.5f), 1e-4f);
}

} // namespace

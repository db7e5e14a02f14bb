/*
 * Checks the bed controller that runs named sequences, each driving one or more slider movements
 * toward targets, together with the animations that accompany them. A test adds movements and
 * sequences to the fixture's bed, starts them by name with ExecuteMovement or the hold-to-play
 * call, and then advances the world frame by frame. Starting a run already takes its first step;
 * the following steps come with the physics updates. The tests cover direction, checkpoints, runs
 * that compete for a movement, winding down, independence from the frame rate, and errors reported
 * when scene data is loaded.
 */
#include "showroom/NewBedsController.h"

#include "platform/scene/SceneLoader.h"
#include "support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

using namespace tavrel;
using ::testing::ElementsAre;

namespace {

// A bed built in code. At 50 fps with the default 0.02 s physics step there is exactly one physics
// step per frame, and a movement with a 1 s travel moves 0.02 per step.
class BedTest : public ::testing::Test {
protected:
    // The world is declared before the holder reference and so is built first, which the
    // initialiser of holder relies on.
    explicit BedTest(double fps = 50) : world(fps), holder(world.Create("Holder")) {
        bed = &holder.AddComponent<NewBedsController>();
        world.Frames(1); // the first frame, at time 0, has no physics step; from here on one each
    }

    // The moving time is the number of seconds for the whole travel from 0 to 1, so at 50 fps a
    // time of 0.5 gives steps of 0.04 and a time of 0.1 steps of 0.2.
    void AddMovement(const std::string& name, float movingTime, float value = 0) {
        bed->_bedMovements.push_back({name, value, movingTime, {}, {}});
    }
    // The returned reference is for setting flags after the sequence has joined the bed. This
    // works because the bed holds a reference to the component, not a copy.
    BedSequence& AddSequence(const std::string& name, std::vector<std::pair<std::string, float>> targets) {
        BedSequence& sequence = world.Create(name, &holder).AddComponent<BedSequence>();
        sequence.Name = name;
        for (auto& [movement, target] : targets) {
            MovementTargetPosition entry;
            entry.BedMovementName = movement;
            entry.BedMovementTargetValue = target;
            sequence.MovementTargetPositions.push_back(entry);
        }
        bed->_bedSequences.push_back(Ref<BedSequence>(sequence));
        return sequence;
    }
    // The animation finds its movement by name, so it drives a slider of the bed, and tests follow
    // its progress through that movement's value.
    BedAnimation& AddAnimation(const std::string& movement, float duration) {
        BedAnimation& animation = world.Create("Anim" + movement, &holder).AddComponent<BedAnimation>();
        animation._bedMovement = BedMovementRef(movement);
        animation._duration = duration;
        return animation;
    }
    // The name has to belong to a movement that was added, as the result of the lookup is used
    // without a check.
    float Value(const std::string& name) { return bed->GetBedMovement(name)->_sliderValue; }
    void Set(const std::string& name, float value) { bed->GetBedMovement(name)->_sliderValue = value; }
    // Runs frames until `name` stops changing; returns how many it took.
    int RunUntilStill(const std::string& name, int limit = 1000) {
        for (int frames = 1; frames <= limit; ++frames) {
            const float before = Value(name);
            world.Frames(1);
            // Returns on the first frame without change, one frame after the value arrived. A run
            // clears its slot a step after arriving, so callers may check the slot right away.
            if (Value(name) == before) return frames;
        }
        return limit;
    }

    test::TestWorld world;
    GameObject& holder;
    NewBedsController* bed;
};

TEST_F(BedTest, ToggleAlternatesAndAPressMidRunReversesAtOnce) {
    AddMovement("Height", 1);
    BedSequence& height = AddSequence("Height", {{"Height", 0}});
    height.CanChangeDirection = true;

    bed->ExecuteMovement("Height");
    // The flag holds the direction of the next press: this run goes up, and the flag has already
    // been turned to down. The target of 0 in the data is overwritten, as a sequence that can
    // change direction gets its targets from the flag.
    EXPECT_FALSE(height.Increase);
    RunUntilStill("Height");
    EXPECT_EQ(Value("Height"), 1.0f);
    EXPECT_FALSE(height.MovementIEnumerator) << "a finished run clears its own slot";

    bed->ExecuteMovement("Height");
    world.Frames(10);
    const float midway = Value("Height");
    EXPECT_NEAR(midway, 1.0f - 11 * 0.02f, 1e-4f); // the first step runs inside the call
    bed->ExecuteMovement("Height");                // third press: up again, from where it is
    world.Frames(1);
    EXPECT_GT(Value("Height"), midway);
    RunUntilStill("Height");
    EXPECT_EQ(Value("Height"), 1.0f);
}

TEST_F(BedTest, DirectionsOfTheFollowingEntries) {
    struct Case {
        bool sameDirections, increase;
        float lead, others;
    };
    // The first entry goes to MaxValue when rising and to 0 when falling. The others do the same
    // with HasSameDirections and the opposite without it: rising with opposite directions gives
    // 0.8 for the first and 0 for the rest.
    const Case cases[] = {
        {true, true, 0.8f, 0.8f}, {true, false, 0, 0}, {false, true, 0.8f, 0}, {false, false, 0, 0.8f}};
    AddMovement("Back", 1, 0.5f);
    AddMovement("Thigh", 1, 0.5f);
    AddMovement("Tilt", 1, 0.5f);
    BedSequence& chair = AddSequence("Chair", {{"Back", 0.3f}, {"Thigh", 0.3f}, {"Tilt", 0.3f}});
    chair.CanChangeDirection = true;
    chair.MaxValue = 0.8f;
    for (const Case& c : cases) {
        chair.HasSameDirections = c.sameDirections;
        chair.Increase = c.increase;
        bed->ChangeDirections(chair);
        EXPECT_EQ(chair.MovementTargetPositions[0].BedMovementTargetValue, c.lead);
        EXPECT_EQ(chair.MovementTargetPositions[1].BedMovementTargetValue, c.others);
        EXPECT_EQ(chair.MovementTargetPositions[2].BedMovementTargetValue, c.others);
    }
    // Without CanChangeDirection a press must not touch the targets, so 0.3 is still there after
    // two presses, although MaxValue is 0.8.
    chair.CanChangeDirection = false;
    chair.MovementTargetPositions[0].BedMovementTargetValue = 0.3f;
    bed->ExecuteMovement("Chair");
    bed->ExecuteMovement("Chair");
    EXPECT_EQ(chair.MovementTargetPositions[0].BedMovementTargetValue, 0.3f) << "data targets are kept";
}

TEST_F(BedTest, SingleMovementsShareOneSlot) {
    AddMovement("Trend", 1);
    AddMovement("Reverse", 1);
    // The rail starts at 1, so that playing its animation backward has somewhere to go.
    AddMovement("Rail", 1, 1);
    BedSequence& trend = AddSequence("Trend", {{"Trend", 1}});
    BedSequence& reverse = AddSequence("Reverse", {{"Reverse", 1}});
    trend.IsSingleMovement = reverse.IsSingleMovement = true;
    BedAnimation& rail = AddAnimation("Rail", 1);
    trend.EndAnimation.push_back(Ref<BedAnimation>(rail));

    bed->ExecuteMovement("Trend");
    world.Frames(5);
    const float stoppedAt = Value("Trend");
    // Both sequences are single movements, so starting the second one stops the first although
    // they drive different sliders. Trend freezes where it was, and its end animation is played
    // backward as part of winding down.
    bed->ExecuteMovement("Reverse");
    EXPECT_TRUE(rail.IsPlaying()) << "the stopped sequence's end animation plays backward";
    world.Frames(5);
    EXPECT_EQ(Value("Trend"), stoppedAt);
    EXPECT_GT(Value("Reverse"), 0.0f);
    EXPECT_LT(Value("Rail"), 1.0f);
    EXPECT_TRUE(trend.Increase) << "single movements do not toggle";
    EXPECT_EQ(bed->_currentBedSequence.get(), &reverse);
}

TEST_F(BedTest, RisingEntryStopsAtEachCheckpoint) {
    AddMovement("Back", 0.5f);
    BedSequence& back = AddSequence("Back", {{"Back", 1}});
    back.IsSingleMovement = true;
    back.MovementTargetPositions[0].StopOnCheckpoints = true;
    // Steps are 0.04, so neither checkpoint falls on a step: the value would go from 0.28 to 0.32
    // and has to be cut to 0.3 exactly. The next press starts on that checkpoint and must head for
    // 0.6 instead of stopping at once, and the third finds no checkpoint left and runs to 1.
    back.MovementTargetPositions[0].Checkpoints = {0.3f, 0.6f};
    std::vector<float> stops;
    for (int run = 0; run < 3; ++run) {
        bed->ExecuteMovement("Back");
        RunUntilStill("Back");
        stops.push_back(Value("Back"));
    }
    EXPECT_THAT(stops, ElementsAre(0.3f, 0.6f, 1.0f));
}

TEST_F(BedTest, EntryThatCannotIncreaseOnlyGoesDown) {
    AddMovement("Low", 1, 0.2f);
    AddMovement("High", 1, 0.9f);
    // Both entries aim at 0.5, but one starts below it and one above. The lower one would have to
    // rise and stays at 0.2, while the upper one comes down.
    BedSequence& level = AddSequence("Level", {{"Low", 0.5f}, {"High", 0.5f}});
    for (auto& entry : level.MovementTargetPositions)
        entry.CanIncrease = false;
    bed->ExecuteMovement("Level");
    RunUntilStill("High");
    EXPECT_EQ(Value("Low"), 0.2f);
    EXPECT_EQ(Value("High"), 0.5f);
}

TEST_F(BedTest, HoldToPlayStepsOnlyWhenTheBedAcceptsIt) {
    AddMovement("Height", 1);
    BedSequence& height = AddSequence("Height", {{"Height", 1}});
    height.MovementTargetPositions[0].StopOnCheckpoints = true;
    // The checkpoint lies within the very first step of 0.02, so a hold that obeyed checkpoints
    // would stop at 0.01.
    height.MovementTargetPositions[0].Checkpoints = {0.01f};
    bed->ExecuteHoldToPlayMovement("Height");
    EXPECT_EQ(Value("Height"), 0.0f);
    EXPECT_FALSE(world.Logged("Height")) << "a bed without hold-to-play does not even look the name up";

    bed->_holdToPlay = true;
    // No frame runs between the two calls, so the 0.04 comes from the calls alone. A held step
    // starts no routine, which is why the slot stays empty.
    bed->ExecuteHoldToPlayMovement("Height");
    bed->ExecuteHoldToPlayMovement("Height");
    EXPECT_NEAR(Value("Height"), 2 * 0.02f, 1e-6f) << "one frame's step per call, past the checkpoint";
    EXPECT_TRUE(height.Increase);
    EXPECT_FALSE(height.MovementIEnumerator);
}

TEST_F(BedTest, EndAnimationsStartOnePhysicsStepAfterArrival) {
    AddMovement("Height", 0.1f);
    AddMovement("Panel", 1);
    AddMovement("Lamp", 1);
    BedSequence& height = AddSequence("Height", {{"Height", 1}});
    BedAnimation& panel = AddAnimation("Panel", 0.5f);
    BedAnimation& lamp = AddAnimation("Lamp", 0.1f);
    // The same animation serves as start and end animation: it plays forward when the run begins
    // and backward when it ends, and the log lines tell the two apart.
    height.StartAnimation.push_back(Ref<BedAnimation>(panel));
    height.EndAnimation.push_back(Ref<BedAnimation>(panel));
    height.LoopAnimation = Ref<BedAnimation>(lamp);

    bed->ExecuteMovement("Height");
    EXPECT_TRUE(world.Logged("forward"));
    EXPECT_TRUE(world.Logged("tuna sa toto deje?"));
    EXPECT_TRUE(lamp._looping);
    // Steps are 0.2, so the run arrives after five of them, the first inside the call. The limit
    // of 20 frames keeps the loop from hanging if it never does.
    for (int frame = 0; frame < 20 && Value("Height") < 1.0f; ++frame)
        world.Frames(1);
    ASSERT_EQ(Value("Height"), 1.0f);
    EXPECT_FALSE(lamp._looping) << "the loop is told to finish its cycle when the run arrives";
    EXPECT_FALSE(world.Logged("backward"));
    // On arrival the run still exists, because the end animations wait for one more physics step.
    // The slot is cleared when they start.
    EXPECT_TRUE(height.MovementIEnumerator.IsRunning());
    world.Frames(1);
    EXPECT_TRUE(world.Logged("backward"));
    EXPECT_FALSE(height.MovementIEnumerator);
    const float panelAtEnd = Value("Panel");
    world.Frames(1);
    EXPECT_LT(Value("Panel"), panelAtEnd) << "the start animation now plays backward";

    // The lamp was told only to stop looping, not to stop at once, so it finishes its way back to
    // 0.
    RunUntilStill("Lamp");
    EXPECT_EQ(Value("Lamp"), 0.0f) << "the loop ends its back-and-forth at 0";
    EXPECT_FALSE(lamp.IsPlaying());
}

TEST_F(BedTest, StoppingWindsDownTheStoppedSequence) {
    AddMovement("Height", 1);
    AddMovement("Tilt", 1);
    AddMovement("Lamp", 1);
    BedSequence& height = AddSequence("Height", {{"Height", 1}});
    AddSequence("Tilt", {{"Tilt", 1}});
    BedAnimation& lamp = AddAnimation("Lamp", 0.1f);
    height.LoopAnimation = Ref<BedAnimation>(lamp);

    bed->ExecuteMovement("Height");
    bed->ExecuteMovement("Tilt"); // started last, and runs on beside Height
    world.Frames(3);
    // The sequence to stop is found by its name. Tilt was started last, so stopping the latest run
    // instead would leave Height moving and the lamp looping.
    bed->StopMovement("Height");
    EXPECT_FALSE(lamp._looping);
    EXPECT_TRUE(height.MovementIEnumerator) << "stopping leaves the slot as it is";
    const float stoppedAt = Value("Height");
    // Ample time for the lamp, whose cycle is short, to finish, and for Tilt to pass the value at
    // which Height was stopped.
    world.Frames(30);
    EXPECT_EQ(Value("Height"), stoppedAt);
    EXPECT_FALSE(lamp.IsPlaying());
    EXPECT_GT(Value("Tilt"), stoppedAt);
}

TEST_F(BedTest, SpeedMultiplierScalesPressAndHoldRuns) {
    AddMovement("Height", 1);
    BedSequence& height = AddSequence("Height", {{"Height", 1}});
    height.SpeedMultiplier = 2;
    bed->ExecuteMovement("Height");
    EXPECT_NEAR(Value("Height"), 0.04f, 1e-6f) << "the first step runs inside the call";
    // One step in the call and 23 here make 24 steps of 0.04, which is 0.96. The next one reaches
    // 1.
    world.Frames(23);
    EXPECT_LT(Value("Height"), 1.0f);
    world.Frames(1);
    EXPECT_EQ(Value("Height"), 1.0f) << "25 steps, half of the 1 s travel's 50";

    bed->_holdToPlay = true;
    // The direction is set by hand, so the held step goes down. It is scaled like the others: 0.04
    // instead of 0.02.
    height.Increase = false;
    height.CanChangeDirection = true;
    bed->ExecuteHoldToPlayMovement("Height");
    EXPECT_NEAR(Value("Height"), 1.0f - 0.04f, 1e-6f);
}

// A command that drives a movement another run is driving takes it over: the older run stops and
// winds down, instead of both stepping the movement toward different targets for ever.
TEST_F(BedTest, ANewCommandStopsTheRunsDrivingTheSameMovements) {
    AddMovement("Back", 1);
    AddMovement("Thigh", 1);
    AddMovement("Height", 1);
    AddMovement("Lamp", 1);
    BedSequence& chair = AddSequence("Chair", {{"Back", 1}, {"Thigh", 1}});
    BedSequence& flat = AddSequence("Flat", {{"Back", 0}, {"Thigh", 0}});
    BedSequence& height = AddSequence("Height", {{"Height", 1}});
    BedAnimation& lamp = AddAnimation("Lamp", 0.1f);
    chair.LoopAnimation = Ref<BedAnimation>(lamp);

    bed->ExecuteMovement("Chair");
    bed->ExecuteMovement("Height");
    world.Frames(10);
    // Flat drives Back and Thigh, which Chair is still raising, so Chair is stopped and its lamp
    // wound down. Height shares no movement with Flat and keeps running.
    bed->ExecuteMovement("Flat");
    EXPECT_FALSE(chair.MovementIEnumerator.IsRunning());
    EXPECT_FALSE(lamp._looping) << "the stopped run is wound down";
    EXPECT_TRUE(height.MovementIEnumerator.IsRunning()) << "a run on other movements goes on";
    RunUntilStill("Back");
    EXPECT_EQ(Value("Back"), 0.0f);
    EXPECT_EQ(Value("Thigh"), 0.0f);
    EXPECT_FALSE(flat.MovementIEnumerator);

    bed->ExecuteMovement("Chair");
    world.Frames(5);
    bed->_holdToPlay = true;
    // Taking over applies to held steps too, although they start no routine of their own.
    bed->ExecuteHoldToPlayMovement("Flat");
    EXPECT_FALSE(chair.MovementIEnumerator.IsRunning()) << "a held button takes over as well";
}

TEST_F(BedTest, AToggleAtRestGoesTheWayItsLeadingMovementCanGo) {
    AddMovement("Trend", 1);
    AddMovement("Reverse", 1);
    AddMovement("Back", 0.5f);
    BedSequence& trend = AddSequence("Trend", {{"Trend", 1}, {"Reverse", 0}});
    BedSequence& reverse = AddSequence("Reverse", {{"Reverse", 1}, {"Trend", 0}});
    for (BedSequence* tilt : {&trend, &reverse}) {
        tilt->CanChangeDirection = true;
        // The second entry may only lower the opposite tilt. Without this, bringing one tilt back
        // could raise the other.
        tilt->MovementTargetPositions[1].CanIncrease = false;
    }
    BedSequence& back = AddSequence("Back", {{"Back", 1}});
    back.CanChangeDirection = true;
    back.MovementTargetPositions[0].StopOnCheckpoints = true;
    back.MovementTargetPositions[0].Checkpoints = {0.4f};

    struct Press {
        const char* sequence;
        float trend, reverse;
    };
    // Each tilt undoes the other on its way, and its own button brings it back.
    for (const Press& press :
         {Press{"Trend", 1, 0}, Press{"Reverse", 0, 1}, Press{"Trend", 1, 0}, Press{"Trend", 0, 0}}) {
        bed->ExecuteMovement(press.sequence);
        RunUntilStill("Trend");
        RunUntilStill("Reverse");
        EXPECT_EQ(Value("Trend"), press.trend) << press.sequence;
        EXPECT_EQ(Value("Reverse"), press.reverse) << press.sequence;
    }

    std::vector<float> stops;
    for (int run = 0; run < 3; ++run) {
        bed->ExecuteMovement("Back");
        RunUntilStill("Back");
        stops.push_back(Value("Back"));
    }
    // At 0.4 there is still room above, so the second press goes on up. At 1 there is none, so the
    // third turns round, and on the way down the checkpoint does not stop it.
    EXPECT_THAT(stops, ElementsAre(0.4f, 1.0f, 0.0f)) << "a checkpoint is a rest on the way up, not the top";
}

TEST_F(BedTest, HoldingAnEntryThatCannotIncreaseNeverRaisesIt) {
    AddMovement("Trend", 1, 0.5f);
    AddMovement("Reverse", 1);
    BedSequence& trend = AddSequence("Trend", {{"Trend", 1}, {"Reverse", 0}});
    trend.CanChangeDirection = true;
    trend.MovementTargetPositions[1].CanIncrease = false;
    bed->_holdToPlay = true;
    // Five held steps of 0.02 take Trend from 0.5 to 0.4. The direction has to be set first, as
    // the sequence would otherwise rise.
    bed->ChangeMovementDirection("Trend", false);
    for (int frame = 0; frame < 5; ++frame)
        bed->ExecuteHoldToPlayMovement("Trend");
    EXPECT_NEAR(Value("Trend"), 0.4f, 1e-5f);
    EXPECT_EQ(Value("Reverse"), 0.0f) << "holding one tilt down does not raise the opposite one";
}

// The shared slot still holds a finished run: starting the next single movement winds nothing down.
// The sequence started last may be a toggle running beside it, whose lamp must go on showing that.
TEST_F(BedTest, StartingASingleMovementLeavesOtherRunsAnimationsAlone) {
    AddMovement("Trend", 0.1f);
    AddMovement("Reverse", 1);
    AddMovement("Back", 1);
    AddMovement("Lamp", 1);
    BedSequence& trend = AddSequence("Trend", {{"Trend", 1}});
    BedSequence& reverse = AddSequence("Reverse", {{"Reverse", 1}});
    trend.IsSingleMovement = reverse.IsSingleMovement = true;
    BedSequence& chair = AddSequence("Chair", {{"Back", 1}});
    BedAnimation& lamp = AddAnimation("Lamp", 0.1f);
    chair.LoopAnimation = Ref<BedAnimation>(lamp);

    bed->ExecuteMovement("Trend");
    // Trend has finished by now, but the slot that single movements share still refers to it, and
    // Chair becomes the sequence started last.
    RunUntilStill("Trend");
    bed->ExecuteMovement("Chair");
    ASSERT_EQ(bed->_currentBedSequence.get(), &chair);
    bed->ExecuteMovement("Reverse");
    // Starting Reverse may wind down only a single movement that is still running. Winding down
    // the sequence started last would switch off the lamp of Chair, which goes on running.
    EXPECT_TRUE(lamp._looping);
    world.Frames(5);
    EXPECT_TRUE(lamp.IsPlaying());
    EXPECT_TRUE(chair.MovementIEnumerator.IsRunning());
}

TEST_F(BedTest, ChangeElementShowsOneAndHidesTheGroupForAnUnknownName) {
    GameObject& standard = world.Create("Standard", &holder);
    GameObject& split = world.Create("Split", &holder);
    bed->_groups.push_back(
        {"Rails", {{"Standard", Ref<GameObject>(standard)}, {"Split", Ref<GameObject>(split)}}});
    bed->ChangeElement("Rails", "Split");
    EXPECT_FALSE(standard.activeSelf());
    EXPECT_TRUE(split.activeSelf());
    // An unknown group changes nothing, so Split stays on show. An unknown element in a known
    // group, as in the next call, matches none of its members and hides them all.
    bed->ChangeElement("Other", "Standard");
    EXPECT_TRUE(split.activeSelf());
    bed->ChangeElement("Rails", "None");
    EXPECT_FALSE(standard.activeSelf());
    EXPECT_FALSE(split.activeSelf());
}

TEST_F(BedTest, UnknownNamesAreLoggedAndIgnored) {
    AddMovement("Height", 1, 0.5f);
    BedSequence& height = AddSequence("Height", {{"Height", 1}});
    bed->_holdToPlay = true;
    // Names have to match exactly: a swapped letter and a small initial both count as unknown. The
    // calls log the name and leave value and direction alone.
    bed->ExecuteMovement("Heigth");
    bed->ExecuteHoldToPlayMovement("height");
    bed->StopMovement("Nope");
    bed->ChangeMovementDirection("Nope", false);
    world.Frames(3);
    EXPECT_EQ(Value("Height"), 0.5f);
    EXPECT_TRUE(height.Increase);
    auto lines = world.log.sink().Lines();
    EXPECT_THAT(lines, ::testing::IsSupersetOf({"Heigth", "height", "Nope"}));

    bed->ChangeBedMovementValue("Hieght", 0.1f);
    EXPECT_TRUE(world.Logged("no movement named 'Hieght'"));
    // Setting a value directly does not clamp it to 0..1, so 1.3 is kept.
    bed->ChangeBedMovementValue("Height", 1.3f);
    EXPECT_EQ(Value("Height"), 1.3f);
}

TEST_F(BedTest, BedIsPosedAtTheEndOfEveryFrame) {
    GameObject& back = world.Create("Back", &holder);
    AddMovement("Backrest", 1);
    bed->_bedMovements[0]._parentBones.push_back(
        {Ref<Transform>(back.transform()), {}, true, {{0, 0, 0}, {-70, 0, 0}}, false, {}});
    bed->ChangeBedMovementValue("Backrest", 0.5f);
    // Setting the value does not have to move the bone at once; the pose is due by the end of the
    // frame. Halfway to -70 degrees is -35, and the x part of a quaternion is the sine of half
    // that angle, about -0.30.
    world.Frames(1);
    EXPECT_NEAR(back.transform().localRotation().x, std::sin(glm::radians(-35.0f) / 2), 1e-4f);
}

// The same full height run at any frame rate: it ends exactly at the top, and takes the same number
// of physics steps give or take one (the first step is a frame's worth, taken at once).
TEST(FrameRate, FullHeightRunIsFrameRateIndependent) {
    std::vector<int> steps;
    for (double fps : {30.0, 72.0, 90.0, 144.0}) {
        test::TestWorld world(fps);
        GameObject& holder = world.Create("Holder");
        auto& bed = holder.AddComponent<NewBedsController>();
        bed._bedMovements.push_back({"Height", 0, 12.0f, {}, {}});
        BedSequence& height = world.Create("Height", &holder).AddComponent<BedSequence>();
        height.Name = "Height";
        height.MovementTargetPositions.push_back({"Height", 1, {}, false, {}, true});
        bed._bedSequences.push_back(Ref<BedSequence>(height));
        struct StepCounter : Component {
            NewBedsController* bed = nullptr;
            int steps = 0, arrival = -1;
            void FixedUpdate() override {
                // Sees the value that the previous step's routine left.
                if (arrival < 0 && bed->_bedMovements[0]._sliderValue >= 1.0f) arrival = steps;
                ++steps;
            }
        };
        auto& counter = holder.AddComponent<StepCounter>();
        counter.bed = &bed;
        world.Frames(3);
        const int start = counter.steps;
        bed.ExecuteMovement("Height");
        // The travel takes 12 s, so 13 s leave room for the arrival at each rate. That is about
        // 600 steps of 0.02 s; at 30 fps the first step covers 0.033 s and may save one of them,
        // hence the tolerance of 1.
        world.runtime.RunFor(13);
        ASSERT_GE(counter.arrival, 0) << fps << " fps";
        EXPECT_EQ(bed._bedMovements[0]._sliderValue, 1.0f) << fps << " fps";
        steps.push_back(counter.arrival - start);
    }
    const auto [low, high] = std::minmax_element(steps.begin(), steps.end());
    EXPECT_LE(*high - *low, 1) << ::testing::PrintToString(steps);
}

// ---- scene data -----------------------------------------------------------------------------

std::vector<std::string> LoadErrors(const std::string& movements, const std::string& entries) {
    ScopedLogCapture log;
    const std::string text = R"({ "format": "tavrel-scene/1", "objects": [ { "name": "Bed",
        "components": [ { "type": "NewBedsController", "fields": {
            "_bedMovements": )" +
                             movements + R"(, "_bedSequences": ["@Bed/Height"] } } ],
        "children": [ { "name": "Height", "components": [ { "type": "BedSequence", "fields": {
            "Name": "Height", "MovementTargetPositions": )" +
                             entries + R"( } } ] } ] } ] })";
    auto result = LoadSceneText(text, "bed.json");
    std::vector<std::string> out;
    for (auto& error : result.errors)
        out.push_back(error.pointer);
    return out;
}

TEST(BedSceneData, BadMovementDataIsALoadError) {
    // A valid bed to compare with: a positive moving time and a bone range whose top lies above
    // its bottom give no errors.
    const std::string good = R"([ { "_name": "Height", "_movingTime": 10.0,
        "_parentBones": [ { "_affectedSliderValue": { "bottomValue": 0.2, "topValue": 0.6 } } ] } ])";
    EXPECT_THAT(LoadErrors(good, R"([ { "BedMovementName": "Height" } ])"), ElementsAre());
    EXPECT_THAT(
        LoadErrors(R"([ { "_name": "Height", "_movingTime": 0.0,
                    "_parentBones": [ {}, { "_affectedSliderValue": { "bottomValue": 0.5, "topValue": 0.5 } } ] } ])",
                   R"([ { "BedMovementName": "Height" }, { "BedMovementName": "Hight" } ])"),
        ElementsAre(
            "/objects/0/components/0/fields/_bedMovements/0/_parentBones/1/_affectedSliderValue/topValue",
            "/objects/0/components/0/fields/_bedMovements/0/_movingTime",
            "/objects/0/children/0/components/0/fields/MovementTargetPositions/1/BedMovementName"));
}

} // namespace

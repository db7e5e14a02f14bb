/*
 * Checks how sequences return to their first frame and how the bed keeps its own state. Reset
 * tests hold the returned task, advance the simulated time, and then look at the log, the clip and
 * whether the task has completed. The others cover the base sequence without a clip, the bed's
 * clip calls, its flags, element groups and events, and a sequence that raises a flag on arrival.
 */
#include "BedFixture.h"
#include "sequence/PositionSequence.h"

#include <gtest/gtest.h>

using namespace tavrel;
using namespace tavrel::test;

namespace {

struct ResetCase {
    const char* name;
    float time;   // where the clip stands (paused) before the reset; 0 with `stopped` is a stopped clip
    bool stopped; // never played
    std::vector<std::string> lines;
    bool pollsAtLeastOnce;
};

// A clip standing below 0 is finished off without a poll and so writes no "still needs" line,
// while one past its end has to travel back like a clip paused midway.
const ResetCase kResetCases[] = {
    {"StoppedClipOnlyReseted", 0.0f, true, {"reseted A"}, false},
    {"PausedClipIsDrivenBack", 0.4f, false, {"needs reset A", "still needs reset A", "reseted A"}, true},
    {"OvershotBelowZeroIsClampedAndStopped", -0.2f, false, {"needs reset A", "reseted A"}, false},
    {"OvershotPastTheEndComesBack", 1.3f, false, {"needs reset A", "still needs reset A", "reseted A"}, true},
};

class ResetClip : public testing::TestWithParam<ResetCase> {};

} // namespace

TEST_P(ResetClip, LogsAndStopsTheClipAtItsFirstFrame) {
    const ResetCase& c = GetParam();
    BedFixture<> f({"A"});
    if (!c.stopped) f.MoveTo("A", c.time);
    f.world.log.sink().Clear();
    // The task moves on as the runtime runs. Even from 1.3 the return at five times speed takes
    // about a quarter of a second, so 1 s is ample.
    Task<void> reset = f["A"].ResetToIdentity();
    f.world.runtime.RunFor(1.0);
    ASSERT_TRUE(reset.IsCompleted());
    auto lines = f.Lines();
    if (c.pollsAtLeastOnce) {
        EXPECT_GE(f.CountOf("still needs reset A"), 1);
    }
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end()); // one "still" line per poll
    EXPECT_EQ(lines, c.lines);
    EXPECT_FALSE(f.player->IsPlaying("A"));
    EXPECT_FLOAT_EQ(f.clip("A").normalizedTime(), 0);
    EXPECT_TRUE(f["A"].isIdentity());
}

INSTANTIATE_TEST_SUITE_P(Cases, ResetClip, testing::ValuesIn(kResetCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ResetClip, ReturnsAtFiveTimesSpeedAndWithinAPollOfTheFirstFrame) {
    BedFixture<> f({"A"});
    f.MoveTo("A", 0.5f);
    Task<void> reset = f["A"].ResetToIdentity();
    // At five times speed a half-played one-second clip needs 0.1 s to return, so this looks at it
    // midway, at about 0.25.
    f.world.runtime.RunFor(0.05);
    EXPECT_FLOAT_EQ(f.clip("A").speed(), -5);
    // Brings the total to 0.3 s: 0.1 s of travel, one poll of 0.1 s and 0.1 s to spare.
    f.world.runtime.RunFor(0.05 + 0.1 + 0.1);
    EXPECT_TRUE(reset.IsCompleted());
}

TEST(ResetClip, KeepsDrivingBackWhenEverythingIsPausedMeanwhile) {
    BedFixture<> f({"A"});
    f.MoveTo("A", 0.8f);
    Task<void> reset = f["A"].ResetToIdentity();
    f.world.runtime.RunFor(0.05);
    // From 0.8 the return takes 0.16 s, so the pause lands in the middle of it. The reset must set
    // the clip moving again, or its wait for the first frame would not end.
    f.bed->PauseAll();
    f.world.runtime.RunFor(1.0);
    EXPECT_TRUE(reset.IsCompleted());
    EXPECT_TRUE(f["A"].isIdentity());
}

TEST(ResetAll, ResetsOneSequenceAfterAnotherInListOrder) {
    BedFixture<> f({"A", "B", "C"});
    // C is moved before A, so the order found below comes from the bed's list and not from the
    // order of play.
    f.MoveTo("C", 0.3f);
    f.MoveTo("A", 0.3f);
    f.world.log.sink().Clear();
    f.bed->PerformSpecialAction(BedController::SpecialAction::ResetAllAnimation);
    f.world.runtime.RunFor(1.0);
    // B was not moved but still logs that it is done, which places it between the other two.
    const int aDone = f.LineOf("reseted A"), bDone = f.LineOf("reseted B"),
              cStart = f.LineOf("needs reset C");
    EXPECT_LT(f.LineOf("needs reset A"), aDone);
    EXPECT_LT(aDone, bDone);
    EXPECT_LT(bDone, cStart);
    EXPECT_GE(f.LineOf("reseted C"), 0);
    for (const char* name : {"A", "B", "C"})
        EXPECT_TRUE(f[name].isIdentity()) << name;
}

TEST(SequenceBase, WaitsItsPollOnResetAndNeverReturnsToIdentityOnceItPlayed) {
    TestWorld world;
    GameObject& root = world.Create("Bed");
    auto& bed = root.AddComponent<BedController>();
    auto& plain = world.Create("Plain", &root).AddComponent<Sequence>();
    auto& outside = world.Create("Outside", &root).AddComponent<Sequence>();
    plain._identifier = "Plain";
    bed._sequences = {Ref<Sequence>(&plain)};
    world.Frames(1);
    EXPECT_TRUE(plain.isInited());
    EXPECT_TRUE(plain.isIdentity());
    EXPECT_FALSE(outside.isInited()); // not in the bed's list: never set up
    plain.PlayForward();
    Task<void> reset = plain.ResetToIdentity();
    // The wait is 0.1 s: still pending at 0.09 s, over by 0.12 s.
    world.runtime.RunFor(0.09);
    EXPECT_FALSE(reset.IsCompleted());
    world.runtime.RunFor(0.03);
    EXPECT_TRUE(reset.IsCompleted());
    EXPECT_FALSE(plain.isIdentity());
    EXPECT_TRUE(plain.isCompleted()); // so a positive condition on it holds at once
}

TEST(BedClips, PlayClampsAnOvershootAndEveryClipHasALayerOfItsOwn) {
    BedFixture<> f({"A", "B"});
    EXPECT_EQ(f.clip("A").layer(), 0);
    EXPECT_EQ(f.clip("B").layer(), 1);
    EXPECT_EQ(f.clip("B").wrapMode(), WrapMode::ClampForever);
    f.bed->Play("A", BedController::PlayDirection::Forward);
    f.bed->Play("B", BedController::PlayDirection::Forward);
    // Runs past the one-second end; the clip's time keeps growing to about 1.3 instead of stopping
    // at 1.
    f.world.runtime.RunFor(1.3);
    EXPECT_TRUE(f.player->IsPlaying("A")); // B's play did not stop A; past its end A still plays
    EXPECT_GT(f.clip("A").normalizedTime(), 1.2f);
    // Backward from 1.3 the last pose would be held for 0.3 s before anything moved, so the play
    // first brings the time down to 1.
    f.bed->Play("A", BedController::PlayDirection::Backward);
    EXPECT_FLOAT_EQ(f.clip("A").normalizedTime(), 1);
    f.bed->Pause("A");
    f.world.Frames(3);
    EXPECT_TRUE(f.bed->IsPlaying("A")); // paused, still playing
    EXPECT_FLOAT_EQ(f.clip("A").normalizedTime(), 1);
    f.bed->Stop("A");
    EXPECT_FALSE(f.bed->IsPlaying("A"));
    EXPECT_FLOAT_EQ(f.clip("A").normalizedTime(), 0);
    f.bed->Play("Nope", BedController::PlayDirection::Forward); // ignored
}

TEST(BedState, FlagsGroupsMattressAndEvents) {
    BedFixture<> f({"A"});
    BedController& bed = *f.bed;
    bed._flags = {{"Raised", false}, {"Raised", false}};
    bed.SetFlag("Unknown");
    EXPECT_FALSE(bed.GetFlag("Unknown"));
    bed.SetFlag("Raised");
    EXPECT_TRUE(bed._flags[0].flagValue);
    EXPECT_FALSE(bed._flags[1].flagValue); // the first of that name
    bed.UnsetFlag("Raised");
    EXPECT_FALSE(bed.GetFlag("Raised"));

    GameObject& up = f.world.Create("Up");
    GameObject& down = f.world.Create("Down");
    GameObject& mattress = f.world.Create("Mattress");
    bed._groups = {{"SideRails", {{"Up", Ref<GameObject>(&up)}, {"Down", Ref<GameObject>(&down)}}}};
    bed._matressObject = Ref<GameObject>(&mattress);
    // Turns the named element on and the other one of its group off.
    bed.ChangeElement("SideRails", "Down");
    EXPECT_FALSE(up.activeSelf());
    EXPECT_TRUE(down.activeSelf());
    // An unknown group changes nothing. A known group given a name it lacks, as in the next call,
    // ends with both elements off.
    bed.ChangeElement("Other", "Up");
    EXPECT_TRUE(down.activeSelf());
    bed.ChangeElement("SideRails", "None");
    EXPECT_FALSE(down.activeSelf());
    bed.SetMatress(false);
    EXPECT_FALSE(mattress.activeSelf());

    std::vector<std::string> events;
    // With no subscriber the event is simply lost; it is not kept for the one added next.
    bed.SendBedEvent("nobody listens");
    bed.onBedEvent.Subscribe([&](std::string name) { events.push_back(std::move(name)); });
    bed.SendBedEvent("Reached");
    EXPECT_EQ(events, std::vector<std::string>{"Reached"});
}

TEST(PositionSequence, RaisesItsFlagWhenReachedAndLowersItBackAtIdentity) {
    BedFixture<PositionSequence> f({"Chair"});
    f["Chair"]._flagName = "InChair";
    f["Chair"]._reachedEvent = "ChairReached";
    f.bed->_flags = {{"InChair", false}};
    std::vector<std::string> events;
    f.bed->onBedEvent.Subscribe([&](std::string name) { events.push_back(std::move(name)); });
    f.bed->PlaySequence(std::string("Chair"));
    // Halfway through the clip the flag is still down; the next 0.6 s carry it past its end at 1
    // s.
    f.world.runtime.RunFor(0.5);
    EXPECT_FALSE(f.bed->GetFlag("InChair"));
    f.world.runtime.RunFor(0.6);
    EXPECT_TRUE(f.bed->GetFlag("InChair"));
    EXPECT_EQ(events, std::vector<std::string>{"ChairReached"});
    f.bed->PlaySequence(std::string("Chair")); // away from identity: back
    // The way back takes about 1 s and ends with the flag lowered. It sends no event, so the count
    // stays at one.
    f.world.runtime.RunFor(1.2);
    EXPECT_TRUE(f["Chair"].isIdentity());
    EXPECT_FALSE(f.bed->GetFlag("InChair"));
    EXPECT_EQ(events.size(), 1u);
}

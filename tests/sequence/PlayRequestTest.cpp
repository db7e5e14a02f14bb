/*
 * Checks what happens between asking for a sequence and its clip starting. A request is logged as
 * an attempt, looked up, cleared of sequences that may not run beside it, held against its
 * conditions, and then played or refused. While that is pending the bed's _preparingSequence stays
 * set and a further request is dropped. Three case tables feed parameterised tests, and single
 * tests cover timing, direction, failure and calls by name.
 */
#include "BedFixture.h"
#include "platform/reflect/Registry.h"

#include <gtest/gtest.h>

using namespace tavrel;
using namespace tavrel::test;
using Direction = BedController::PlayDirection;

namespace {

struct ExclusionCase {
    const char* name;
    // A is requested; B and C stand away from identity unless listed in `atIdentity`.
    std::function<void(BedFixture<>&)> rules;
    // Names expected to be reset, in the order of the bed's list, since the test also compares log
    // positions.
    std::vector<std::string> reset;
    std::vector<std::string> atIdentity = {};
};

Ref<Sequence> R(Sequence& s) {
    return Ref<Sequence>(&s);
}

const ExclusionCase kExclusionCases[] = {
    {"NoRules", [](auto&) {}, {}},
    {"RequestedExcludesOther", [](auto& f) { f["A"]._excludedSequences = {R(f["B"])}; }, {"B"}},
    {"OtherExcludesRequested", [](auto& f) { f["B"]._excludedSequences = {R(f["A"])}; }, {"B"}},
    {"SoloResetsAllButAllowed",
     [](auto& f) {
         f["A"]._isSolo = true;
         f["A"]._allowedSequencesInSolo = {R(f["C"])};
     },
     {"B"}},
    {"OtherSoloWithoutAllowedIsReset", [](auto& f) { f["B"]._isSolo = true; }, {"B"}},
    {"OtherSoloAllowingRequestedStays",
     [](auto& f) {
         f["B"]._isSolo = true;
         f["B"]._allowedSequencesInSolo = {R(f["A"])};
     },
     {}},
    {"BothSidesInListOrder",
     [](auto& f) {
         // C's rule is written first, yet B is expected to be reset first: the order comes from
         // the bed's list, not from which side holds the rule.
         f["C"]._excludedSequences = {R(f["A"])};
         f["A"]._excludedSequences = {R(f["B"])};
     },
     {"B", "C"}},
    {"AtIdentityIsNeverReset",
     [](auto& f) {
         f["A"]._excludedSequences = {R(f["B"]), R(f["C"])};
     },
     {"C"},
     {"B"}},
    {"NeverResetsItself", [](auto& f) { f["A"]._excludedSequences = {R(f["A"])}; }, {}, {}},
};

class Exclusion : public testing::TestWithParam<ExclusionCase> {};

} // namespace

TEST_P(Exclusion, ResetsWhatMayNotRunBesideTheRequest) {
    const ExclusionCase& c = GetParam();
    BedFixture<> f({"A", "B", "C"});
    // A stands away from identity too, so in the case where A excludes itself a wrongly made reset
    // would show.
    f.MoveTo("A", 0.3f);
    for (const char* name : {"B", "C"}) {
        if (std::find(c.atIdentity.begin(), c.atIdentity.end(), name) == c.atIdentity.end())
            f.MoveTo(name, 0.5f);
    }
    c.rules(f);
    // Cleared after the moves and the rules, so the lines searched below come from the request
    // alone.
    f.world.log.sink().Clear();
    f.Request("A");
    f.world.runtime.RunFor(1.0);

    // First positions of the expected lines, collected in the order they must appear. "needs reset
    // B" is also part of "still needs reset B", but LineOf returns the earliest match.
    std::vector<int> order{f.LineOf("Play sequence attempt"), f.LineOf("Play sequence found")};
    for (const std::string& name : c.reset) {
        order.push_back(f.LineOf("needs reset " + name));
        order.push_back(f.LineOf("reseted " + name));
        EXPECT_TRUE(f[name].isIdentity()) << name;
        EXPECT_FLOAT_EQ(f.clip(name).normalizedTime(), 0) << name;
    }
    order.push_back(f.LineOf("Play sequence sequences exluded"));
    order.push_back(f.LineOf("Play sequence forward: A"));
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end())) << testing::PrintToString(f.Lines());
    // A missing line gives -1, which still counts as sorted when it stands at the front, so
    // absence is checked on its own.
    EXPECT_EQ(std::count(order.begin(), order.end(), -1), 0) << testing::PrintToString(f.Lines());
    for (const char* name : {"A", "B", "C"}) {
        const bool reset = std::find(c.reset.begin(), c.reset.end(), name) != c.reset.end();
        // Compared both ways for each sequence, so an unexpected reset fails just as a missing one
        // does.
        EXPECT_EQ(f.LineOf(std::string("needs reset ") + name) >= 0, reset) << name;
    }
    EXPECT_FALSE(f.bed->_preparingSequence);
}

INSTANTIATE_TEST_SUITE_P(Rules, Exclusion, testing::ValuesIn(kExclusionCases),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

// One condition on B for a request of A. With `meet` the bed first brings B to the wanted state,
// and without it B is just looked at. `negative` wants B at identity; otherwise B must be
// completed.
struct ConditionCase {
    const char* name;
    bool negative, meet;
    float conditionTime; // where B stands before the request (0: at identity)
    bool plays;
    float conditionTimeAfter; // where B stands when A plays (or after the refusal)
};

const ConditionCase kConditionCases[] = {
    {"MeetPositivePlaysTheConditionToItsEnd", false, true, 0.0f, true, 1.0f},
    {"MeetNegativeResetsTheCondition", true, true, 0.6f, true, 0.0f},
    {"CheckedPositiveHolds", false, false, 1.0f, true, 1.0f},
    {"CheckedPositiveRefuses", false, false, 0.6f, false, 0.6f},
    {"CheckedNegativeHolds", true, false, 0.0f, true, 0.0f},
    {"CheckedNegativeRefuses", true, false, 0.6f, false, 0.6f},
};

class Conditions : public testing::TestWithParam<ConditionCase> {};

} // namespace

TEST_P(Conditions, AreMetOrCheckedBeforeThePlay) {
    const ConditionCase& c = GetParam();
    BedFixture<> f({"A", "B"});
    if (c.conditionTime > 0) f.MoveTo("B", c.conditionTime);
    f["A"]._conditionSequences = {{R(f["B"]), c.negative, c.meet}};
    float conditionAtPlay = -1;
    f.world.log.sink().Clear();
    f.Request("A");
    // Steps one frame at a time to read B in the frame where A's play line first shows. Playing B
    // to its end takes about 60 of the 150 frames; a refused case uses them all up.
    for (int frame = 0; frame < 150 && conditionAtPlay < 0; ++frame) {
        f.world.Frames(1);
        if (f.LineOf("Play sequence forward: A") >= 0) conditionAtPlay = f.clip("B").normalizedTime();
    }
    EXPECT_EQ(f.LineOf("Play sequence forward: A") >= 0, c.plays) << testing::PrintToString(f.Lines());
    if (!c.plays) conditionAtPlay = f.clip("B").normalizedTime();
    if (c.conditionTimeAfter >= 1) {
        // B may have run a little past 1 by the time the bed notices that it completed, so this is
        // a lower bound and not an exact value.
        EXPECT_GE(conditionAtPlay, 1.0f);
    } else {
        EXPECT_NEAR(conditionAtPlay, c.conditionTimeAfter, 1e-6);
    }
    EXPECT_LT(f.LineOf("Play sequence sequences exluded"), static_cast<int>(f.Lines().size()));
    EXPECT_FALSE(f.bed->_preparingSequence);
    EXPECT_EQ(f["A"].isIdentity(), !c.plays);
}

INSTANTIATE_TEST_SUITE_P(Rules, Conditions, testing::ValuesIn(kConditionCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PlayRequest, MeetingAPositiveConditionPollsUntilItCompletes) {
    BedFixture<> f({"A", "B"});
    f["A"]._conditionSequences = {{R(f["B"]), false, true}};
    f.Request("A");
    // B's clip lasts one second: at 0.5 s A is still waiting, and by 1.2 s B has finished and the
    // bed has noticed.
    f.world.runtime.RunFor(0.5);
    EXPECT_TRUE(f.bed->_preparingSequence);
    EXPECT_EQ(f.LineOf("Play sequence forward: A"), -1);
    f.world.runtime.RunFor(0.7);
    EXPECT_FALSE(f.bed->_preparingSequence);
    EXPECT_GE(f.LineOf("Play sequence forward: A"), 0);
}

TEST(PlayRequest, OneRequestIsPreparedAtATime) {
    BedFixture<> f({"A", "B", "C"});
    f["A"]._conditionSequences = {{R(f["B"]), false, true}};
    f.Request("A");
    // Drops A's lines so that the comparison sees just what C's request writes.
    f.world.log.sink().Clear();
    f.Request("C"); // dropped while A waits for B
    EXPECT_EQ(f.Lines(), (std::vector<std::string>{"Play sequence attempt", "Play sequence found"}));
    // Long enough for B to finish and A to start, which frees the bed for C's second request.
    f.world.runtime.RunFor(1.5);
    EXPECT_TRUE(f["C"].isIdentity());
    EXPECT_FALSE(f.player->IsPlaying("C"));
    f.Request("C");
    EXPECT_GE(f.LineOf("Play sequence forward: C"), 0);
    EXPECT_TRUE(f.player->IsPlaying("C"));
}

TEST(PlayRequest, UnknownIdentifierEndsAfterTheAttempt) {
    BedFixture<> f({"A"});
    f.world.log.sink().Clear();
    f.bed->PlaySequence(std::string("Nope")); // the toggle, in a scene without a showroom controller
    EXPECT_EQ(f.Lines(), (std::vector<std::string>{"Play sequence attempt"}));
}

// The one-argument call picks its direction from where the sequence stands: forward at identity,
// backward away from it.
TEST(PlayRequest, TheToggleAndEveryNonForwardDirectionPlayBackward) {
    BedFixture<> f({"A"});
    f.bed->PlaySequence(std::string("A"));
    EXPECT_GE(f.LineOf("Play sequence forward: A"), 0);
    for (Direction direction : {Direction::Backward, Direction::FastForward, Direction::FastBackward}) {
        f.world.log.sink().Clear();
        f.clip("A").set_normalizedTime(0.5f);
        f.Request("A", direction);
        EXPECT_EQ(f.Lines().back(), "Play sequence backward: A");
        // The fast directions get no speed of their own here: each of the three runs at -1.
        EXPECT_FLOAT_EQ(f.clip("A").speed(), -1);
    }
    f.world.log.sink().Clear();
    f.bed->PlaySequence(std::string("A")); // away from identity now
    EXPECT_EQ(f.Lines().back(), "Play sequence backward: A");
}

TEST(PlayRequest, ABackwardPlayReachingTheFirstFrameStandsAtIdentity) {
    BedFixture<> f({"A"});
    f.MoveTo("A", 0.2f);
    f.Request("A", Direction::Backward);
    // From 0.2 at speed -1 the first frame is reached after 0.2 s, so 0.3 s leaves room for the
    // stop.
    f.world.runtime.RunFor(0.3);
    EXPECT_TRUE(f["A"].isIdentity());
    EXPECT_FALSE(f.player->IsPlaying("A"));
    EXPECT_FLOAT_EQ(f.clip("A").normalizedTime(), 0);
}

// A preparation that fails has to clear the guard, or B's request below would be dropped like one
// made while another is pending.
TEST(PlayRequest, ARequestFailingInItsPreparationLeavesTheGuardClear) {
    BedFixture<> f({"A", "B"});
    f["A"]._conditionSequences = {{Ref<Sequence>(), false, false}}; // misconfigured: no sequence
    f.Request("A");
    EXPECT_FALSE(f.bed->_preparingSequence);
    EXPECT_EQ(f.LineOf("Play sequence forward: A"), -1);
    f.Request("B");
    EXPECT_GE(f.LineOf("Play sequence forward: B"), 0);
}

TEST(PlayRequest, APositiveConditionThatNeverCompletesIsRefusedAfterItsBound) {
    BedFixture<> f({"A", "B"});
    f["B"]._clipName = "NoSuchClip"; // plays nothing, so never completes
    f["A"]._conditionSequences = {{R(f["B"]), false, true}};
    f.Request("A");
    // Stops one second short of the bound, where the request must still be waiting; the next run
    // ends half a second past it.
    f.world.runtime.RunFor(BedController::kConditionTimeoutSeconds - 1);
    EXPECT_TRUE(f.bed->_preparingSequence);
    f.world.runtime.RunFor(1.5);
    EXPECT_FALSE(f.bed->_preparingSequence);
    EXPECT_EQ(f.LineOf("Play sequence forward: A"), -1);
    f.Request("A");
    EXPECT_TRUE(f.bed->_preparingSequence); // a new request is taken
}

TEST(PlayRequest, ARefusedRequestKeepsTheResetsAlreadyDone) {
    BedFixture<> f({"A", "B", "C"});
    f.MoveTo("B", 0.4f);
    f.MoveTo("C", 0.4f);
    f["A"]._excludedSequences = {R(f["B"])};
    f["A"]._conditionSequences = {{R(f["C"]), false, false}};
    // The exclusion scan runs before the conditions, so B is already back at identity when C, at
    // 0.4 and not completed, refuses the play. The refusal does not undo B's reset.
    f.Request("A");
    f.world.runtime.RunFor(1.0);
    EXPECT_EQ(f.LineOf("Play sequence forward: A"), -1);
    EXPECT_TRUE(f["B"].isIdentity());
    EXPECT_FLOAT_EQ(f.clip("C").normalizedTime(), 0.4f);
}

TEST(PlayRequest, OverloadsAreChosenByArgumentCountWithEnumsByName) {
    BedFixture<> f({"A"});
    const TypeInfo* type = Registry::Instance().FindByType(typeid(BedController));
    ASSERT_NE(type, nullptr);
    // The overload is found by its number of arguments, and the text "FastForward" is turned into
    // the enum value.
    type->FindMethod("PlaySequence", 2)->Call(*f.bed, Json::array({"A", "FastForward"}));
    EXPECT_EQ(f.Lines().back(), "Play sequence backward: A");
    // Puts A at identity so that the one-argument call below plays forward.
    f["A"].InstantResetToIdentity();
    type->FindMethod("PlaySequence", 1)->Call(*f.bed, Json::array({"A"}));
    EXPECT_EQ(f.Lines().back(), "Play sequence forward: A");
}

namespace {

// Rules that meet in one request for A. B and C stand at 0.5 unless the case moves them.
struct CombinedCase {
    const char* name;
    // Runs after B and C were moved to 0.5, so a case can place them elsewhere, as the second one
    // does by setting B to 1.
    std::function<void(BedFixture<>&)> setUp;
    bool plays;
    std::vector<std::string> atIdentityAfter;
    std::vector<std::string> awayAfter;
};

const CombinedCase kCombinedCases[] = {
    {"SoloKeepsTheAllowedConditionAndPlaysItToItsEnd",
     [](auto& f) {
         // C is not on the allowed list and gets reset; B stays at 0.5 and plays its remaining
         // half second to meet the condition.
         f["A"]._isSolo = true;
         f["A"]._allowedSequencesInSolo = {R(f["B"])};
         f["A"]._conditionSequences = {{R(f["B"]), false, true}};
     },
     true,
     {"C"},
     {"B"}},
    {"AConditionTheScanResetIsThenRefused",
     [](auto& f) {
         // At 1 B would satisfy the condition, but the scan takes it back to 0 first, and a
         // condition that is just checked does not play it again.
         f.clip("B").set_normalizedTime(1.0f);
         f["A"]._excludedSequences = {R(f["B"])};
         f["A"]._conditionSequences = {{R(f["B"]), false, false}};
     },
     false,
     {"B"},
     {"C"}},
    {"ANegativeConditionOnAnExcludedSequenceHoldsAfterTheScan",
     [](auto& f) {
         // B starts at 0.5, which would fail a negative check; by the time the condition is looked
         // at, the scan has brought it to 0.
         f["A"]._excludedSequences = {R(f["B"])};
         f["A"]._conditionSequences = {{R(f["B"]), true, false}};
     },
     true,
     {"B"},
     {"C"}},
    {"ASoloOtherIsResetBeforeTheConditionsRun",
     [](auto& f) {
         // C is solo and does not allow A, so the scan resets it; B is then reset by the condition
         // itself.
         f["C"]._isSolo = true;
         f["A"]._conditionSequences = {{R(f["B"]), true, true}};
     },
     true,
     {"B", "C"},
     {}},
    {"AnEarlierConditionMetIsKeptWhenALaterOneRefuses",
     [](auto& f) {
         // Conditions are taken in list order: the first resets B, then C at 0.5 refuses the play.
         // B is not returned to 0.5.
         f["A"]._conditionSequences = {{R(f["B"]), true, true}, {R(f["C"]), false, false}};
     },
     false,
     {"B"},
     {"C"}},
};

class CombinedRules : public testing::TestWithParam<CombinedCase> {};

} // namespace

TEST_P(CombinedRules, DecideWhatIsResetAndWhetherTheRequestPlays) {
    const CombinedCase& c = GetParam();
    BedFixture<> f({"A", "B", "C"});
    f.MoveTo("B", 0.5f);
    f.MoveTo("C", 0.5f);
    c.setUp(f);
    f.Request("A");
    f.world.runtime.RunFor(2.0);
    EXPECT_EQ(f.LineOf("Play sequence forward: A") >= 0, c.plays) << testing::PrintToString(f.Lines());
    EXPECT_FALSE(f.bed->_preparingSequence);
    for (const std::string& name : c.atIdentityAfter)
        EXPECT_TRUE(f[name].isIdentity()) << name;
    for (const std::string& name : c.awayAfter)
        EXPECT_FALSE(f[name].isIdentity()) << name;
}

INSTANTIATE_TEST_SUITE_P(Rules, CombinedRules, testing::ValuesIn(kCombinedCases),
                         [](const auto& info) { return std::string(info.param.name); });

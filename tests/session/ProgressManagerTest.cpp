/*
 * Runs ProgressManager frame by frame in a small test world and checks how it moves through its
 * steps, closes the session and reports the result. A test builds steps with silent clips of known
 * length, calls Start, then meets conditions with True and advances frames or time. The outcome
 * shows in recorded events, collider states, log lines and the requests a local server received.
 * The session configuration is global, so the fixture sets it up around each test, and its members
 * depend on the order in which they are declared.
 */
#include "session/ProgressManager.h"

#include "ReportServer.h"
#include "SessionFixture.h"
#include "platform/physics/SphereCollider.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <regex>

namespace tavrel {
namespace {

// Silence is enough because the tests care about duration: the clip's length decides how many
// frames an instruction lasts.
AssetRef<AudioClip> Clip(const std::string& name, double seconds) {
    return AssetRef<AudioClip>(name + ".wav", AudioClip::Silence(name, seconds));
}

class ProgressManagerTest : public ::testing::Test {
protected:
    SphereCollider& Collider(const std::string& name) {
        auto& collider = world.Create(name).AddComponent<SphereCollider>();
        collider.isTrigger = true;
        return collider;
    }

    // A step whose event is recorded in `events` as its name.
    Progress Step(const std::string& name, double seconds, std::size_t conditions,
                  std::vector<Ref<tavrel::Collider>> colliders = {}) {
        Progress step;
        step.name = name;
        step.clip = Clip(name, seconds);
        // The step starts with all its conditions unmet, and their number is the valid range for
        // True.
        step.bools.assign(conditions, false);
        // Copies the name into the listener, since the step is moved into the manager and the
        // parameter is gone by the time the event fires.
        step.stepEvent.AddListener([this, name] { events.push_back(name); });
        step.colliders = std::move(colliders);
        return step;
    }

    // Adds the manager with `steps` and runs the frame in which it starts.
    ProgressManager& Start(std::vector<Progress> steps) {
        ProgressManager& manager = world.Create("ProgressManager").AddComponent<ProgressManager>();
        // The references must be in place before the frame at the end, because the manager starts
        // in that frame and uses them there.
        manager.IndexLGO = &indexL;
        manager.IndexRGO = &indexR;
        manager.ThumbL = &thumbL;
        manager.ThumbR = &thumbR;
        manager.audioGO = &speaker.gameObject();
        manager.GM = &rest.gameObject();
        manager.progress = std::move(steps);
        manager.finalClip = Clip("final", 1.0);
        manager.endEvent.AddListener([this] { events.push_back("end"); });
        world.Frames(1);
        return manager;
    }

    // The four finger colliders are switched as a group. One answers for all, and the expectation
    // catches a manager that forgets one of them.
    bool FingersOn() const {
        const bool on = indexL.enabled();
        EXPECT_TRUE(indexR.enabled() == on && thumbL.enabled() == on && thumbR.enabled() == on);
        return on;
    }
    // Frames until the instruction playing now has ended and been handled.
    int FramesUntilFingersOn(int limit = 1000) {
        // Returns the number of frames used, which tests compare with the clip length. If the
        // fingers stay off it stops at the limit, so a stuck manager fails the comparison instead
        // of hanging.
        int frames = 0;
        while (!FingersOn() && frames < limit) {
            world.Frames(1);
            ++frames;
        }
        return frames;
    }
    // The body is JSON whose reportData member is itself JSON held in a string, so it has to be
    // parsed twice.
    nlohmann::json ReportOf(const test::ReceivedReport& request) const {
        return nlohmann::json::parse(nlohmann::json::parse(request.body)["reportData"].get<std::string>());
    }
    // Returns the first request with that method, or null. The pointer goes into received and is
    // void once that vector is filled again.
    const test::ReceivedReport* Find(const std::string& method) const {
        for (const auto& request : received)
            if (request.method == method) return &request;
        return nullptr;
    }
    void Collect(std::size_t count) {
        // A failed ASSERT leaves just this function, so callers still check Find for null before
        // using its result.
        ASSERT_TRUE(server.WaitForRequests(count));
        received = server.Received();
    }

    // Declared first because the session below takes its addresses from the server. Destruction
    // runs in reverse, so the world and the session go before the server does.
    test::ReportServer server;
    test::ScopedSession session{"S1", server.Url("/ok"), server.Url("/ok")};
    // The world runs at 60 frames per second, which is the basis of the frame counts: 0.5 s is 30
    // frames, 1 s is 60.
    test::TestWorld world{60};
    SphereCollider& indexL = Collider("IndexL");
    SphereCollider& indexR = Collider("IndexR");
    SphereCollider& thumbL = Collider("ThumbL");
    SphereCollider& thumbR = Collider("ThumbR");
    AudioSource& speaker = world.Create("Speaker").AddComponent<AudioSource>();
    RestCommunication& rest = world.Create("GM").AddComponent<RestCommunication>();
    std::vector<std::string> events;
    std::vector<test::ReceivedReport> received;
};

TEST_F(ProgressManagerTest, AStepCompletesWhenAllItsConditionsAreMetEvenDuringItsInstruction) {
    auto& first = Collider("Lever");
    auto& second = Collider("Pedal");
    ProgressManager& manager =
        Start({Step("s0", 1.0, 2, {&first}), Step("s1", 0.5, 1, {&second}), Step("s2", 0.5, 1)});
    EXPECT_TRUE(world.Logged("no intend. no config."));
    EXPECT_FALSE(speaker.playOnAwake);
    EXPECT_EQ(speaker.clip, manager.progress[0].clip);
    EXPECT_TRUE(speaker.isPlaying());
    EXPECT_FALSE(FingersOn());
    EXPECT_FALSE(first.enabled());
    EXPECT_TRUE(second.enabled()); // not the current step's

    // One of two conditions is met, so the step must not advance and its event must not fire.
    manager.True(0);
    EXPECT_EQ(manager.index, 0);
    EXPECT_TRUE(events.empty());
    // Two is one past the last condition. Indexes outside the range are ignored instead of
    // completing the step or failing.
    for (const int outOfRange : {2, -1, 99})
        manager.True(outOfRange);
    EXPECT_EQ(manager.index, 0);

    manager.True(1); // the first instruction is still playing
    EXPECT_EQ(events, std::vector<std::string>{"s0"});
    EXPECT_EQ(manager.index, 1);
    EXPECT_EQ(speaker.clip, manager.progress[1].clip);
    EXPECT_TRUE(speaker.isPlaying());
    EXPECT_TRUE(manager.audioPlayed);
    EXPECT_FALSE(second.enabled());

    // Completing the first step cut its one-second clip short, so the wait counts the second clip
    // alone.
    EXPECT_EQ(FramesUntilFingersOn(), 30); // the second instruction's 0.5 s
    EXPECT_TRUE(second.enabled());
    EXPECT_FALSE(first.enabled());
    EXPECT_FALSE(manager.audioPlayed);
}

// A button of a finished step pressed again, or a hand still resting on its contact, must not
// report into the step that is current now.
TEST_F(ProgressManagerTest, AFinishedStepsObjectsAreSwitchedOff) {
    auto& lever = Collider("Lever");
    auto& pedal = Collider("Pedal");
    ProgressManager& manager = Start({Step("s0", 0.5, 1, {&lever}), Step("s1", 0.5, 1, {&pedal})});
    FramesUntilFingersOn();
    EXPECT_TRUE(lever.enabled());
    // Completing a step switches its objects off at once, before the next instruction has ended.
    manager.True(0);
    EXPECT_FALSE(lever.enabled());
    FramesUntilFingersOn();
    EXPECT_TRUE(pedal.enabled());
    EXPECT_FALSE(lever.enabled()) << "the finished step's objects stay off once the next step waits";
}

TEST_F(ProgressManagerTest, TheClosingInstructionIsFollowedTwoSecondsLaterByTheFinishedReport) {
    ProgressManager& manager = Start({Step("s0", 0.5, 1), Step("s1", 0.5, 1)});
    manager.AppTime = 125.0f;
    FramesUntilFingersOn();
    manager.True(0);
    manager.True(0); // during the last instruction
    // Each True(0) completed a one-condition step, and the end event follows the last step's own
    // event in the same call.
    EXPECT_EQ(events, (std::vector<std::string>{"s0", "s1", "end"}));
    EXPECT_TRUE(manager.konec);
    EXPECT_EQ(speaker.clip, manager.finalClip);
    EXPECT_FALSE(FingersOn()); // still off from the last instruction
    // After the end there is no current step left. Further reports and checks must leave the three
    // recorded events as they are.
    manager.True(0);
    manager.CheckBools();
    EXPECT_EQ(events.size(), 3u);

    EXPECT_EQ(FramesUntilFingersOn(), 60); // the closing clip's 1 s
    // The delay is bracketed: nothing after 1.9 s, the report after 2.1 s. This leaves room for a
    // few frames without letting the two seconds drift.
    world.runtime.RunFor(1.9);
    EXPECT_FALSE(world.Logged("WEBREQUEST BEFORE WEBREQUEST"));
    world.runtime.RunFor(0.2);
    EXPECT_TRUE(world.Logged("WEBREQUEST BEFORE WEBREQUEST"));
    // The literal is split on purpose. Written as one, the letter a would be read as another hex
    // digit of the escape before it.
    EXPECT_TRUE(world.Logged("\xEF\xBF\xBD"
                             "as 125"));

    Collect(2);
    ASSERT_NE(Find("POST"), nullptr);
    ASSERT_NE(Find("PUT"), nullptr);
    EXPECT_EQ(Find("PUT")->body, R"({"completed":true})");
    const auto report = ReportOf(*Find("POST"));
    EXPECT_EQ(report["OdkryvaniId"], 11111);
    EXPECT_EQ(report["GameTime"], 125.0);
    // The report's own AppTime stays 0 although the manager's was 125; the elapsed time travels in
    // GameTime.
    EXPECT_EQ(report["AppTime"], 0.0);
    EXPECT_EQ(report["FinalResult"], "Dokončeno");
    // Expects local time with seven fractional digits and a numeric offset, such as
    // 2000-01-02T03:04:05.1234567+01:00.
    EXPECT_TRUE(std::regex_match(report["DateAndTime"].get<std::string>(),
                                 std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{7}[+-]\d\d:\d\d)")))
        << report["DateAndTime"];
}

struct FocusCase {
    const char* name;
    int stepsDone;
    const char* result;
};

TEST_F(ProgressManagerTest, LosingFocusReportsTheSessionAtOnce) {
    for (const FocusCase& c :
         {FocusCase{"mid-session", 1, "Nedokončeno"}, FocusCase{"after the end", 3, "Dokončeno"}}) {
        SCOPED_TRACE(c.name);
        // A new server for each case starts with an empty list, so the count of two requests
        // belongs to this case alone.
        test::ReportServer caseServer;
        GlobalsManager::ConfigurationManager().set_ReportsUrl(caseServer.Url("/ok"));
        GlobalsManager::ConfigurationManager().set_FinishedUrl(caseServer.Url("/ok"));
        world.log.sink().Clear();
        ProgressManager& manager = Start({Step("s0", 0.5, 1), Step("s1", 0.5, 1), Step("s2", 0.5, 1)});
        for (int i = 0; i < c.stepsDone; ++i)
            manager.True(0);

        // Losing focus may be the last moment the program runs, so the send has to be finished
        // inside the handler. No frame is run before the log is checked.
        world.runtime.SetFocus(false);
        // The report was answered before the focus handler returned.
        EXPECT_TRUE(world.Logged("WEBREQUEST Received: 200:received"));
        ASSERT_TRUE(caseServer.WaitForRequests(2));
        world.runtime.SetFocus(true);
        world.Frames(1);
        // Even with this flag cleared by hand, a second loss of focus must send nothing: the
        // server still has exactly one POST and one PUT.
        manager.controllingEnd = false;
        world.runtime.SetFocus(false);
        world.runtime.SetFocus(true);

        received = caseServer.Received();
        ASSERT_EQ(received.size(), 2u);
        ASSERT_NE(Find("POST"), nullptr);
        EXPECT_EQ(ReportOf(*Find("POST"))["FinalResult"], c.result);
        ASSERT_NE(Find("PUT"), nullptr);
        // The old manager must be gone before the next case, or it would react to that case's
        // focus change as well.
        world.scene().Destroy(manager.gameObject());
        world.Frames(1);
    }
}

TEST_F(ProgressManagerTest, GameTimeIsAppTimeRoundedHalvesToEven) {
    // Without addresses the loop below can end the session repeatedly and look only at the stored
    // score.
    GlobalsManager::ConfigurationManager().set_ReportsUrl(std::nullopt);
    GlobalsManager::ConfigurationManager().set_FinishedUrl(std::nullopt);
    ProgressManager& manager = Start({Step("s0", 0.5, 1)});
    // A half goes to the even neighbour: 12.5 gives 12 and 2.5 gives 2, where rounding away from
    // zero would give 13 and 3. 13.5 gives 14 under both rules.
    const std::pair<float, float> cases[] = {{0.0f, 0.0f}, {12.5f, 12.0f},  {13.5f, 14.0f},
                                             {2.5f, 2.0f}, {0.4999f, 0.0f}, {7.6f, 8.0f}};
    for (const auto& [appTime, gameTime] : cases) {
        manager.AppTime = appTime;
        manager.ApplicationEnd();
        EXPECT_EQ(GlobalsManager::LastGameScore().GameTime, gameTime) << appTime;
        EXPECT_EQ(GlobalsManager::LastGameScore().FinalResult, "Nedokončeno");
    }
    const auto lines = world.log.sink().Lines();
    for (const char* line : {"\xEF\xBF\xBD"
                             "as 0",
                             "\xEF\xBF\xBD"
                             "as 12.5",
                             "\xEF\xBF\xBD"
                             "as 0.4999"})
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
}

TEST(ProgressManagerStart, WithoutALaunchConfigurationAProductionBuildQuits) {
    for (const bool production : {false, true}) {
        SCOPED_TRACE(production ? "production build" : "development build");
        // All three values are absent, which together with no launch intent leaves the manager
        // without any configuration.
        test::ScopedSession session(std::nullopt, std::nullopt, std::nullopt);
        test::TestWorld world;
        auto& finger = world.Create("Finger").AddComponent<SphereCollider>();
        auto& manager = world.Create("ProgressManager").AddComponent<ProgressManager>();
        // One collider stands in for all four fingers, since this test looks only at the decision
        // to quit.
        manager.IndexLGO = manager.IndexRGO = manager.ThumbL = manager.ThumbR = &finger;
        manager.audioGO = &world.Create("Speaker").AddComponent<AudioSource>().gameObject();
        manager.GM = &world.Create("GM").AddComponent<RestCommunication>().gameObject();
        manager.productionBuild = production;
        manager.progress.emplace_back().bools = {false};
        world.Frames(1);
        EXPECT_TRUE(world.Logged("no intend. no config."));
        EXPECT_EQ(world.runtime.quit(), production);
    }
}

// Scene data can make a step's event report a condition, and a task can destroy a step's object;
// neither may derail the machine.
TEST_F(ProgressManagerTest, ReentrantEventsAndDestroyedStepObjectsAreHarmless) {
    auto& gone = Collider("Gone");
    ProgressManager& manager = Start({Step("s0", 0.5, 1, {&gone}), Step("s1", 0.5, 1)});
    // The event of s0 fires while s0 is being completed, and its listener reports condition 0
    // again. If that call counted for the next step, s1 would be finished before it had begun.
    manager.progress[0].stepEvent.AddListener([&] { manager.True(0); });
    // Destroyed before the instruction ends, so the manager meets a dead reference when it
    // switches the step's objects on. The fingers must still come on after the usual 30 frames.
    world.scene().Destroy(gone.gameObject());
    EXPECT_EQ(FramesUntilFingersOn(), 30);

    manager.True(0);
    EXPECT_EQ(events, std::vector<std::string>{"s0"});
    // The machine advanced by exactly one step, and the condition of s1 is still open.
    EXPECT_EQ(manager.index, 1);
    EXPECT_FALSE(manager.progress[1].bools[0]);
}

TEST_F(ProgressManagerTest, AnEmptyStepListIsReportedAndNothingPlays) {
    ProgressManager& manager = Start({});
    EXPECT_TRUE(world.Logged("at least one step")) << "the start error names what is missing";
    EXPECT_FALSE(speaker.isPlaying());
    // Half a second of frames, because a missing guard would show in the updates after the failed
    // start, not in the start itself.
    world.Frames(30); // the frames after it must not run the step machinery on nothing
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(manager.konec);
}

TEST_F(ProgressManagerTest, PlayNextOutOfRangeFailsWithoutTouchingTheSession) {
    ProgressManager& manager = Start({Step("s0", 0.5, 1), Step("s1", 0.5, 1)});
    FramesUntilFingersOn();
    // One index below the range, the first one past the two steps, and one far outside.
    for (const int proIndex : {-1, 2, 1000}) {
        SCOPED_TRACE(proIndex);
        EXPECT_THROW(manager.playNext(proIndex), std::out_of_range);
        // The index is checked before anything is changed, so after the exception the session
        // still waits in step 0 with the fingers on and can go on.
        EXPECT_EQ(manager.index, 0);
        EXPECT_FALSE(manager.audioPlayed);
        EXPECT_TRUE(FingersOn());
    }
}

} // namespace
} // namespace tavrel

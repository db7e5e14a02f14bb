/*
 * Checks when tweens deliver values, when they complete and what ends them early. Tests start a
 * tween on an owner object or component, run frames at a fixed rate and inspect what a Probe or a
 * local callback recorded. A tween started between frames makes its first step in the next frame,
 * so a duration of d seconds gives d * fps values, the last being exactly the end value.
 * Cancelling, a throwing callback or the loss of the owner ends a tween without its completion
 * call.
 */
#include "platform/anim/Tween.h"

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace tavrel {
namespace {

// Records what a tween delivers.
struct Probe {
    std::vector<float> values;
    int completions = 0;
    // The returned callbacks hold this Probe's address, so it must stay in place and outlive the
    // calls; copying or moving it would not redirect them.
    std::function<void(float)> Update() {
        return [this](float v) { values.push_back(v); };
    }
    std::function<void()> Complete() {
        return [this] { ++completions; };
    }
};

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        runtime.SetScene(std::make_unique<Scene>());
        owner = &runtime.scene().CreateGameObject("Panel");
        runtime.RunFrame();
    }
    TweenSystem& tweens() { return runtime.scene().System<TweenSystem>(); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            runtime.RunFrame();
    }

    Runtime runtime{60};
    GameObject* owner = nullptr;
    Probe probe;
};

TEST(Ease, EndsAndMidpoint) {
    struct Case {
        Ease ease;
        float t, expected;
    };
    // The sine ease is (1 - cos(pi * t)) / 2, so 0.25 gives (1 - 0.707107) / 2 = 0.146447. At 1.5
    // the bare formula would give 0.5; the expected 1 shows that t is clamped first.
    const Case cases[] = {
        {Ease::InOutSine, 0.0f, 0.0f},       {Ease::InOutSine, 0.5f, 0.5f}, {Ease::InOutSine, 1.0f, 1.0f},
        {Ease::InOutSine, 0.25f, 0.146447f}, {Ease::InOutSine, 1.5f, 1.0f}, {Ease::Linear, 0.3f, 0.3f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-6f) << c.t;
}

// The end value must land on the frame at the duration whatever the frame rate, despite float sums.
TEST(TweenTiming, ReachesTheEndValueExactlyAtItsDuration) {
    for (const double fps : {30.0, 60.0, 144.0, 72.0}) {
        SCOPED_TRACE(fps);
        Runtime runtime(fps);
        runtime.SetScene(std::make_unique<Scene>());
        auto& owner = runtime.scene().CreateGameObject("Panel");
        runtime.RunFrame();
        Probe probe;
        Tween::Start(owner, {.from = 2,
                             .to = 7,
                             .duration = 1.5f,
                             .ease = Ease::InOutSine,
                             .onUpdate = probe.Update(),
                             .onComplete = probe.Complete()});
        int frames = 0;
        // The cap ends the loop if the completion does not come, so the test fails instead of
        // hanging.
        while (probe.completions == 0 && frames < 1000) {
            runtime.RunFrame();
            ++frames;
        }
        // Adding 0.5 rounds to the nearest frame before the cast: 45 frames at 30 fps, 90 at 60,
        // 108 at 72 and 216 at 144.
        EXPECT_EQ(frames, static_cast<int>(1.5 * fps + 0.5));
        EXPECT_EQ(probe.values.back(), 7.0f);
        // The value before the last must still be short of the end, which rules out arriving a
        // frame early and repeating it.
        EXPECT_LT(probe.values[probe.values.size() - 2], 7.0f);
        runtime.RunFrame();
        EXPECT_EQ(probe.completions, 1);
        EXPECT_EQ(static_cast<int>(probe.values.size()), frames);
    }
}

TEST_F(TweenTest, StartedInAFrameHoldsItsStartValueThere) {
    // Started before the tween phase of a frame, as from Update: that frame shows `from`.
    runtime.SetFrameStartHook([&] {
        // Once the first value has arrived the list is no longer empty, so the hook starts a
        // single tween although it runs again in later frames.
        if (probe.values.empty() && !tweens().runningCount())
            Tween::Value(*owner, 1, 0, 0.5f, probe.Update(), Ease::Linear);
    });
    // One frame shows the start value and 30 more cover the 0.5 s.
    Frames(31);
    ASSERT_EQ(probe.values.size(), 31u);
    EXPECT_EQ(probe.values.front(), 1.0f);
    EXPECT_EQ(probe.values[30], 0.0f);
    EXPECT_EQ(tweens().runningCount(), 0u);
}

TEST_F(TweenTest, DelayHoldsBackTheFirstUpdate) {
    Tween::Start(*owner, {.from = 0, .to = 1, .duration = 0.5f, .delay = 0.25f, .onUpdate = probe.Update()});
    // The delay of 0.25 s is 15 frames. The 15th delivers the start value, and the 30 after it run
    // the duration.
    Frames(14);
    EXPECT_TRUE(probe.values.empty());
    Frames(1);
    ASSERT_EQ(probe.values.size(), 1u);
    EXPECT_NEAR(probe.values[0], 0.0f, 1e-5f);
    Frames(30);
    EXPECT_EQ(probe.values.back(), 1.0f);
}

TEST_F(TweenTest, PingPongRunsItsRoundTripsAndEndsAtTheStart) {
    Tween::Start(*owner, {.from = 0,
                          .to = 1,
                          .duration = 0.25f,
                          .ease = Ease::InOutSine,
                          .pingPong = 2,
                          .onUpdate = probe.Update(),
                          .onComplete = probe.Complete()});
    // One way takes 15 frames, so two round trips are four legs and 60 frames, with a completion
    // at the very end instead of one per trip.
    Frames(60);
    ASSERT_EQ(probe.values.size(), 60u);
    EXPECT_EQ(probe.completions, 1);
    EXPECT_EQ(probe.values.back(), 0.0f);
    int peaks = 0;
    // Counts exact hits of the far end, one per round trip, so a turn that skipped past 1 between
    // frames would be noticed.
    for (float v : probe.values)
        peaks += v == 1.0f;
    EXPECT_EQ(peaks, 2);
    EXPECT_NEAR(probe.values[7], EaseValue(Ease::InOutSine, 8 / 15.0f), 1e-5f);  // going out
    // Index 22 is the 23rd frame: 15 frames out and 8 back leave 15 - 8 = 7 fifteenths.
    EXPECT_NEAR(probe.values[22], EaseValue(Ease::InOutSine, 7 / 15.0f), 1e-5f); // coming back
    Frames(5);
    EXPECT_EQ(probe.values.size(), 60u);
}

TEST_F(TweenTest, EndlessPingPongRunsUntilCancelled) {
    const TweenId id = Tween::Alpha(*owner, 1, 0.5f, 1, probe.Update(), Ease::InOutSine, kForever);
    Frames(600);
    EXPECT_TRUE(Tween::IsRunning(id));
    EXPECT_EQ(probe.values.size(), 600u);
    // One leg is 60 frames, so the 60th value is the far end and the 120th is the start again.
    EXPECT_EQ(probe.values[59], 0.5f);
    EXPECT_EQ(probe.values[119], 1.0f);
    EXPECT_TRUE(Tween::Cancel(id));
    Frames(3);
    EXPECT_EQ(probe.values.size(), 600u);
    EXPECT_EQ(probe.completions, 0);
    EXPECT_FALSE(Tween::Cancel(id)) << "a cancelled id cancels nothing";
    EXPECT_FALSE(Tween::Cancel(kNoTween));
}

TEST_F(TweenTest, CancelStopsCallbacksAlsoFromInsideOne) {
    TweenId self = kNoTween;
    int calls = 0;
    // The callback captures self by reference because the id is known only after Start returns.
    // The first update comes in a later frame, by which time self is set.
    self = Tween::Start(*owner, {.duration = 1,
                                 .onUpdate =
                                     [&](float) {
                                         if (++calls == 3) Tween::Cancel(self);
                                     },
                                 .onComplete = probe.Complete()});
    Probe other;
    const TweenId second = Tween::Value(*owner, 0, 1, 1, other.Update());
    Frames(10);
    EXPECT_EQ(calls, 3);
    // The first tween is cancelled while the system is working through its tweens; the second must
    // not lose an update to that.
    EXPECT_EQ(other.values.size(), 10u);
    Tween::Cancel(second);
    // A full second more would have finished either tween, so silence here shows that cancelled
    // tweens neither update nor complete.
    Frames(60);
    EXPECT_EQ(other.values.size(), 10u);
    EXPECT_EQ(probe.completions + other.completions, 0);
}

TEST_F(TweenTest, CancelAllTakesOnlyThatOwnersTweens) {
    auto& image = runtime.scene().CreateGameObject("Image");
    Probe mine, theirs;
    Tween::Value(*owner, 0, 1, 1, mine.Update());
    Tween::Value(*owner, 0, 1, 1, mine.Update());
    Tween::Value(image, 0, 1, 1, theirs.Update());
    Frames(2);
    // The result is the number of tweens ended. Two tweens over two frames left four values in
    // mine; the single one on the image collects four over four frames.
    EXPECT_EQ(Tween::CancelAll(*owner), 2);
    Frames(2);
    EXPECT_EQ(mine.values.size(), 4u);
    EXPECT_EQ(theirs.values.size(), 4u);
}

// A component whose life decides whether its tween may call it.
struct Fader final : Component {
    // Must be set before set_alpha is called, since that writes through it without a check.
    Probe* probe = nullptr;
    float alpha_ = 1;
    float alpha() const { return alpha_; }
    // Tween::Alpha on a component reads alpha() for its start and delivers through this setter, so
    // each delivery leaves a value in the probe.
    void set_alpha(float a) {
        alpha_ = a;
        probe->values.push_back(a);
    }
};

TEST_F(TweenTest, AnOwnerThatDiesOrHidesGetsNoMoreCalls) {
    struct Case {
        const char* what;
        void (*end)(Scene&, GameObject&, Fader&);
        bool objectTweenEnds; // a tween owned by the object, beside the component's
    };
    const Case cases[] = {
        {"object destroyed", [](Scene& s, GameObject& o, Fader&) { s.Destroy(o); }, true},
        {"component destroyed", [](Scene& s, GameObject&, Fader& f) { s.Destroy(f); }, false},
        {"object deactivated", [](Scene&, GameObject& o, Fader&) { o.SetActive(false); }, true},
        {"parent deactivated", [](Scene&, GameObject& o, Fader&) { o.parent()->SetActive(false); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& parent = runtime.scene().CreateGameObject("Canvas");
        auto& object = runtime.scene().CreateGameObject("Group", &parent);
        auto& fader = object.AddComponent<Fader>();
        // The plain reference to the object is no longer usable once it is destroyed; this one
        // then yields null.
        const Ref<GameObject> alive(object);
        Probe seen;
        fader.probe = &seen;
        int objectCalls = 0;
        // Has no update callback and serves to show that a completion, too, is withheld after the
        // owner has gone.
        Tween::Start(fader, {.from = 1, .to = 0, .duration = 0.2f, .onComplete = seen.Complete()});
        Tween::Alpha(fader, 0, 0.2f);
        Tween::Start(object, {.duration = 0.2f, .onUpdate = [&](float) { ++objectCalls; }});
        Frames(3);
        ASSERT_EQ(seen.values.size(), 3u);
        c.end(runtime.scene(), object, fader);
        Frames(1); // destruction lands at the end of this frame
        // Counted after the frame in which the owner ends, so a call made before the destruction
        // took hold is not held against the tween.
        const std::size_t before = seen.values.size();
        const int objectBefore = objectCalls;
        // Switching everything back on shows that hiding ended the tween for good and did not
        // merely pause it. The 20 frames that follow exceed the 12 of its whole duration.
        parent.SetActive(true);
        if (GameObject* still = alive.get()) still->SetActive(true);
        Frames(20);
        EXPECT_EQ(seen.values.size(), before) << "no call after the owner went";
        EXPECT_EQ(seen.completions, 0);
        // When just the component is destroyed, the object's own tween has to go on, so there the
        // counts must differ.
        EXPECT_EQ(objectCalls == objectBefore, c.objectTweenEnds);
        // The frame after this carries out the destruction while seen still exists, as the fader
        // points to it, and leaves no tween behind for the next case.
        runtime.scene().Destroy(parent);
        Frames(1);
    }
    EXPECT_EQ(tweens().runningCount(), 0u);
}

TEST_F(TweenTest, AlphaOfAGroupStartsFromItsCurrentAlpha) {
    auto& fader = owner->AddComponent<Fader>();
    fader.probe = &probe;
    // Writes the field directly, because set_alpha would put 0.8 into the probe ahead of the first
    // tweened value.
    fader.alpha_ = 0.8f;
    Tween::Alpha(fader, 0.2f, 0.5f, Ease::Linear);
    Frames(15);
    EXPECT_NEAR(probe.values[0], 0.8f - 0.6f / 30, 1e-5f);
    EXPECT_NEAR(fader.alpha(), 0.5f, 1e-5f);
    Frames(15);
    EXPECT_EQ(fader.alpha(), 0.2f);
}

TEST_F(TweenTest, ColourReachesItsTargetExactly) {
    Color seen{};
    const Color target{0.1f, 0.7f, 0.3f, 0.9f};
    Tween::ColorTo(*owner, {1, 1, 1, 1}, target, 0.25f, [&](Color c) { seen = c; });
    Frames(8);
    EXPECT_GT(seen.x, target.x);
    Frames(7);
    // Compared without a tolerance: float interpolation may land slightly off 0.1 or 0.7, so the
    // last frame has to deliver the target itself.
    EXPECT_EQ(seen, target);
}

TEST_F(TweenTest, AThrowingCallbackIsLoggedAndEndsOnlyItsTween) {
    ScopedLogCapture log;
    Tween::Start(*owner, {.onUpdate = [](float) { throw std::runtime_error("bad tween"); },
                          .onComplete = probe.Complete()});
    Tween::Value(*owner, 0, 1, 0.1f, probe.Update());
    Frames(10);
    EXPECT_TRUE(log.Contains("bad tween"));
    // A single log entry over ten frames means the failing tween was dropped after its first
    // throw.
    EXPECT_EQ(log.sink().Count(), 1u);
    EXPECT_EQ(probe.values.back(), 1.0f);
    EXPECT_EQ(probe.completions, 0);
}

TEST_F(TweenTest, TweensStartedFromCallbacksJoinOnTheNextFrame) {
    // Many starts from inside the phase force the storage to grow while a callback runs.
    std::vector<Probe> started(200);
    Tween::Start(*owner, {.duration = 0.05f, .onComplete = [&] {
                              for (auto& p : started)
                                  Tween::Value(*owner, 0, 1, 0.5f, p.Update(), Ease::Linear);
                          }});
    // 0.05 s is three frames, so the completion runs in the last of them. The 200 new tweens are
    // counted as running at once but get their first value, 1/30, one frame later.
    Frames(3);
    EXPECT_EQ(tweens().runningCount(), 200u);
    EXPECT_TRUE(started.front().values.empty());
    Frames(1);
    EXPECT_NEAR(started.back().values.at(0), 1 / 30.0f, 1e-5f);
}

} // namespace
} // namespace tavrel

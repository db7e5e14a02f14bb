/*
 * Checks small scene components in a simulated world that is stepped frame by frame. Some report
 * through events the tests listen to, while others act on an object and are judged by its
 * position, activity or existence. Destroying and quitting take effect at the end of a frame, so
 * those tests look both before and after stepping one. The fixture near the end puts a clip player
 * on an inactive figure, to cover pausing a clip and the errors when that cannot be done.
 */
#include "session/CheckSystem.h"
#include "session/DestroyObj.h"
#include "session/InvokeDelay.h"
#include "session/JedNahoru.h"
#include "session/JedNahoru2.h"
#include "session/QuitApk.h"
#include "session/StopAnmiation.h"
#include "session/TestUI.h"
#include "session/TimeCheckSystem.h"
#include "session/VymenPanaky.h"

#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace tavrel {
namespace {

TEST(TimeCheckSystem, FiresOnTheFirstFrameBeyondControlTimeAndAgainAfterAsLong) {
    test::TestWorld world(60);
    auto& timer = world.Create("Timer").AddComponent<TimeCheckSystem>();
    timer.controlTime = 3.0f;
    std::vector<std::int64_t> fired;
    timer.timeEvent.AddListener([&] { fired.push_back(world.runtime.clock().frameCount()); });
    // Two firings fit into 400 frames, at about 181 and 362; the next would come near 543.
    world.Frames(400);
    ASSERT_EQ(fired.size(), 2u);
    // 3 s is 180 frames at 60 fps; "more than" makes it the 181st update (float sums may land on
    // either side of exactly 3, so one frame of slack).
    EXPECT_NEAR(static_cast<double>(fired[0]), 181.0, 1.0);
    EXPECT_NEAR(static_cast<double>(fired[1] - fired[0]), 181.0, 1.0);

    // The following 400 frames run past the point near 543, so a timer still counting would fire a
    // third time.
    timer.set_enabled(false);
    world.Frames(400);
    EXPECT_EQ(fired.size(), 2u);
}

struct CheckCase {
    const char* name;
    // True needs every object present and active. False needs none active, which an empty list or
    // a destroyed object also satisfies.
    CheckSystem::boolean status;
    std::vector<bool> active; // one watched object each; empty: an empty list
    bool destroyLast;         // the last watched object is destroyed before the first frame
    bool fires;
};

TEST(CheckSystem, FiresOnceWhenEveryObjectPassesAndSwitchesItselfOff) {
    using B = CheckSystem::boolean;
    const CheckCase cases[] = {
        {"True, all active", B::True, {true, true}, false, true},
        {"True, one inactive", B::True, {true, false}, false, false},
        {"True, one destroyed", B::True, {true, true}, true, false},
        {"False, empty list", B::False, {}, false, true},
        {"False, all inactive", B::False, {false, false}, false, true},
        {"False, one active", B::False, {false, true}, false, false},
        {"False, one destroyed", B::False, {false, true}, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestWorld world(60);
        auto& check = world.Create("Check").AddComponent<CheckSystem>();
        check.checkStatus = c.status;
        for (std::size_t i = 0; i < c.active.size(); ++i) {
            auto& object = world.Create("Watched" + std::to_string(i));
            object.SetActive(c.active[i]);
            check.checkObjects.emplace_back(&object);
        }
        // In "False, one destroyed" the last object is the active one, so its removal is what lets
        // the check pass.
        if (c.destroyLast) {
            // Destruction takes effect at the end of a frame; the check must first see it then.
            check.set_enabled(false);
            world.scene().Destroy(*check.checkObjects.back().get());
            world.Frames(1);
            check.set_enabled(true);
        }
        int fired = 0;
        check.afterSucces.AddListener([&] { ++fired; });
        // More than one frame, so that a check which kept running after its success would be
        // counted again.
        world.Frames(3);
        EXPECT_EQ(fired, c.fires ? 1 : 0);
        EXPECT_EQ(check.check, c.fires);
        EXPECT_EQ(check.enabled(), !c.fires);
    }
}

TEST(CheckSystem, WaitsUntilTheObjectsComeOn) {
    test::TestWorld world(60);
    auto& check = world.Create("Check").AddComponent<CheckSystem>();
    auto& watched = world.Create("Door");
    watched.SetActive(false);
    check.checkObjects.emplace_back(&watched);
    int fired = 0;
    check.afterSucces.AddListener([&] { ++fired; });
    // A check that does not pass leaves the component enabled, so it looks again on later frames.
    world.Frames(5);
    EXPECT_EQ(fired, 0);
    watched.SetActive(true);
    world.Frames(5);
    EXPECT_EQ(fired, 1);
}

TEST(InvokeDelay, FiresOnceAfterItsDelay) {
    test::TestWorld world(60);
    auto& delay = world.Create("Delay").AddComponent<InvokeDelay>();
    delay.Delay = 0.5f;
    std::vector<double> fired;
    delay.Spustit.AddListener([&] { fired.push_back(world.runtime.clock().time()); });
    // Two seconds, four times the delay, so a repeated firing would be seen.
    world.Frames(120);
    ASSERT_EQ(fired.size(), 1u);
    // Time moves in whole frames, so the event is allowed to be one frame away from 0.5 s.
    EXPECT_NEAR(fired[0], 0.5, 1.0 / 60 + 1e-6);
}

TEST(JedNahoru, LiftsByAFixedStepForAFixedNumberOfFrames) {
    test::TestWorld world(90);
    auto& one = world.Create("One");
    auto& two = world.Create("Two");
    one.transform().set_position({1, 1, 2});
    two.transform().set_position({-1, 0, 0});
    one.AddComponent<JedNahoru>();
    two.AddComponent<JedNahoru2>();
    // Runs well past both limits. The rise works out to 0.0008 per step: 250 steps lift the first
    // from 1 to 1.2, and 350 lift the second from 0 to 0.28.
    world.Frames(500);
    EXPECT_NEAR(one.transform().position().y, 1.2f, 1e-4f);
    EXPECT_FLOAT_EQ(one.transform().position().x, 1.0f);
    EXPECT_FLOAT_EQ(one.transform().position().z, 2.0f);
    EXPECT_NEAR(two.transform().position().y, 0.28f, 1e-4f);
    EXPECT_EQ(one.GetComponent<JedNahoru>()->i, 250);
    EXPECT_EQ(two.GetComponent<JedNahoru2>()->i, 350);
}

TEST(DestroyObj, DestroysItsOwnObjectAtTheEndOfTheFrame) {
    test::TestWorld world(60);
    auto& doomed = world.Create("Doomed");
    world.Create("Child", &doomed);
    auto& destroyer = doomed.AddComponent<DestroyObj>();
    // The handle turns false once the object is gone, while the plain reference `doomed` must not
    // be used after that frame.
    Ref<GameObject> handle(&doomed);
    destroyer.ZnicitObj();
    EXPECT_TRUE(handle) << "destruction waits for the end of the frame";
    world.Frames(1);
    EXPECT_FALSE(handle);
    EXPECT_EQ(world.scene().Find("Doomed/Child"), nullptr);
}

TEST(VymenPanaky, SwapsTheFiguresAndStaysSwapped) {
    test::TestWorld world(60);
    auto& lying = world.Create("Lying");
    auto& sitting = world.Create("Sitting");
    sitting.SetActive(false);
    auto& swap = world.Create("Swap").AddComponent<VymenPanaky>();
    swap.Panak1 = &lying;
    swap.Panak2 = &sitting;
    // Called twice because the swap goes one way: a second call leaves the same figure showing.
    for (int call = 0; call < 2; ++call) {
        swap.Vymena();
        EXPECT_FALSE(lying.activeSelf());
        EXPECT_TRUE(sitting.activeSelf());
    }
    swap.Panak2 = nullptr;
    EXPECT_THROW(swap.Vymena(), MissingReferenceError);
}

TEST(TestUI, WritesItsTextAsOneLogLine) {
    test::TestWorld world(60);
    auto& printer = world.Create("Printer").AddComponent<TestUI>();
    printer.PrintsStuffFromUI("Tlačítko stisknuto");
    // The line break is written as a backslash and an n, which keeps the entry on one line.
    printer.PrintsStuffFromUI("two\nlines");
    EXPECT_EQ(world.log.sink().Lines(), (std::vector<std::string>{"Tlačítko stisknuto", "two\\nlines"}));
}

TEST(QuitApk, QuitsAtTheEndOfTheFrame) {
    test::TestWorld world(60);
    world.Create("Quit").AddComponent<QuitApk>().VypniApk();
    EXPECT_FALSE(world.runtime.quit());
    world.Frames(1);
    EXPECT_TRUE(world.runtime.quit());
}

// Returns its argument so that an object can be switched off inside a member initialiser, before a
// player is added to it.
GameObject& Inactive(GameObject& object) {
    object.SetActive(false);
    return object;
}

class StopAnmiationTest : public ::testing::Test {
protected:
    // The figure starts inactive, as in the scene, so its player wakes only when it comes on.
    StopAnmiationTest() {
        // Runs once the members are built but while the figure is still inactive, so the clip is
        // in the list when the player wakes.
        player.clips.push_back(AnimationClipData{"OtocSes", 2.0f, {}});
        stopper.anim = &player;
    }
    // The order of these members matters: each one is created from one above it, and the world
    // must be destroyed last.
    test::TestWorld world{60};
    GameObject& figure = Inactive(world.Create("Figure"));
    ClipPlayer& player = figure.AddComponent<ClipPlayer>();
    StopAnmiation& stopper = world.Create("Stopper").AddComponent<StopAnmiation>();
};

TEST_F(StopAnmiationTest, PausesAndResumesTheClipWhereItIs) {
    figure.SetActive(true);
    // The player wakes during this frame, which has to happen before the clip can be played.
    world.Frames(1);
    ASSERT_TRUE(player.Play("OtocSes"));
    // Half a second of a two-second clip, so it is held near 0.25 and has room to move on after
    // resuming.
    world.Frames(30);
    stopper.Pauza();
    const float held = player.GetState("OtocSes")->normalizedTime();
    world.Frames(30);
    EXPECT_FLOAT_EQ(player.GetState("OtocSes")->normalizedTime(), held);
    EXPECT_TRUE(player.IsPlaying("OtocSes")) << "a paused clip still counts as playing";
    stopper.Pokracuj();
    world.Frames(30);
    EXPECT_GT(player.GetState("OtocSes")->normalizedTime(), held);
}

// The error text of `call`, or "" when it did not throw.
template <class F> std::string ErrorOf(F&& call) {
    try {
        // An exception that is not a std::runtime_error is not caught here and passes on to the
        // test.
        call();
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return {};
}

TEST_F(StopAnmiationTest, ErrorsSayWhetherTheClipIsMissingOrThePlayerHasNotWoken) {
    // The figure is still inactive, so its player has not woken even after a frame.
    world.Frames(1);
    EXPECT_NE(ErrorOf([&] { stopper.Pauza(); }).find("has not woken"), std::string::npos);
    // Emptied before the figure comes on, so the player wakes without the clip and the second
    // error is reached instead of the first.
    player.clips.clear();
    figure.SetActive(true);
    world.Frames(1);
    EXPECT_NE(ErrorOf([&] { stopper.Pokracuj(); }).find("has no clip \"OtocSes\""), std::string::npos);
}

} // namespace
} // namespace tavrel

/*
 * Checks two kinds of coroutine: routines, which belong to a component and end with it, and tasks,
 * which have no owner and can await one another. The bodies count or note the time whenever they
 * resume, and the tests compare that with the simulated time they let pass through Frames or
 * RunFor.
 */
#include "platform/core/Task.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

using namespace tavrel;
using namespace tavrel::test;

namespace {

class Waiter : public Component {
public:
    // Simulated times at which WaitLoop came back from its waits.
    std::vector<double> wakes;
    RoutineHandle handle;
    // Each wait starts when the one before has ended, so a wait that woke late would push back all
    // that follow.
    Routine WaitLoop(double seconds, int times) {
        for (int i = 0; i < times; ++i) {
            co_await WaitForSeconds{seconds};
            wakes.push_back(clock().time());
        }
    }
    // Counts before it waits, so the count is 1 after the start and grows by one with each
    // resumption. It has no end of its own and runs until it is stopped or its owner is switched
    // off or destroyed.
    Routine Counter(int* count) {
        for (;;) {
            ++*count;
            co_await NextFrame{};
        }
    }
    Routine FixedCounter(int* count) {
        for (;;) {
            ++*count;
            co_await NextFixedStep{};
        }
    }
};

} // namespace

class RoutineAtFps : public ::testing::TestWithParam<double> {};

// Half a second is a whole number of frames at each rate: 15 at 30 fps, 36 at 72 and 72 at 144.
// That is why the wakes can be held to a tolerance of 1e-6.
TEST_P(RoutineAtFps, SecondsWaitsReachTheSameTimes) {
    TestWorld world(GetParam());
    auto& waiter = world.Create("W").AddComponent<Waiter>();
    waiter.StartRoutine(waiter.WaitLoop(0.5, 4));
    // The last wake is due at 2.0 s, which leaves half a second to spare.
    world.runtime.RunFor(2.5);
    ASSERT_EQ(waiter.wakes.size(), 4u);
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(waiter.wakes[i], 0.5 * (i + 1), 1e-6) << "wake " << i;
}

INSTANTIATE_TEST_SUITE_P(Fps, RoutineAtFps, ::testing::Values(30.0, 72.0, 144.0));

TEST(Routine, FirstStepRunsInsideStartAndStoppedRoutineNeverResumes) {
    TestWorld world;
    auto& waiter = world.Create("W").AddComponent<Waiter>();
    int count = 0;
    RoutineHandle handle = waiter.StartRoutine(waiter.Counter(&count));
    EXPECT_EQ(count, 1);
    world.Frames(2);
    EXPECT_EQ(count, 3);
    // Stop acts at once: the handle reports the end before another frame has run.
    handle.Stop();
    EXPECT_FALSE(handle.IsRunning());
    world.Frames(3);
    EXPECT_EQ(count, 3);
    handle.Stop(); // stopping a finished routine does nothing
}

TEST(Routine, DeactivationEndsRoutinesAndReactivationDoesNotRevive) {
    TestWorld world;
    GameObject& object = world.Create("W");
    auto& waiter = object.AddComponent<Waiter>();
    int frames = 0, fixed = 0;
    RoutineHandle a = waiter.StartRoutine(waiter.Counter(&frames));
    RoutineHandle b = waiter.StartRoutine(waiter.FixedCounter(&fixed));
    world.Frames(3);
    object.SetActive(false);
    // Taken after the deactivation, so any later step counts as a failure, whether it comes while
    // the object is off or once it is on again.
    const int framesAtStop = frames, fixedAtStop = fixed;
    world.Frames(3);
    object.SetActive(true);
    world.Frames(3);
    EXPECT_EQ(frames, framesAtStop);
    EXPECT_EQ(fixed, fixedAtStop);
    EXPECT_FALSE(a.IsRunning());
    EXPECT_FALSE(b.IsRunning());
}

TEST(Routine, FixedStepRoutinesAdvanceOncePerPhysicsStepAtAnyFrameRate) {
    // At 30 fps a frame lasts longer than a step of 0.02 s and some frames hold two steps; at 144
    // fps many hold none. The count must follow the steps and not the frames.
    for (double fps : {30.0, 50.0, 144.0}) {
        TestWorld world(fps);
        auto& waiter = world.Create("W").AddComponent<Waiter>();
        int steps = 0;
        waiter.StartRoutine(waiter.FixedCounter(&steps));
        world.runtime.RunFor(1.0);
        // One step per 0.02 s of simulated time, plus the first step run at start.
        EXPECT_EQ(steps, 1 + static_cast<int>(world.runtime.clock().time() / 0.02 + 1e-6)) << fps << " fps";
    }
}

TEST(Routine, DestroyedOwnerEndsItsRoutines) {
    TestWorld world;
    GameObject& object = world.Create("W");
    auto& waiter = object.AddComponent<Waiter>();
    int count = 0;
    RoutineHandle handle = waiter.StartRoutine(waiter.Counter(&count));
    world.scene().Destroy(object);
    world.Frames(1);
    // Read after the frame that carries out the destruction, because the routine may still run
    // once in it.
    const int atDestroy = count;
    world.Frames(3);
    EXPECT_EQ(count, atDestroy);
    EXPECT_FALSE(handle.IsRunning());
}

TEST(Routine, ExceptionEndsOnlyThatRoutine) {
    struct Faulty : Component {
        Routine Boom() {
            // Waiting first moves the throw into a later frame, so that it does not happen inside
            // StartRoutine.
            co_await NextFrame{};
            throw std::runtime_error("routine fault");
        }
    };
    TestWorld world;
    auto& faulty = world.Create("F").AddComponent<Faulty>();
    RoutineHandle handle = faulty.StartRoutine(faulty.Boom(), "Boom");
    world.Frames(2);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(world.Logged("routine fault"));
}

TEST(Routine, InvokeCallsAfterTheDelay) {
    TestWorld world(50);
    auto& waiter = world.Create("W").AddComponent<Waiter>();
    // A value no call can give, so an Invoke that never fires fails the check. At 50 fps the delay
    // of 0.3 s ends on the fifteenth frame.
    double calledAt = -1;
    waiter.Invoke([&] { calledAt = world.runtime.clock().time(); }, 0.3);
    world.runtime.RunFor(1.0);
    EXPECT_NEAR(calledAt, 0.3, 1e-6);
}

namespace {
// Nothing is awaited, so the body runs to its end inside the call and the caller gets a finished
// task.
Task<int> Ready() {
    co_return 7;
}
Task<int> AfterDelay(double seconds) {
    co_await Delay{seconds};
    co_return 3;
}
// The task is taken by value, so the coroutine holds it for as long as it is suspended. The
// journal is only a reference and has to outlive the chain.
Task<void> Chain(std::vector<std::string>& journal, Task<int> first) {
    journal.push_back("chain starts");
    const int value = co_await first;
    journal.push_back("got " + std::to_string(value));
}
} // namespace

TEST(Task, AwaitingAFinishedTaskContinuesInTheSameCall) {
    std::vector<std::string> journal; // outlives the world, whose teardown still records
    TestWorld world;
    Task<int> done = Ready();
    ASSERT_TRUE(done.IsCompleted());
    Task<void> chain = Chain(journal, done);
    EXPECT_TRUE(chain.IsCompleted());
    EXPECT_EQ(journal, (std::vector<std::string>{"chain starts", "got 7"}));
}

TEST(Task, DelayResumesBetweenFramesAndWakesAwaiters) {
    std::vector<std::string> journal;
    TestWorld world(60);
    Task<void> chain = Chain(journal, AfterDelay(0.5));
    EXPECT_FALSE(chain.IsCompleted());
    // The delay ends at 0.5 s, between the check at 0.4 s and the one at 0.6 s.
    world.runtime.RunFor(0.4);
    EXPECT_FALSE(chain.IsCompleted());
    world.runtime.RunFor(0.2);
    EXPECT_TRUE(chain.IsCompleted());
    EXPECT_EQ(journal.back(), "got 3");
}

TEST(Routine, LongWaitsSitInTheQueueWithoutRunning) {
    TestWorld world;
    struct Sleeper : Component {
        int woke = 0;
        Routine Sleep() {
            co_await WaitForSeconds{1e6};
            ++woke;
        }
    };
    auto& sleeper = world.Create("S").AddComponent<Sleeper>();
    sleeper.StartRoutine(sleeper.Sleep());
    // The start has already run the routine up to its wait, so it is queued before any frame. The
    // count staying at 1 after three frames shows that it was neither woken nor queued again.
    EXPECT_EQ(world.scene().scheduler().PendingSeconds(), 1u);
    world.Frames(3);
    EXPECT_EQ(sleeper.woke, 0);
    EXPECT_EQ(world.scene().scheduler().PendingSeconds(), 1u);
}

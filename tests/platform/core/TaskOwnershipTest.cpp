/*
 * Starts coroutine tasks on a component or with no owner, then destroys the owner, deactivates it
 * or replaces the scene, and checks how the tasks end. The end is read from the task handle, from
 * a resumed counter placed after the await, and from FrameLocal, whose destructor counts freed
 * coroutine frames. Tasks that await another task are checked too, since cancelling the inner one
 * has to end the outer one.
 */
#include "platform/core/Task.h"

#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace tavrel;
using namespace tavrel::test;

namespace {

// Counts the frames that are freed: a leaked frame never runs its locals' destructors.
struct FrameLocal {
    int* freed;
    explicit FrameLocal(int& counter) : freed(&counter) {}
    // A copy would add a second destructor run and make one frame count twice.
    FrameLocal(const FrameLocal&) = delete;
    ~FrameLocal() { ++*freed; }
};

struct Waiter : Component {
    int woke = 0;
    int* freed = nullptr;
    Task<int> Sleep(double seconds) {
        // The pointer is dereferenced as soon as the body begins, so a test sets freed before it
        // calls Sleep.
        FrameLocal local(*freed);
        co_await Delay{seconds};
        ++woke;
        co_return 1;
    }
};

// Unowned: ends only through what it awaits.
Task<void> AwaitAndCount(Task<int> inner, int& freed, int& resumed) {
    // The coroutine frame holds references to both counters, so they have to outlive the task.
    FrameLocal local(freed);
    co_await inner;
    ++resumed;
}

Task<void> SleepUnowned(double seconds, int& freed, int& resumed) {
    FrameLocal local(freed);
    co_await Delay{seconds};
    ++resumed;
}

} // namespace

TEST(TaskOwnership, ADestroyedOwnerEndsItsTaskAndItsAwaiters) {
    TestWorld world;
    int freed = 0, resumed = 0;
    GameObject& object = world.Create("Owner");
    auto& waiter = object.AddComponent<Waiter>();
    waiter.freed = &freed;
    Task<int> sleep = waiter.Sleep(0.5);
    Task<void> awaiting = AwaitAndCount(sleep, freed, resumed);
    world.Frames(2);
    world.scene().Destroy(object);
    world.Frames(1); // the destroy happens at the end of this frame
    EXPECT_TRUE(sleep.IsCancelled());
    EXPECT_TRUE(awaiting.IsCancelled());
    // One FrameLocal in Sleep and one in AwaitAndCount: both frames were destroyed, not merely
    // left suspended.
    EXPECT_EQ(freed, 2);
    // Runs well past the 0.5 second delay, so a wake-up left behind would show in resumed.
    world.runtime.RunFor(1.0);
    EXPECT_EQ(resumed, 0);
    EXPECT_FALSE(awaiting.IsFaulted());
}

TEST(TaskOwnership, DeactivationDoesNotEndATask) {
    TestWorld world;
    int freed = 0;
    GameObject& object = world.Create("Owner");
    auto& waiter = object.AddComponent<Waiter>();
    waiter.freed = &freed;
    Task<int> sleep = waiter.Sleep(0.2);
    object.SetActive(false);
    world.runtime.RunFor(0.5);
    EXPECT_TRUE(sleep.IsCompleted());
    EXPECT_FALSE(sleep.IsCancelled());
    EXPECT_EQ(sleep.Result(), 1);
}

TEST(TaskOwnership, ATaskStartedWhileItsOwnerIsDestroyedNeverRuns) {
    TestWorld world;
    int freed = 0;
    struct Leaving : Waiter {
        Task<int> started;
        void OnDestroy() override { started = Sleep(0.1); }
    };
    GameObject& object = world.Create("Owner");
    auto& leaving = object.AddComponent<Leaving>();
    leaving.freed = &freed;
    world.Frames(1);
    world.scene().Destroy(object);
    world.Frames(1);
    EXPECT_EQ(freed, 0); // the body, and so its local, never began
    // The body never reached its co_await, so no delay may be queued either.
    EXPECT_EQ(world.scene().scheduler().PendingTaskDelays(), 0u);
}

TEST(TaskOwnership, ASceneUnloadEndsEveryTask) {
    TestWorld world;
    int freed = 0, resumed = 0;
    auto& waiter = world.Create("Owner").AddComponent<Waiter>();
    waiter.freed = &freed;
    Task<int> owned = waiter.Sleep(5);
    Task<void> unowned = SleepUnowned(5, freed, resumed);
    Task<void> awaitingUnowned = AwaitAndCount(owned, freed, resumed);
    world.Frames(2);
    world.runtime.SetScene(std::make_unique<Scene>("Next"));
    EXPECT_TRUE(unowned.IsCancelled());
    EXPECT_TRUE(awaitingUnowned.IsCancelled());
    EXPECT_TRUE(owned.IsCancelled());
    // Three bodies had begun, Sleep, SleepUnowned and AwaitAndCount, with one local in each.
    EXPECT_EQ(freed, 3);
    world.runtime.RunFor(6);
    EXPECT_EQ(resumed, 0);
}

TEST(TaskOwnership, AwaitingACancelledTaskEndsTheAwaiter) {
    TestWorld world;
    int freed = 0, resumed = 0;
    GameObject& object = world.Create("Owner");
    auto& waiter = object.AddComponent<Waiter>();
    waiter.freed = &freed;
    Task<int> sleep = waiter.Sleep(1);
    world.scene().Destroy(object);
    world.Frames(1);
    ASSERT_TRUE(sleep.IsCancelled());
    // The inner task is already over, so the await ends the new task within this call, with no
    // frame run in between.
    Task<void> late = AwaitAndCount(sleep, freed, resumed);
    EXPECT_TRUE(late.IsCancelled());
    EXPECT_EQ(resumed, 0);
}

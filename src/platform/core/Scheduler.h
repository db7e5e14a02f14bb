#pragma once
// Wakes routines and task continuations. A routine that is not due costs nothing per frame: seconds
// waits sit in a time-ordered heap and only the due ones are looked at. Queues keep their capacity,
// so a steady frame allocates nothing.
#include "platform/core/Routine.h"

#include <coroutine>
#include <cstdint>
#include <memory>
#include <vector>

namespace tavrel {

class Clock;
namespace detail {
struct TaskStateBase;
}

class Scheduler {
public:
    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Takes the routine, runs its first step now and returns its handle.
    std::shared_ptr<RoutineState> Start(Component* owner, Routine routine, const char* name);

    void WaitSeconds(RoutineState& state, double seconds);
    void WaitNextFrame(RoutineState& state);
    void WaitFixedStep(RoutineState& state);
    void WaitUntil(RoutineState& state);
    // Resumes the task after `seconds`, unless it has ended by then.
    void DelayTask(std::shared_ptr<detail::TaskStateBase> task, double seconds);

    // Phases of the frame loop.
    void RunFixedStepWaiters();
    void RunFrameWaiters(double now); // next-frame, seconds and until waits
    void RunTaskContinuations(double now);

    // Ends everything still pending (scene unload): routines, and tasks waiting on a delay together
    // with the tasks that await them.
    void Clear();

    std::size_t PendingSeconds() const { return seconds_.size(); }
    // The clock waits are measured on; time stands at 0 until the scene's runtime attaches one.
    void AttachClock(const Clock& clock) { clock_ = &clock; }
    std::size_t PendingTaskDelays() const { return taskDelays_.size(); }
    double now() const;

private:
    struct Timed {
        double due;
        std::uint64_t order;
        std::shared_ptr<RoutineState> state;
    };
    struct TimedTask {
        double due;
        std::uint64_t order;
        std::shared_ptr<detail::TaskStateBase> task;
    };
    void Resume(const std::shared_ptr<RoutineState>& state);
    void RunList(std::vector<std::shared_ptr<RoutineState>>& waiting,
                 std::vector<std::shared_ptr<RoutineState>>& running);

    std::vector<Timed> seconds_; // min-heap on (due, order)
    std::vector<TimedTask> taskDelays_;
    std::vector<std::shared_ptr<RoutineState>> nextFrame_, nextFrameRunning_;
    std::vector<std::shared_ptr<RoutineState>> fixedStep_, fixedStepRunning_;
    std::vector<std::shared_ptr<RoutineState>> until_, untilRunning_;
    std::uint64_t order_ = 0;
    const Clock* clock_ = nullptr;
};

// The scheduler of the scene of Runtime::Current(); tasks that have no owner to ask go there.
Scheduler& CurrentScheduler();

} // namespace tavrel

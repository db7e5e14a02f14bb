/*
 * Parks suspended routines and delayed tasks until the phase that wakes them. Start runs a
 * routine's first step at once; each later wait puts its shared state into a queue, and a Run
 * method takes it out and hands it to Resume, which also reports errors and frees the ended frame.
 * Timed waits sit in two heaps that share the order_ counter: it breaks ties between equal due
 * times and tells entries queued before a phase from those added during it.
 */
#include "platform/core/Scheduler.h"

#include "platform/core/Clock.h"
#include "platform/core/Component.h"
#include "platform/core/ErrorGuard.h"
#include "platform/core/Runtime.h"
#include "platform/core/Task.h"

#include <algorithm>
#include <stdexcept>

namespace tavrel {

namespace {
// Frame times are sums of float steps; a due time this close counts as reached, so a 0.5 s wait
// at 72 fps wakes after 36 frames, not 37.
constexpr double kTimeEpsilon = 1e-6;

template <class T> bool Later(const T& a, const T& b) {
    return a.due != b.due ? a.due > b.due : a.order > b.order;
}

} // namespace

Scheduler& CurrentScheduler() {
    Runtime* runtime = Runtime::Current();
    if (!runtime || !runtime->hasScene())
        throw std::logic_error("no scene is running: routines and tasks need a scheduler");
    return runtime->scene().scheduler();
}

Scheduler::Scheduler() {
    seconds_.reserve(64);
    nextFrame_.reserve(64);
    nextFrameRunning_.reserve(64);
    fixedStep_.reserve(64);
    fixedStepRunning_.reserve(64);
}

Scheduler::~Scheduler() {
    Clear();
}

double Scheduler::now() const {
    return clock_ ? clock_->time() : 0.0;
}

std::shared_ptr<RoutineState> Scheduler::Start(Component* owner, Routine routine, const char* name) {
    auto state = std::make_shared<RoutineState>();
    state->handle = routine.Release();
    if (!state->handle) throw std::invalid_argument("StartRoutine: empty routine");
    state->handle.promise().state = state.get();
    state->owner = owner;
    state->scheduler = this;
    state->name = name;
    // Owner, scheduler and name have to be set by now: this first step may already wait or throw.
    // A routine that never waits comes back finished.
    Resume(state);
    return state;
}

void Scheduler::Resume(const std::shared_ptr<RoutineState>& state) {
    if (state->finished || !state->handle) return;
    auto keepAlive = state; // the routine may drop its owner's last reference while it runs
    state->running = true;
    state->handle.resume();
    state->running = false;
    auto& promise = state->handle.promise();
    // The promise lives inside the frame, so the error has to be read and reported before
    // DestroyFrame below.
    if (promise.error) {
        ReportException(state->owner, state->name, promise.error);
        promise.error = nullptr;
        state->finished = true;
    }
    if (state->handle.done()) state->finished = true;
    if (state->finished) state->DestroyFrame();
}

void Scheduler::WaitSeconds(RoutineState& state, double seconds) {
    seconds_.push_back({now() + seconds, order_++, state.shared_from_this()});
    std::push_heap(seconds_.begin(), seconds_.end(), Later<Timed>);
}

void Scheduler::WaitNextFrame(RoutineState& state) {
    nextFrame_.push_back(state.shared_from_this());
}
void Scheduler::WaitFixedStep(RoutineState& state) {
    fixedStep_.push_back(state.shared_from_this());
}
void Scheduler::WaitUntil(RoutineState& state) {
    until_.push_back(state.shared_from_this());
}

void Scheduler::DelayTask(std::shared_ptr<detail::TaskStateBase> task, double seconds) {
    taskDelays_.push_back({now() + seconds, order_++, std::move(task)});
    std::push_heap(taskDelays_.begin(), taskDelays_.end(), Later<TimedTask>);
}

// running must be empty on entry, because the swap hands its contents to waiting; the clear at the
// end restores that for the next round.
void Scheduler::RunList(std::vector<std::shared_ptr<RoutineState>>& waiting,
                        std::vector<std::shared_ptr<RoutineState>>& running) {
    // Swap so that routines waiting again while we run wait for the next round.
    running.swap(waiting);
    for (auto& state : running)
        Resume(state);
    running.clear();
}

void Scheduler::RunFixedStepWaiters() {
    RunList(fixedStep_, fixedStepRunning_);
}

void Scheduler::RunFrameWaiters(double time) {
    RunList(nextFrame_, nextFrameRunning_);
    // Taken after the next-frame round, so a short wait queued there can still wake in this call.
    // Entries pushed later fail the order test: with phaseStart 12, a woken routine that waits 0 s
    // again gets order 12 or more and stays for the next call instead of looping here.
    const std::uint64_t phaseStart = order_;
    while (!seconds_.empty() && seconds_.front().due <= time + kTimeEpsilon &&
           seconds_.front().order < phaseStart) {
        // The entry leaves the heap before its routine runs, since that step may push a new wait
        // and reallocate the vector.
        std::pop_heap(seconds_.begin(), seconds_.end(), Later<Timed>);
        auto state = std::move(seconds_.back().state);
        seconds_.pop_back();
        Resume(state);
    }
    if (!until_.empty()) {
        untilRunning_.swap(until_);
        for (auto& state : untilRunning_) {
            if (state->finished) continue;
            bool ready = false;
            if (!Guarded(state->owner, state->name, [&] { ready = state->until(); })) {
                state->finished = true;
                state->DestroyFrame();
                continue;
            }
            if (ready) {
                // Dropped before the step, not after it, so a condition set by the routine's next
                // wait is not wiped.
                state->until = nullptr;
                Resume(state);
            } else {
                until_.push_back(state);
            }
        }
        untilRunning_.clear();
    }
}

// Uses the same cutoff as the seconds waits. A task that ended during its delay stays in the heap
// until it is due, and its Resume then does nothing.
void Scheduler::RunTaskContinuations(double time) {
    const std::uint64_t phaseStart = order_;
    while (!taskDelays_.empty() && taskDelays_.front().due <= time + kTimeEpsilon &&
           taskDelays_.front().order < phaseStart) {
        std::pop_heap(taskDelays_.begin(), taskDelays_.end(), Later<TimedTask>);
        auto task = std::move(taskDelays_.back().task);
        taskDelays_.pop_back();
        task->Resume(); // tasks report their own exceptions to whoever awaits them
    }
}

void Scheduler::Clear() {
    auto stopAll = [](std::vector<std::shared_ptr<RoutineState>>& list) {
        for (auto& state : list) {
            state->finished = true;
            state->DestroyFrame();
        }
        list.clear();
    };
    for (auto& timed : seconds_) {
        timed.state->finished = true;
        timed.state->DestroyFrame();
    }
    seconds_.clear();
    stopAll(nextFrame_);
    stopAll(fixedStep_);
    stopAll(until_);
    // Cancelling frees frames, whose locals may be tasks that wait here too: take the queue first.
    auto delayed = std::move(taskDelays_);
    taskDelays_.clear();
    for (auto& timed : delayed)
        timed.task->Cancel();
}

} // namespace tavrel

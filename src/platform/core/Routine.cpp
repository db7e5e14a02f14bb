/*
 * Ends coroutine frames and turns each co_await into a wait at the scheduler. The awaiters reach
 * the RoutineState through the promise and hand it to its scheduler; Stop marks that state
 * finished and destroys its frame, at once or, for a routine that stops itself, later.
 */
#include "platform/core/Routine.h"

#include "platform/core/Scheduler.h"

namespace tavrel {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

RoutineState::~RoutineState() {
    DestroyFrame();
}

void RoutineState::DestroyFrame() {
    if (running || !handle) return; // a routine stopping itself is torn down when it suspends
    // The handle is emptied before the frame is destroyed, so a local's destructor that comes back
    // here finds nothing left to destroy.
    auto frame = std::exchange(handle, {});
    until = nullptr;
    frame.destroy();
}

void RoutineHandle::Stop() {
    if (!state_ || state_->finished) return;
    state_->finished = true;
    state_->DestroyFrame();
}

namespace {
RoutineState& StateOf(Routine::Handle handle) {
    return *handle.promise().state;
}
} // namespace

void WaitForSeconds::await_suspend(Routine::Handle handle) const {
    auto& state = StateOf(handle);
    state.scheduler->WaitSeconds(state, seconds);
}

void NextFrame::await_suspend(Routine::Handle handle) const {
    auto& state = StateOf(handle);
    state.scheduler->WaitNextFrame(state);
}

void NextFixedStep::await_suspend(Routine::Handle handle) const {
    auto& state = StateOf(handle);
    state.scheduler->WaitFixedStep(state);
}

void WaitUntil::await_suspend(Routine::Handle handle) {
    auto& state = StateOf(handle);
    state.until = std::move(predicate);
    state.scheduler->WaitUntil(state);
}

} // namespace tavrel

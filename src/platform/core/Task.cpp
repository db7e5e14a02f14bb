/*
 * Carries a task through suspension, resumption and its two ways to end. Finish resumes the
 * awaiters, while Cancel cancels them in turn; both set done first and detach the owner and the
 * awaiter list before using them, so a call that comes back in finds the task already ended.
 */
#include "platform/core/Task.h"

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Scheduler.h"

namespace tavrel::detail {

bool OwnerIsLeaving(const TaskStateBase& state) noexcept {
    return state.owner && state.owner->destroying();
}

void TaskStateBase::Adopt(Component& component) {
    owner = &component;
    component.AdoptTask(shared_from_this());
}

Scheduler& TaskStateBase::scheduler() const {
    return owner ? owner->gameObject().scene().scheduler() : CurrentScheduler();
}

void TaskStateBase::Finish() noexcept {
    done = true;
    Component* leaving = std::exchange(owner, nullptr);
    if (leaving) leaving->ForgetTask(this);
    // Nobody awaits a task that failed: its error would vanish, so it goes to the log.
    if (error && awaiters.empty()) ReportException(leaving, "task", error);
    auto waiting = std::move(awaiters);
    for (auto& awaiter : waiting)
        awaiter->Resume();
}

void TaskStateBase::Cancel() noexcept {
    if (done) return;
    auto keepAlive = shared_from_this(); // the frame holds the last reference to many a task
    done = true;
    cancelled = true;
    if (owner) std::exchange(owner, nullptr)->ForgetTask(this);
    // Only a frame parked at a wait can be destroyed from here. A running one is left alone:
    // Suspend sees cancelled at its next wait and frees it then.
    if (suspended && frame) std::exchange(frame, {}).destroy();
    auto waiting = std::move(awaiters);
    for (auto& awaiter : waiting)
        awaiter->Cancel();
}

void TaskStateBase::Resume() {
    if (done || !frame) return;
    suspended = false;
    frame.resume();
}

bool TaskStateBase::Suspend() {
    if (!cancelled) {
        suspended = true;
        return true;
    }
    // Destroying the frame drops the promise's reference to this state, which may be the last one.
    auto keepAlive = shared_from_this();
    if (frame) std::exchange(frame, {}).destroy();
    return false;
}

} // namespace tavrel::detail

namespace tavrel {

void Delay::Schedule(detail::TaskStateBase& state) const {
    state.scheduler().DelayTask(state.shared_from_this(), seconds);
}

} // namespace tavrel

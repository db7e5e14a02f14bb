/*
 * Connects a component to its scene and ties its routines and tasks to its lifetime. Lookups such
 * as clock() and input() go through gameObject_, so they need an attached component. StartRoutine
 * and Invoke pass routines to the scene's scheduler and keep the unfinished ones in routines_,
 * which EndRoutines later stops before it cancels the adopted tasks.
 */
#include "platform/core/Component.h"

#include "platform/core/ComponentTypeNames.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/Task.h"
#include "platform/core/Transform.h"

#include <algorithm>
#include <stdexcept>

namespace tavrel {

Component::~Component() {
    EndRoutines(false);
}

Transform& Component::transform() const {
    return gameObject_->transform();
}

Runtime& Component::runtime() const {
    return gameObject_->scene().runtime();
}

const Clock& Component::clock() const {
    return runtime().clock();
}

InputState& Component::input() const {
    return runtime().input();
}

const std::string& Component::name() const {
    return gameObject_->name();
}

void Component::set_enabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // A detached component just stores the flag, as there is no scene to tell.
    if (gameObject_) gameObject_->scene().OnComponentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}

std::string Component::TypeName() const {
    if (const std::string* name = FindComponentTypeName(typeid(*this))) return *name;
    return DemangledTypeName(typeid(*this));
}

std::string Component::Describe() const {
    return TypeName() + " at " + (gameObject_ ? gameObject_->path() : std::string("(detached)"));
}

RoutineHandle Component::StartRoutine(Routine routine, const char* name) {
    if (destroying_ || !gameObject_ || !gameObject_->activeInHierarchy())
        throw std::logic_error("StartRoutine: " + Describe() + " is inactive or being destroyed");
    // Finished routines are dropped here, so the list does not grow with every start.
    std::erase_if(routines_, [](auto& state) { return state->finished; });
    auto state = gameObject_->scene().scheduler().Start(this, std::move(routine), name);
    // The first step has already run inside Start, so a routine that never waits is finished by
    // now and needs no tracking.
    if (!state->finished) routines_.push_back(state);
    return RoutineHandle(state);
}

void Component::StopRoutine(RoutineHandle& handle) {
    handle.Stop();
}

void Component::StopAllRoutines() {
    for (auto& state : routines_)
        RoutineHandle(state).Stop();
    routines_.clear();
}

void Component::EndRoutines(bool deactivationOnly) {
    for (auto& state : routines_) {
        // Calls queued by Invoke carry this flag and outlast a deactivation; the destructor passes
        // false and stops them too.
        if (deactivationOnly && state->survivesDeactivation) continue;
        RoutineHandle(state).Stop();
    }
    std::erase_if(routines_, [](auto& state) { return state->finished; });
    if (deactivationOnly) return;
    // Cancelling a task makes it forget its owner, which edits this list: take it first.
    auto tasks = std::move(tasks_);
    tasks_.clear();
    for (auto& task : tasks)
        task->Cancel();
}

void Component::AdoptTask(std::shared_ptr<detail::TaskStateBase> task) {
    tasks_.push_back(std::move(task));
}

void Component::ForgetTask(const detail::TaskStateBase* task) {
    const auto found = std::find_if(tasks_.begin(), tasks_.end(), [&](auto& t) { return t.get() == task; });
    // Not finding the task is normal: EndRoutines empties the list before cancelling.
    if (found == tasks_.end()) return;
    // Swapping with the last entry avoids shifting the rest; the order of tasks is not kept.
    std::swap(*found, tasks_.back());
    tasks_.pop_back();
}

namespace {
// `call` is taken by value so that it lives in the coroutine frame across the wait.
Routine InvokeAfter(std::function<void()> call, double seconds) {
    co_await WaitForSeconds{seconds};
    call();
}
} // namespace

void Component::Invoke(std::function<void()> call, double seconds) {
    // Unlike StartRoutine, this ignores the request instead of throwing, and an inactive object is
    // accepted.
    if (destroying_ || !gameObject_) return;
    std::erase_if(routines_, [](auto& state) { return state->finished; });
    auto state =
        gameObject_->scene().scheduler().Start(this, InvokeAfter(std::move(call), seconds), "Invoke");
    state->survivesDeactivation = true;
    if (!state->finished) routines_.push_back(state);
}

} // namespace tavrel

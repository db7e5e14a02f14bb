#pragma once
// Asynchronous tasks: coroutines that start at once (eagerly), can be awaited by other tasks, and
// continue on the main thread between frames after a Delay. Awaiting a task that has finished goes
// on at once, in the same call. The frame frees itself when the task ends; a Task value only
// observes it, so a started task may be dropped.
//
// The contract, the same as a routine's:
// - A task is owned by the component it belongs to: the object of a member coroutine, or the first
//   parameter of a free one, when that is a component. It ends when its owner is destroyed (and so
//   when the owner's scene unloads); a task started by a component already being destroyed never
//   runs. Deactivating the owner's object does not end it.
// - A task ends when what it awaits is cancelled: a Delay that the scheduler clears (scene unload),
//   or another task that ends without finishing. The end runs up the chain of awaiting tasks.
// - A task that has ended never resumes; its frame (and every local in it) is freed at once, or, if
//   the task is the one running, at its next wait. It counts as completed and cancelled, not failed.
// - A task that threw makes its awaiters rethrow; with no awaiter the error goes to the log.
// - Only tasks await tasks and Delay (the end has to run up a chain it knows); a routine waits for a
//   task with WaitUntil on IsCompleted().
#include "platform/core/ErrorGuard.h"

#include <concepts>
#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace tavrel {

class Component;
class Scheduler;

namespace detail {

struct TaskStateBase : std::enable_shared_from_this<TaskStateBase> {
    bool done = false;
    bool cancelled = false;
    bool suspended = false; // at a wait, so the frame may be destroyed from outside
    std::exception_ptr error;
    Component* owner = nullptr;
    std::coroutine_handle<> frame;
    std::vector<std::shared_ptr<TaskStateBase>> awaiters;

    // The frame has returned (or thrown) and is gone: wakes the awaiters.
    void Finish() noexcept;
    // Ends the task without finishing it, and every task awaiting it.
    void Cancel() noexcept;
    // Goes on from a wait; nothing when the task has ended meanwhile.
    void Resume();
    // Called at every wait: false when the task was cancelled while it ran (the frame is then gone).
    bool Suspend();
    Scheduler& scheduler() const;
    void Adopt(Component& component);
};
template <class T> struct TaskState : TaskStateBase { std::optional<T> value; };
template <> struct TaskState<void> : TaskStateBase {};

bool OwnerIsLeaving(const TaskStateBase& state) noexcept;

template <class T> struct TaskPromiseBase {
    std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();

    TaskPromiseBase() = default;
    // GCC names the object of a member coroutine with a reference type: hence remove_cvref.
    template <class Owner, class... Args>
    requires std::derived_from<std::remove_cvref_t<Owner>, Component>
    explicit TaskPromiseBase(Owner& owner, Args&...) { state->Adopt(owner); }

    // Runs at once, unless the owner is already on its way out: then the frame goes before its body
    // ever runs.
    struct InitialAwaiter {
        TaskStateBase* state;
        bool await_ready() const noexcept { return !OwnerIsLeaving(*state); }
        void await_suspend(std::coroutine_handle<>) const noexcept {
            state->suspended = true;
            state->Cancel();
        }
        void await_resume() const noexcept {}
    };
    InitialAwaiter initial_suspend() noexcept { return {state.get()}; }
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <class P> void await_suspend(std::coroutine_handle<P> handle) noexcept {
            auto state = handle.promise().state; // keep it: destroying the frame drops the promise's copy
            state->frame = {};
            handle.destroy();
            if (!state->cancelled) state->Finish();
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { state->error = std::current_exception(); }
};

template <class P> TaskStateBase& StateOf(std::coroutine_handle<P> handle) {
    return *handle.promise().state;
}

} // namespace detail

template <class T> class TaskBase {
public:
    bool IsCompleted() const { return !state_ || state_->done; }
    bool IsCancelled() const { return state_ && state_->cancelled; }
    bool IsFaulted() const { return state_ && state_->error; }

    bool await_ready() const noexcept { return !state_ || (state_->done && !state_->cancelled); }
    template <class P> void await_suspend(std::coroutine_handle<P> awaiting) const {
        detail::TaskStateBase& self = detail::StateOf(awaiting);
        if (!self.Suspend()) return;
        if (state_->cancelled) {
            self.Cancel(); // awaiting something that will never finish
            return;
        }
        state_->awaiters.push_back(self.shared_from_this());
    }

protected:
    TaskBase() = default;
    explicit TaskBase(std::shared_ptr<detail::TaskState<T>> state) : state_(std::move(state)) {}
    void RethrowIfFaulted() const {
        if (state_ && state_->error) std::rethrow_exception(state_->error);
    }
    std::shared_ptr<detail::TaskState<T>> state_;
};

template <class T = void> class Task : public TaskBase<T> {
public:
    struct promise_type : detail::TaskPromiseBase<T> {
        using detail::TaskPromiseBase<T>::TaskPromiseBase;
        Task get_return_object() {
            this->state->frame = std::coroutine_handle<promise_type>::from_promise(*this);
            return Task(this->state);
        }
        template <class U> void return_value(U&& value) {
            this->state->value.emplace(std::forward<U>(value));
        }
    };

    Task() = default;
    // The result; rethrows the task's exception.
    T Result() const {
        this->RethrowIfFaulted();
        return *this->state_->value;
    }
    T await_resume() const {
        this->RethrowIfFaulted();
        return std::move(*this->state_->value);
    }

private:
    explicit Task(std::shared_ptr<detail::TaskState<T>> state) : TaskBase<T>(std::move(state)) {}
};

template <> class Task<void> : public TaskBase<void> {
public:
    struct promise_type : detail::TaskPromiseBase<void> {
        using detail::TaskPromiseBase<void>::TaskPromiseBase;
        Task get_return_object() {
            this->state->frame = std::coroutine_handle<promise_type>::from_promise(*this);
            return Task(this->state);
        }
        void return_void() noexcept {}
    };

    Task() = default;
    void Result() const { RethrowIfFaulted(); }
    void await_resume() const { RethrowIfFaulted(); }

    // A task that has already finished.
    static Task CompletedTask() { return Task(); }

private:
    explicit Task(std::shared_ptr<detail::TaskState<void>> state) : TaskBase<void>(std::move(state)) {}
};

// co_await Delay(seconds): continues between frames once that much simulated time has passed, on
// the scheduler of the owner's scene (the running scene's for a task without owner).
struct Delay {
    double seconds;
    bool await_ready() const noexcept { return false; }
    template <class P> void await_suspend(std::coroutine_handle<P> handle) const {
        detail::TaskStateBase& state = detail::StateOf(handle);
        if (state.Suspend()) Schedule(state);
    }
    void await_resume() const noexcept {}

private:
    void Schedule(detail::TaskStateBase& state) const;
};

} // namespace tavrel

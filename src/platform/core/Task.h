#pragma once
// Asynchronous tasks: coroutines that start at once (eagerly), can be awaited by other tasks, and
// continue on the main thread between frames after a Delay. Awaiting a task that has finished goes
// on at once, in the same call. The frame frees itself when the task ends; a Task value only
// observes it, so a started task may be dropped.
#include "platform/core/ErrorGuard.h"
#include "platform/core/Scheduler.h"

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace tavrel {

namespace detail {
struct TaskStateBase {
    bool done = false;
    std::exception_ptr error;
    std::vector<std::coroutine_handle<>> continuations;
    void Finish() {
        done = true;
        // Nobody awaits a task that failed: its error would vanish, so it goes to the log.
        if (error && continuations.empty()) ReportException(nullptr, "task", error);
        auto waiting = std::move(continuations);
        for (auto continuation : waiting)
            continuation.resume();
    }
};
template <class T> struct TaskState : TaskStateBase { std::optional<T> value; };
template <> struct TaskState<void> : TaskStateBase {};

template <class T> struct TaskPromiseBase {
    std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();
    std::suspend_never initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <class P> void await_suspend(std::coroutine_handle<P> handle) noexcept {
            auto state = handle.promise().state; // keep it: destroying the frame drops the promise's copy
            handle.destroy();
            state->Finish();
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { state->error = std::current_exception(); }
};
} // namespace detail

template <class T = void> class Task {
public:
    struct promise_type : detail::TaskPromiseBase<T> {
        Task get_return_object() { return Task(this->state); }
        template <class U> void return_value(U&& value) {
            this->state->value.emplace(std::forward<U>(value));
        }
    };

    Task() = default;
    bool IsCompleted() const { return state_ && state_->done; }
    bool IsFaulted() const { return state_ && state_->error; }
    // The result; rethrows the task's exception.
    T Result() const {
        if (state_->error) std::rethrow_exception(state_->error);
        return *state_->value;
    }

    bool await_ready() const noexcept { return !state_ || state_->done; }
    void await_suspend(std::coroutine_handle<> continuation) const {
        state_->continuations.push_back(continuation);
    }
    T await_resume() const {
        if (state_ && state_->error) std::rethrow_exception(state_->error);
        return std::move(*state_->value);
    }

private:
    explicit Task(std::shared_ptr<detail::TaskState<T>> state) : state_(std::move(state)) {}
    std::shared_ptr<detail::TaskState<T>> state_;
};

template <> class Task<void> {
public:
    struct promise_type : detail::TaskPromiseBase<void> {
        Task get_return_object() { return Task(this->state); }
        void return_void() noexcept {}
    };

    Task() = default;
    bool IsCompleted() const { return !state_ || state_->done; }
    bool IsFaulted() const { return state_ && state_->error; }
    void Result() const {
        if (state_ && state_->error) std::rethrow_exception(state_->error);
    }

    bool await_ready() const noexcept { return !state_ || state_->done; }
    void await_suspend(std::coroutine_handle<> continuation) const {
        state_->continuations.push_back(continuation);
    }
    void await_resume() const { Result(); }

    // A task that has already finished.
    static Task CompletedTask() { return Task(); }

private:
    explicit Task(std::shared_ptr<detail::TaskState<void>> state) : state_(std::move(state)) {}
    std::shared_ptr<detail::TaskState<void>> state_;
};

// co_await Delay(seconds): continues between frames once that much simulated time has passed.
struct Delay {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) const {
        CurrentScheduler().DelayTask(handle, seconds);
    }
    void await_resume() const noexcept {}
};

} // namespace tavrel

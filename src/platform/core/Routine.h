#pragma once
// Timed routines: coroutines owned by the component that starts them. The first step runs inside
// StartRoutine; a routine then waits seconds, one frame or the next fixed step. It ends when it
// returns, when it is stopped, when its component is destroyed or its object deactivated; a routine
// that has ended never resumes.
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace tavrel {

class Component;
class Scheduler;
struct RoutineState;

class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();
    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

// What a running routine is, shared by its owner, the scheduler queues and handles.
struct RoutineState : std::enable_shared_from_this<RoutineState> {
    Routine::Handle handle;
    Component* owner = nullptr;
    Scheduler* scheduler = nullptr;
    const char* name = "routine";
    bool running = false;  // inside resume()
    bool finished = false; // returned, threw or was stopped
    bool survivesDeactivation = false;
    std::function<bool()> until; // WaitUntil predicate

    ~RoutineState();
    void DestroyFrame();
};

// A stored reference to a started routine. Stopping a finished routine does nothing.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> state) : state_(std::move(state)) {}
    bool IsRunning() const { return state_ && !state_->finished; }
    explicit operator bool() const { return state_ != nullptr; }
    void Stop();
    void reset() { state_.reset(); }
    const std::shared_ptr<RoutineState>& state() const { return state_; }
    friend bool operator==(const RoutineHandle& a, const RoutineHandle& b) { return a.state_ == b.state_; }

private:
    std::shared_ptr<RoutineState> state_;
};

// co_await WaitForSeconds{1.5}: resumes at the first frame at least that much later.
struct WaitForSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

// co_await NextFrame{}: resumes after the next frame's updates.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

// co_await NextFixedStep{}: resumes after the next physics step.
struct NextFixedStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

// co_await WaitUntil{pred}: looks at `pred` once per frame, after the updates.
struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(Routine::Handle handle);
    void await_resume() const noexcept {}
};

} // namespace tavrel

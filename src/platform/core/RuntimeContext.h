#pragma once
// Everything one runtime's components share: its clock, its input, the queue that brings work back
// to its main thread, the outside work in flight, and services of the layers above (the HTTP
// client, the sound output), each made on first use. Two runtimes in one process share none of it.
#include "platform/core/Clock.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/input/Input.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <typeindex>
#include <utility>
#include <vector>

namespace tavrel {

class RuntimeContext {
public:
    RuntimeContext() = default;
    // Services go first, newest first: a worker may post to the queue until its service has stopped.
    ~RuntimeContext();
    RuntimeContext(const RuntimeContext&) = delete;
    RuntimeContext& operator=(const RuntimeContext&) = delete;

    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }
    InputState& input() { return input_; }
    MainThreadQueue& mainThread() { return mainThread_; }

    // Outside work (a request, a socket or capture worker) registers while it is in flight, so the
    // frame loop keeps simulated time from running ahead of the wall clock meanwhile. Thread-safe.
    void BeginOutsideWork();
    void EndOutsideWork();
    int outsideWorkInFlight() const;
    // Blocks until `until` or until nothing is in flight any more; true when nothing is.
    bool WaitWhileOutsideWork(std::chrono::steady_clock::time_point until);

    // The context's one T, made as T(context) on first use. Main thread only.
    template <class T> T& Service();
    // The context's T when one has been made, else nullptr (for the exit, which must not make one).
    template <class T> T* FindService();
    // Makes the context's T as T(context, args...), for one that needs settings (a test's short
    // delays); a T made before is destroyed first. Main thread only.
    template <class T, class... Args> T& MakeService(Args&&... args);

private:
    Clock clock_;
    InputState input_;
    MainThreadQueue mainThread_;
    mutable std::mutex workMutex_;
    std::condition_variable workDone_;
    int inFlight_ = 0;
    std::vector<std::pair<std::type_index, std::shared_ptr<void>>> services_;
};

// One piece of outside work, registered for as long as the guard lives.
class OutsideWork {
public:
    explicit OutsideWork(RuntimeContext& context) : context_(&context) { context.BeginOutsideWork(); }
    ~OutsideWork() {
        if (context_) context_->EndOutsideWork();
    }
    OutsideWork(OutsideWork&& other) noexcept : context_(std::exchange(other.context_, nullptr)) {}
    OutsideWork& operator=(OutsideWork&&) = delete;
    OutsideWork(const OutsideWork&) = delete;

private:
    RuntimeContext* context_;
};

template <class T> T& RuntimeContext::Service() {
    if (T* found = FindService<T>()) return *found;
    auto made = std::make_shared<T>(*this);
    T& ref = *made;
    services_.emplace_back(typeid(T), std::move(made));
    return ref;
}

template <class T> T* RuntimeContext::FindService() {
    for (auto& [type, service] : services_)
        if (type == typeid(T)) return static_cast<T*>(service.get());
    return nullptr;
}

template <class T, class... Args> T& RuntimeContext::MakeService(Args&&... args) {
    std::erase_if(services_, [](const auto& service) { return service.first == typeid(T); });
    auto made = std::make_shared<T>(*this, std::forward<Args>(args)...);
    T& ref = *made;
    services_.emplace_back(typeid(T), std::move(made));
    return ref;
}

} // namespace tavrel

#pragma once
// Event lists: calls bound by name in the scene data (checked when the scene loads) plus listeners
// added at run time. Each call runs inside the error guard; a call whose target is gone is logged.
#include "platform/core/Ref.h"

#include <functional>
#include <string>
#include <vector>

namespace tavrel {

class EventList {
public:
    struct PersistentCall {
        Ref<Object> target;
        std::string method; // "Type.Method" for messages
        std::function<void(Object&)> call;
    };

    void AddPersistentCall(PersistentCall call) { persistent_.push_back(std::move(call)); }
    int AddListener(std::function<void()> listener);
    void RemoveListener(int id);
    void RemoveAllListeners() { listeners_.clear(); }
    std::size_t GetPersistentEventCount() const { return persistent_.size(); }
    const std::vector<PersistentCall>& persistentCalls() const { return persistent_; }
    // Points every bound call at `map(target)` (copies of objects keep calls into the copy).
    template <class Map> void RetargetPersistentCalls(Map map) {
        for (auto& call : persistent_)
            call.target = Ref<Object>(map(call.target.get()));
    }

    void Invoke() const;

private:
    std::vector<PersistentCall> persistent_;
    std::vector<std::pair<int, std::function<void()>>> listeners_;
    int nextId_ = 1;
};

// Run-time multicast callback with subscribe and unsubscribe.
template <class... Args> class Callback {
public:
    int Subscribe(std::function<void(Args...)> listener) {
        listeners_.emplace_back(nextId_, std::move(listener));
        return nextId_++;
    }
    void Unsubscribe(int id) {
        std::erase_if(listeners_, [id](auto& entry) { return entry.first == id; });
    }
    void Clear() { listeners_.clear(); }
    bool empty() const { return listeners_.empty(); }
    // Listeners added or removed during the call take effect next time.
    void Invoke(Args... args) const;

private:
    std::vector<std::pair<int, std::function<void(Args...)>>> listeners_;
    int nextId_ = 1;
};

} // namespace tavrel

#include "platform/core/ErrorGuard.h"

template <class... Args> void tavrel::Callback<Args...>::Invoke(Args... args) const {
    const auto snapshot = listeners_;
    for (auto& entry : snapshot)
        Guarded(nullptr, "callback", [&] { entry.second(args...); });
}

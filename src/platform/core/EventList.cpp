/*
 * Runs the bound calls first and then the run-time listeners, each group in the order added and
 * each call behind the guard, so one that throws does not stop the rest.
 */
#include "platform/core/EventList.h"

#include "platform/core/ErrorGuard.h"
#include "platform/core/Log.h"

namespace tavrel {

int EventList::AddListener(std::function<void()> listener) {
    listeners_.emplace_back(nextId_, std::move(listener));
    // Ids count up and are not reused, so an old id cannot remove a newer listener.
    return nextId_++;
}

void EventList::RemoveListener(int id) {
    std::erase_if(listeners_, [id](auto& entry) { return entry.first == id; });
}

void EventList::Invoke() const {
    for (const auto& call : persistent_) {
        Object* target = call.target.get();
        if (!target) {
            Debug::LogError("Event call " + call.method + " skipped: its target has been destroyed");
            continue;
        }
        Guarded(target, call.method, [&] { call.call(*target); });
    }
    if (listeners_.empty()) return;
    const auto snapshot = listeners_; // a listener may remove itself
    for (auto& entry : snapshot)
        Guarded(nullptr, "event listener", [&] { entry.second(); });
}

} // namespace tavrel

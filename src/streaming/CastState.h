#pragma once
// The session's state as a watcher sees it (the current step, what the trainee looks at and
// touches), kept as one JSON object text. Whatever knows the session writes it on the main thread;
// the streamer copies it beside each frame it captures, so nothing here needs a lock.
#include <string>

namespace tavrel {

class RuntimeContext;

class CastState {
public:
    explicit CastState(RuntimeContext&) {}

    void Publish(std::string json) { json_ = std::move(json); }
    // "{}" until something published.
    const std::string& json() const { return json_; }

private:
    std::string json_ = "{}";
};

} // namespace tavrel

#pragma once
// Watches the log for a fixed set of texts and keeps only which of them have appeared, so a run's
// memory stays flat however many lines it writes (a button held for hours logs every frame).
#include "platform/core/Log.h"

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace tavrel {

class LogWatch final : public LogSink {
public:
    explicit LogWatch(std::vector<std::string> texts);
    void Write(LogLevel level, std::string_view line) override;
    // Whether a line containing `text` has been written since the watch was attached; `text` must be
    // one of the watched texts.
    bool Seen(std::string_view text) const;

private:
    mutable std::mutex mutex_;
    std::vector<std::string> texts_;
    std::vector<bool> seen_;
};

} // namespace tavrel

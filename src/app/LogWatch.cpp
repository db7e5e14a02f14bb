/*
 * Marks each watched text once a log line contains it, and answers whether that has happened; one
 * mutex guards both sides.
 */
#include "app/LogWatch.h"

#include <algorithm>
#include <stdexcept>

namespace tavrel {

// seen_ takes its size from texts_, so texts_ must stay declared first.
LogWatch::LogWatch(std::vector<std::string> texts) : texts_(std::move(texts)), seen_(texts_.size(), false) {}

void LogWatch::Write(LogLevel, std::string_view line) {
    std::lock_guard lock(mutex_);
    for (std::size_t i = 0; i < texts_.size(); ++i)
        if (!seen_[i] && line.find(texts_[i]) != std::string_view::npos) seen_[i] = true;
}

bool LogWatch::Seen(std::string_view text) const {
    std::lock_guard lock(mutex_);
    const auto it = std::find(texts_.begin(), texts_.end(), text);
    // An unwatched text throws, since false would look like a line that never came.
    if (it == texts_.end())
        throw std::logic_error("the log is not watched for \"" + std::string(text) + "\"");
    return seen_[static_cast<std::size_t>(it - texts_.begin())];
}

} // namespace tavrel

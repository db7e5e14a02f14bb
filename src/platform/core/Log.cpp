#include "platform/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace tavrel {

void MemoryLogSink::Write(LogLevel, std::string_view line) {
    std::lock_guard lock(mutex_);
    lines_.emplace_back(line);
}

bool MemoryLogSink::Contains(std::string_view text) const {
    std::lock_guard lock(mutex_);
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

std::vector<std::string> MemoryLogSink::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

std::size_t MemoryLogSink::Count() const {
    std::lock_guard lock(mutex_);
    return lines_.size();
}

void MemoryLogSink::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

FileLogSink::FileLogSink(const std::string& path) : file_(std::fopen(path.c_str(), "a")) {
    if (!file_) throw std::runtime_error("cannot open log file " + path);
}

FileLogSink::~FileLogSink() {
    std::fclose(file_);
}

void FileLogSink::Write(LogLevel, std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), file_);
    std::fputc('\n', file_);
    std::fflush(file_);
}

namespace {

struct LogState {
    std::mutex mutex;
    std::vector<std::shared_ptr<LogSink>> sinks;
    bool stderrEnabled = true;
};

LogState& State() {
    static LogState state;
    return state;
}

void Emit(LogLevel level, std::string_view line) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    if (state.stderrEnabled) {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
    }
    for (auto& sink : state.sinks)
        sink->Write(level, line);
}

} // namespace

namespace Debug {

void Log(std::string_view line) {
    Emit(LogLevel::Normal, line);
}
void LogError(std::string_view line) {
    Emit(LogLevel::Error, line);
}

std::shared_ptr<void> AttachSink(std::shared_ptr<LogSink> sink) {
    {
        std::lock_guard lock(State().mutex);
        State().sinks.push_back(sink);
    }
    return std::shared_ptr<void>(nullptr, [sink](void*) {
        auto& state = State();
        std::lock_guard lock(state.mutex);
        std::erase(state.sinks, sink);
    });
}

void SetStderrEnabled(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().stderrEnabled = enabled;
}

} // namespace Debug

ScopedLogCapture::ScopedLogCapture(bool silenceStderr)
    : sink_(std::make_shared<MemoryLogSink>()), attachment_(Debug::AttachSink(sink_)),
      silenced_(silenceStderr) {
    if (silenced_) Debug::SetStderrEnabled(false);
}

ScopedLogCapture::~ScopedLogCapture() {
    if (silenced_) Debug::SetStderrEnabled(true);
}

} // namespace tavrel

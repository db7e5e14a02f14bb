#pragma once
// The debug log: one line per event, normal or error. Lines go to every attached sink; by default
// that is stderr. Safe to call from any thread (network workers log too).
//
// Every line passes through Debug::Escape on its way out, so outside text (an answer body, a
// configured address, an error text) can neither add lines of its own nor steer the terminal.
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace tavrel {

enum class LogLevel { Normal, Error };

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(LogLevel level, std::string_view line) = 0;
};

// Keeps every line in memory; tests and scenario expectations read it.
class MemoryLogSink final : public LogSink {
public:
    void Write(LogLevel level, std::string_view line) override;
    bool Contains(std::string_view text) const;
    std::vector<std::string> Lines() const;
    std::size_t Count() const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

// Appends lines to a file (`--log FILE`).
class FileLogSink final : public LogSink {
public:
    explicit FileLogSink(const std::string& path); // throws std::runtime_error when it cannot open
    ~FileLogSink() override;
    void Write(LogLevel level, std::string_view line) override;

private:
    std::string path_;
    std::FILE* file_;
    bool failed_ = false; // the first write error is reported on stderr, the rest are not
};

namespace Debug {
// Control characters and bytes that are not UTF-8 written as \n, \r, \t or \xNN. Backslashes are
// kept as they are, so text without such bytes comes out unchanged and escaping twice changes nothing.
std::string Escape(std::string_view text);
// `text` cut to at most `maxBytes` (at a character boundary) with its full length noted, for outside
// text of any size that goes into one line.
std::string Excerpt(std::string_view text, std::size_t maxBytes = 4096);

void Log(std::string_view line);
void LogError(std::string_view line);
// Attaches a sink until the returned handle is dropped.
[[nodiscard]] std::shared_ptr<void> AttachSink(std::shared_ptr<LogSink> sink);
// stderr output is on by default; tests that capture lines turn it off to keep output readable.
void SetStderrEnabled(bool enabled);
} // namespace Debug

// Attaches a memory sink for the lifetime of the object; the usual fixture piece in tests.
class ScopedLogCapture {
public:
    explicit ScopedLogCapture(bool silenceStderr = true);
    ~ScopedLogCapture();
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;
    MemoryLogSink& sink() { return *sink_; }
    bool Contains(std::string_view text) const { return sink_->Contains(text); }

private:
    std::shared_ptr<MemoryLogSink> sink_;
    std::shared_ptr<void> attachment_;
    bool silenced_;
};

} // namespace tavrel

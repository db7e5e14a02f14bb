/*
 * Carries a log line from the caller to stderr and the attached sinks. Log and LogError both go
 * through Emit, which escapes the line where needed and then writes it out under one process-wide
 * lock. That lock also guards the sink list and the stderr switch, so attaching, detaching and
 * switching can happen while other threads log. Sinks therefore receive escaped text from Emit,
 * one call at a time.
 */
#include "platform/core/Log.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace tavrel {

// Has a lock of its own because readers of the stored lines do not hold the log's lock.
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

// When this throws, the destructor does not run, so fclose never gets a null file.
FileLogSink::FileLogSink(const std::string& path) : path_(path), file_(std::fopen(path.c_str(), "a")) {
    if (!file_) throw std::runtime_error("cannot open log file " + path);
}

FileLogSink::~FileLogSink() {
    std::fclose(file_);
}

void FileLogSink::Write(LogLevel, std::string_view line) {
    // Flushed line by line, so a logged line does not sit in the process's buffer if the process
    // ends abruptly.
    const bool written = std::fwrite(line.data(), 1, line.size(), file_) == line.size() &&
                         std::fputc('\n', file_) != EOF && std::fflush(file_) == 0;
    // Said once: a full disk would otherwise repeat it for every line, or lose the log silently.
    if (!written && !failed_) {
        failed_ = true;
        std::fprintf(stderr, "cannot write the log file %s: %s\n", path_.c_str(), std::strerror(errno));
    }
}

namespace {

// Length of the well-formed UTF-8 sequence at the start of `text` (overlongs, surrogates and C1
// controls excluded), or 0.
std::size_t Utf8SequenceLength(std::string_view text) {
    // char may be signed, which would make bytes from 0x80 up compare as negative.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF; // allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        if (lead == 0xC2) low = 0xA0; // U+0080..U+009F are the C1 controls (0x9B starts a CSI)
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // A smaller second byte would be an overlong form; after 0xED, one above 0x9F would be a
        // surrogate, and after 0xF4, one above 0x8F would pass U+10FFFF.
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // The length test comes first, since byte(1) may not exist.
    if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
    return length;
}

// Sorts bytes by the same tests as Debug::Escape, so the two must change together; it spares
// ordinary lines the copy.
bool NeedsEscape(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7F) {
            ++i;
        } else if (std::size_t length = c >= 0x80 ? Utf8SequenceLength(text.substr(i)) : 0) {
            i += length;
        } else {
            return true;
        }
    }
    return false;
}

struct LogState {
    std::mutex mutex;
    std::vector<std::shared_ptr<LogSink>> sinks;
    bool stderrEnabled = true;
};

LogState& State() {
    static LogState state;
    return state;
}

void Emit(LogLevel level, std::string_view raw) {
    std::string escaped;
    std::string_view line = raw;
    if (NeedsEscape(raw)) {
        escaped = Debug::Escape(raw);
        line = escaped;
    }
    auto& state = State();
    // Held across stderr and the sinks, so they get lines in the same order. The mutex is not
    // recursive, so a sink must not log from its Write.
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

std::string Escape(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        if (std::size_t length = c >= 0x80 ? Utf8SequenceLength(text.substr(i)) : 0) {
            out.append(text.substr(i, length));
            i += length;
            continue;
        }
        switch (c) {
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            out += "\\x";
            // High half first: byte 0x1B becomes \x1b.
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
        ++i;
    }
    return out;
}

std::string Excerpt(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) return std::string(text);
    // text[cut] is the first byte dropped. With a limit of 4, "abcé" is 5 bytes and would be cut
    // inside the é, so cut moves back to 3. The note on the length comes on top of the limit.
    std::size_t cut = maxBytes;
    // Back off to the start of a character so the cut does not leave half a sequence behind.
    for (std::size_t back = 0; back < 3 && cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80;
         ++back)
        --cut;
    return std::string(text.substr(0, cut)) + "... (" + std::to_string(text.size()) + " bytes in all)";
}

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
    // A shared_ptr runs its deleter even for a null pointer, so the handle stands for the
    // detaching alone and itself compares equal to null. The captured copy keeps the sink alive
    // until the lock is released.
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

// sink_ is declared before attachment_, so it exists when it is attached.
ScopedLogCapture::ScopedLogCapture(bool silenceStderr)
    : sink_(std::make_shared<MemoryLogSink>()), attachment_(Debug::AttachSink(sink_)),
      silenced_(silenceStderr) {
    if (silenced_) Debug::SetStderrEnabled(false);
}

ScopedLogCapture::~ScopedLogCapture() {
    if (silenced_) Debug::SetStderrEnabled(true);
}

} // namespace tavrel

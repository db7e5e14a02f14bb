/*
 * Turns a path into bounded text, and text into a JSON document, in two separate steps. Reading
 * checks the opened file's type and size, then counts again as the bytes arrive. Parsing first
 * measures the nesting with a small scanner of its own, then runs the library's parser and
 * rewrites its exceptions as one message, with line and column where known. The scanner judges
 * depth alone and leaves broken syntax for the parser to report.
 */
#include "platform/core/InputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

namespace tavrel {

namespace {

std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    return "not a plain file";
}

// Whole megabytes are rounded down: 1572864 bytes give "1 MB".
std::string SizeText(std::uint64_t bytes) {
    return bytes >= (1u << 20) ? std::to_string(bytes >> 20) + " MB" : std::to_string(bytes) + " bytes";
}

// Closes the file on whichever return the reader takes.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// One open container while the nesting is measured.
struct Level {
    bool array = false;
    // Position of the current element, counted by commas; objects count too, but PointerOf reads
    // it for arrays alone.
    std::size_t index = 0;
    std::string key;
    // True after an opening brace or a comma in an object, so the next string is a key and not a
    // value.
    bool expectingKey = false;
};

// Builds a JSON Pointer to the current place: in {"a/b": [0, [ the second square bracket is at
// /a~1b/1.
std::string PointerOf(const std::vector<Level>& levels) {
    std::string pointer;
    for (const Level& level : levels) {
        pointer += '/';
        if (level.array) {
            pointer += std::to_string(level.index);
            continue;
        }
        for (char c : level.key)
            pointer += c == '/' ? std::string("~1") : c == '~' ? std::string("~0") : std::string(1, c);
    }
    return pointer;
}

// Walks brackets outside strings and comments. The library's parser does not recurse, but copying,
// printing and reading a document do, so the limit is enforced before anything else sees it.
bool CheckNesting(std::string_view text, JsonInputError& error) {
    std::vector<Level> levels;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            std::string value;
            for (++i; i < text.size() && text[i] != '"'; ++i) {
                // Skipping the backslash keeps an escaped quote from ending the string.
                if (text[i] == '\\' && i + 1 < text.size()) ++i;
                value += text[i];
            }
            if (!levels.empty() && !levels.back().array && levels.back().expectingKey) {
                levels.back().key = std::move(value);
                levels.back().expectingKey = false;
            }
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            while (i < text.size() && text[i] != '\n')
                ++i;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            const auto end = text.find("*/", i + 2);
            // Lands on the closing slash, which the loop then steps past; an unclosed comment ends
            // the scan.
            i = end == std::string_view::npos ? text.size() : end + 1;
        } else if (c == '[' || c == '{') {
            // Tested before the push: 256 open containers pass and the 257th is refused, with the
            // pointer naming it.
            if (levels.size() >= static_cast<std::size_t>(kMaxJsonDepth)) {
                error = {PointerOf(levels),
                         "JSON nested deeper than " + std::to_string(kMaxJsonDepth) + " levels"};
                return false;
            }
            levels.push_back({c == '[', 0, {}, c == '{'});
        } else if (c == ']' || c == '}') {
            // A stray closing bracket is ignored here and left to the parser.
            if (!levels.empty()) levels.pop_back();
        } else if (c == ',' && !levels.empty()) {
            ++levels.back().index;
            levels.back().expectingKey = !levels.back().array;
        }
    }
    return true;
}

} // namespace

bool ReadInputFile(const std::filesystem::path& path, std::uint64_t maxBytes, std::string& text,
                   std::string& error) {
    // Non-blocking, so opening a FIFO returns at once and is refused below instead of waiting for
    // a writer.
    const Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0) {
        error = std::string("cannot read the file: ") + std::strerror(errno);
        return false;
    }
    struct stat status {};
    // Asks the open descriptor, not the path, so the checks apply to the very file being read even
    // if the path is changed meanwhile.
    if (::fstat(fd.get(), &status) != 0) {
        error = std::string("cannot read the file: ") + std::strerror(errno);
        return false;
    }
    if (!S_ISREG(status.st_mode)) {
        error = "not a regular file (" + KindOf(status.st_mode) + ")";
        return false;
    }
    const std::string tooLarge = "larger than the limit of " + SizeText(maxBytes) + " for input files";
    if (static_cast<std::uint64_t>(status.st_size) > maxBytes) {
        error = tooLarge;
        return false;
    }
    // Cleared after the checks, so those refusals leave the caller's text alone, while a failure
    // during reading leaves the part read so far.
    text.clear();
    text.reserve(static_cast<std::size_t>(status.st_size));
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
        // A signal interrupted the read before data came, so it is tried again.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            error = std::string("cannot read the file: ") + std::strerror(errno);
            return false;
        }
        if (got == 0) break;
        // The file may grow while it is read.
        if (text.size() + static_cast<std::size_t>(got) > maxBytes) {
            error = tooLarge;
            return false;
        }
        text.append(buffer, static_cast<std::size_t>(got));
    }
    return true;
}

bool ParseJsonInput(std::string_view text, nlohmann::json& out, JsonInputError& error) {
    if (!CheckNesting(text, error)) return false;
    try {
        // A parse that throws leaves out unchanged, as the assignment comes after it.
        out = nlohmann::json::parse(text.begin(), text.end(), nullptr, true, /*ignore_comments=*/true);
        return true;
    } catch (const nlohmann::json::parse_error& parseError) {
        // byte counts from 1 and points at the character that broke the parse.
        const std::size_t offset =
            std::min<std::size_t>(parseError.byte > 0 ? parseError.byte - 1 : 0, text.size());
        std::size_t line = 1, column = 1;
        for (std::size_t i = 0; i < offset; ++i) {
            if (text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        std::string what = parseError.what();
        // Keep the reason, drop the library's own prefix and position.
        if (auto at = what.find(": syntax error"); at != std::string::npos) what = what.substr(at + 2);
        error = {"", "malformed JSON at line " + std::to_string(line) + ", column " + std::to_string(column) +
                         ": " + what};
        return false;
    } catch (const nlohmann::json::exception& otherError) {
        // Parses that fail without a position: a number too large for a double ("1E400").
        std::string what = otherError.what();
        // Cuts the bracketed exception name in front of the text.
        if (auto at = what.find("] "); at != std::string::npos) what = what.substr(at + 2);
        error = {"", "malformed JSON: " + what};
        return false;
    }
}

} // namespace tavrel

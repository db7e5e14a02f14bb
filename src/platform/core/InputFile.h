#pragma once
// Reading what users hand the program: scene, prefab, scenario, launch-configuration and video
// description files. Only regular files up to a size limit, and JSON no deeper than one limit, so a
// hostile or careless input ends in a one-line error instead of a hang, an exhausted machine or a
// stack overflow in code that walks the document.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace tavrel {

inline constexpr std::uint64_t kDefaultMaxInputBytes = 64ull << 20;
// Deeper JSON is refused while it is read; everything downstream may recurse over a document.
inline constexpr int kMaxJsonDepth = 256;

// The whole file into `text`; false with `error` set ("not a regular file (a FIFO)", "larger than the
// limit of 64 MB for input files", ...) without naming the file, which the caller does.
bool ReadInputFile(const std::filesystem::path& path, std::uint64_t maxBytes, std::string& text,
                   std::string& error);

struct JsonInputError {
    std::string pointer; // where the nesting limit was passed; empty for syntax errors
    std::string message; // "malformed JSON at line 3, column 26: ..."
};

// Parses JSON that may contain `//` and `/* */` comments; false with `error` set when the text is not
// JSON or nests deeper than kMaxJsonDepth.
bool ParseJsonInput(std::string_view text, nlohmann::json& out, JsonInputError& error);

} // namespace tavrel

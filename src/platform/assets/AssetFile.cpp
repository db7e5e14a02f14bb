/*
 * Tests a path from the general to the specific, so the first failure picks the message, and
 * derives an asset's name from its path.
 */
#include "platform/assets/AssetFile.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace tavrel {

void RequireReadableFile(const std::string& path) {
    // With an error_code a failed lookup does not throw; it ends as "file not found".
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (!std::filesystem::exists(status)) throw std::runtime_error("file not found: " + path);
    if (!std::filesystem::is_regular_file(status)) throw std::runtime_error("not a regular file: " + path);
    if (!std::ifstream(path, std::ios::binary)) throw std::runtime_error("cannot open file: " + path);
}

std::string AssetNameOf(const std::string& path) {
    // Just the last extension goes: "step.old.wav" gives "step.old".
    return std::filesystem::path(path).stem().string();
}

} // namespace tavrel

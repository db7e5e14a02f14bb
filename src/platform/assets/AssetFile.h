#pragma once
// Checks shared by the file-backed asset loaders, so every kind reports a missing or unreadable file
// the same way before its decoder gets a chance to produce a vaguer message.
#include <string>

namespace tavrel {

// Throws std::runtime_error("file not found: <path>") and the like when `path` is not a readable file.
void RequireReadableFile(const std::string& path);
// "beep" for "/assets/audio/beep.wav".
std::string AssetNameOf(const std::string& path);

} // namespace tavrel

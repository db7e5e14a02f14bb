#pragma once
// Screenshots as PNG files.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace tavrel {

// Writes RGB rows (top first); false with `error` naming the file.
bool WritePng(const std::filesystem::path& file, int width, int height, std::span<const std::uint8_t> rgb,
              std::string& error);

} // namespace tavrel

/*
 * Encodes an RGB picture as PNG with stb_image_write, which hands its output to a callback that
 * passes it on to a file stream.
 */
#include "platform/render/PngFile.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

#include <fstream>

namespace tavrel {

namespace {
void Append(void* context, void* data, int size) {
    static_cast<std::ofstream*>(context)->write(static_cast<const char*>(data), size);
}
} // namespace

bool WritePng(const std::filesystem::path& file, int width, int height, std::span<const std::uint8_t> rgb,
              std::string& error) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = "cannot write " + file.string();
        return false;
    }
    const int ok = stbi_write_png_to_func(&Append, &out, width, height, 3, rgb.data(), width * 3);
    // Closing flushes what the stream still buffers, so a late write failure shows in the check
    // below instead of vanishing in the destructor.
    out.close();
    if (!ok || !out) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

} // namespace tavrel

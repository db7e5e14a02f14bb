/*
 * Decodes PNG and JPEG images from a file or from memory into RGBA8 textures, fills textures with
 * one colour and reads single pixels back. Both decoding paths read the image header first, hold
 * its size against the current pixel limit, then decode and hand the raw buffer to one helper that
 * either throws with the decoder's reason or copies the pixels into a Texture.
 */
#include "platform/assets/Texture.h"

#include "platform/assets/AssetFile.h"
#include "platform/assets/DecodeLimits.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

// Static linkage keeps our copy of the decoder private, so another module that compiles stb_image
// for itself cannot clash with it at link time.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#include <stb_image.h>

namespace tavrel {

Color Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height)
        throw std::out_of_range("pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") outside " +
                                std::to_string(width) + "x" + std::to_string(height) + " texture '" + name +
                                "'");
    // Rows are stored one after another, four bytes per pixel: in a texture 4 wide, pixel (1, 2)
    // starts at byte (2 * 4 + 1) * 4 = 36. Widening y first keeps the product out of int
    // arithmetic.
    const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
    return Color(p[0], p[1], p[2], p[3]) / 255.0f;
}

namespace {

// The header says how large the picture is; it is believed only as far as the limit.
void RequireWithinLimit(int width, int height, const std::string& what) {
    // Multiplied in 64 bits, since 65536 x 65536 would wrap to 0 in 32 bits and pass. A picture of
    // exactly the limit is accepted.
    const std::uint64_t pixels = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
    const std::uint64_t limit = DecodeLimits::Current().maxImagePixels;
    if (pixels > limit)
        throw std::runtime_error("image of " + std::to_string(width) + "x" + std::to_string(height) + " (" +
                                 std::to_string(pixels) +
                                 " pixels) is larger than --max-image-pixels allows (" +
                                 std::to_string(limit) + "): " + what);
}

// Takes over the decoder's buffer, which may be null after a failed decode, and gives it back to
// stb_image once the pixels are copied.
std::shared_ptr<Texture> Adopt(std::string name, stbi_uc* data, int width, int height,
                               const std::string& what) {
    if (!data) {
        const char* reason = stbi_failure_reason();
        throw std::runtime_error("not a PNG or JPEG image (" +
                                 std::string(reason ? reason : "unknown error") + "): " + what);
    }
    auto texture = std::make_shared<Texture>();
    texture->name = std::move(name);
    texture->width = width;
    texture->height = height;
    texture->pixels.assign(data, data + static_cast<std::size_t>(width) * height * 4);
    stbi_image_free(data);
    return texture;
}

} // namespace

std::shared_ptr<const Texture> Texture::FromFile(const std::string& path) {
    RequireReadableFile(path);
    int width = 0, height = 0, channels = 0;
    // The size is checked before decoding, so an oversized picture is refused before memory for
    // its pixels is spent. If the header cannot be read, the decode below fails too and Adopt
    // reports why.
    if (stbi_info(path.c_str(), &width, &height, &channels)) RequireWithinLimit(width, height, path);
    // The final 4 makes stb_image deliver RGBA whatever the file holds; channels receives the
    // file's own count and is not used.
    stbi_uc* data = stbi_load(path.c_str(), &width, &height, &channels, 4);
    return Adopt(AssetNameOf(path), data, width, height, path);
}

std::shared_ptr<Texture> Texture::FromMemory(std::string name, const unsigned char* bytes, std::size_t size) {
    // stb_image takes the length as an int, so a larger size must be refused before the cast.
    if (size > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        throw std::runtime_error("image too large to decode: " + name);
    const int length = static_cast<int>(size);
    int width = 0, height = 0, channels = 0;
    if (stbi_info_from_memory(bytes, length, &width, &height, &channels))
        RequireWithinLimit(width, height, name);
    stbi_uc* data = stbi_load_from_memory(bytes, length, &width, &height, &channels, 4);
    // The name is copied, not moved, because the last argument refers to the same string for the
    // error message.
    return Adopt(name, data, width, height, name);
}

std::shared_ptr<Texture> Texture::Filled(std::string name, int width, int height, const Color& color) {
    if (width < 0 || height < 0) throw std::invalid_argument("texture size must not be negative");
    auto texture = std::make_shared<Texture>();
    texture->name = std::move(name);
    texture->width = width;
    texture->height = height;
    std::uint8_t rgba[4];
    // Clamping keeps the result within a byte: 1.5 becomes 255, -1 becomes 0, and 0.5 gives 127.5,
    // which rounds to 128.
    for (int i = 0; i < 4; ++i)
        rgba[i] = static_cast<std::uint8_t>(std::lround(std::clamp(color[i], 0.0f, 1.0f) * 255.0f));
    texture->pixels.resize(static_cast<std::size_t>(width) * height * 4);
    for (std::size_t i = 0; i < texture->pixels.size(); ++i)
        texture->pixels[i] = rgba[i % 4];
    return texture;
}

} // namespace tavrel

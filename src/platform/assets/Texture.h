#pragma once
// A decoded image: RGBA8 pixels, rows from the top. PNG and JPEG files load through stb_image
// (`AssetRef<Texture>` fields in scene data take "ui/logo.png"); code may also make one in memory.
#include "platform/assets/Asset.h"
#include "platform/math/Math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tavrel {

struct Texture {
    std::string name; // file name without folder and extension
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels; // width * height * 4 bytes, RGBA, top row first

    // Colour of one pixel in 0..1; throws std::out_of_range outside the image.
    Color GetPixel(int x, int y) const;

    // Decodes a PNG or JPEG file; throws std::runtime_error naming the file and the reason.
    static std::shared_ptr<const Texture> FromFile(const std::string& path);
    // Decodes a PNG or JPEG held in memory (an image inside a model file), within the same limits.
    static std::shared_ptr<Texture> FromMemory(std::string name, const unsigned char* bytes,
                                               std::size_t size);
    // A texture of one colour, for code and tests.
    static std::shared_ptr<Texture> Filled(std::string name, int width, int height, const Color& color);
};

template <> struct AssetLoader<Texture> {
    static constexpr const char* kKind = "texture";
    static std::shared_ptr<const Texture> Load(const std::string& fullPath) {
        return Texture::FromFile(fullPath);
    }
};

} // namespace tavrel

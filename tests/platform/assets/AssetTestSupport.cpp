/*
 * Writes small images, sounds and raw files into a temporary folder that lives as long as its
 * TempAssetDir. Pictures and sounds follow fixed formulas, so tests can work out what a loader
 * should return. The writers return the full path, ready to be passed to a loader.
 */
#include "AssetTestSupport.h"

#include <sndfile.h>

#include <cstdint>
#include <fstream>
#include <random>
#include <stdexcept>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace tavrel::test {

TempAssetDir::TempAssetDir() {
    std::random_device random;
    path_ = std::filesystem::temp_directory_path() / ("tavrel-assets-" + std::to_string(random()));
    std::filesystem::create_directories(path_);
}

TempAssetDir::~TempAssetDir() {
    // The error_code overload reports failure without throwing, which a destructor must not do.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string TempAssetDir::WritePng(const std::string& name) const {
    const int width = 4, height = 2;
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.insert(pixels.end(),
                          {static_cast<std::uint8_t>(x * 60), static_cast<std::uint8_t>(y * 120), 7, 255});
    const std::string file = File(name);
    // The last argument is the row stride: 4 pixels of 4 bytes, 16 in all.
    if (!stbi_write_png(file.c_str(), width, height, 4, pixels.data(), width * 4))
        throw std::runtime_error("cannot write " + file);
    return file;
}

std::string TempAssetDir::WriteWav(const std::string& name, double seconds, int sampleRate,
                                   int channels) const {
    const std::string file = File(name);
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = channels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
    if (!out) throw std::runtime_error("cannot write " + file);
    const auto frames = static_cast<sf_count_t>(seconds * sampleRate);
    std::vector<short> samples(static_cast<std::size_t>(frames * channels));
    // The ramp counts samples, not frames: in stereo, frame 3 holds 6 and 7. It wraps at 1000,
    // which keeps it within a short.
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<short>(i % 1000);
    sf_writef_short(out, samples.data(), frames);
    // Closing completes the WAV header, so it must come before the path is handed out.
    sf_close(out);
    return file;
}

std::string TempAssetDir::WriteBytes(const std::string& name, const std::string& bytes) const {
    const std::string file = File(name);
    // The unnamed stream closes at the end of this statement, before the path is returned.
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
}

} // namespace tavrel::test

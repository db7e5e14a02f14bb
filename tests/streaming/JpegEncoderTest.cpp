#include "streaming/JpegEncoder.h"

#include <gtest/gtest.h>
#include <turbojpeg.h>

namespace tavrel {
namespace {

// Top half red, bottom half blue, stored in the order given.
CapturedImage Halves(int width, int height, bool bottomUp) {
    CapturedImage image{width, height, bottomUp,
                        std::vector<std::uint8_t>(static_cast<std::size_t>(width * height * 4))};
    for (int row = 0; row < height; ++row) {
        const bool top = bottomUp ? row >= height / 2 : row < height / 2;
        for (int x = 0; x < width; ++x) {
            std::uint8_t* pixel = &image.rgba[static_cast<std::size_t>((row * width + x) * 4)];
            pixel[0] = top ? 230 : 10;
            pixel[2] = top ? 10 : 230;
            pixel[3] = 255;
        }
    }
    return image;
}

std::vector<std::uint8_t> Decode(std::span<const std::byte> jpeg, int& width, int& height) {
    tjhandle decoder = tjInitDecompress();
    auto* bytes = reinterpret_cast<unsigned char*>(const_cast<std::byte*>(jpeg.data()));
    int subsampling = 0, colourspace = 0;
    EXPECT_EQ(tjDecompressHeader3(decoder, bytes, jpeg.size(), &width, &height, &subsampling, &colourspace),
              0);
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width * height * 3));
    EXPECT_EQ(tjDecompress2(decoder, bytes, jpeg.size(), rgb.data(), width, 0, height, TJPF_RGB, 0), 0);
    tjDestroy(decoder);
    return rgb;
}

class JpegOrientation : public ::testing::TestWithParam<bool> {};

TEST_P(JpegOrientation, TheFirstRowOfTheFileIsTheTopOfTheImage) {
    JpegEncoder encoder;
    const auto jpeg = encoder.Encode(Halves(64, 32, GetParam()), 30);
    ASSERT_GT(jpeg.size(), 4u);
    EXPECT_EQ(std::to_integer<int>(jpeg[0]), 0xFF);
    EXPECT_EQ(std::to_integer<int>(jpeg[1]), 0xD8) << "a complete JPEG file starts with its SOI marker";
    int width = 0, height = 0;
    const auto rgb = Decode(jpeg, width, height);
    EXPECT_EQ(width, 64);
    EXPECT_EQ(height, 32);
    EXPECT_GT(rgb[0], 180) << "top left is red";
    EXPECT_LT(rgb[2], 70);
    const std::size_t bottom = static_cast<std::size_t>((31 * 64) * 3);
    EXPECT_GT(rgb[bottom + 2], 180) << "bottom left is blue";
}

INSTANTIATE_TEST_SUITE_P(RowOrder, JpegOrientation, ::testing::Bool());

TEST(JpegEncoder, LowerQualityGivesASmallerFile) {
    JpegEncoder encoder;
    CapturedImage noisy{64, 64, false, std::vector<std::uint8_t>(64 * 64 * 4)};
    for (std::size_t i = 0; i < noisy.rgba.size(); ++i)
        noisy.rgba[i] = static_cast<std::uint8_t>(i * 2654435761u >> 24);
    const std::size_t high = encoder.Encode(noisy, 95).size();
    const std::size_t low = encoder.Encode(noisy, 30).size();
    EXPECT_LT(low, high);
}

TEST(JpegEncoder, RefusesAnImageWithTooFewBytes) {
    JpegEncoder encoder;
    CapturedImage broken{16, 16, false, std::vector<std::uint8_t>(10)};
    EXPECT_THROW(encoder.Encode(broken, 30), JpegError);
}

} // namespace
} // namespace tavrel

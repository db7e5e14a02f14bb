#include "streaming/JpegEncoder.h"

#include <gtest/gtest.h>
#include <turbojpeg.h>

namespace tavrel {
namespace {

// Top half red, bottom half blue.
CapturedImage Halves(int width, int height) {
    CapturedImage image;
    image.Resize(width, height);
    for (int row = 0; row < height; ++row)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* pixel = &image.rgb[static_cast<std::size_t>((row * width + x) * 3)];
            pixel[0] = row < height / 2 ? 230 : 10;
            pixel[2] = row < height / 2 ? 10 : 230;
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

TEST(JpegEncoder, WritesACompleteUprightFileInRgbOrder) {
    JpegEncoder encoder;
    const auto jpeg = encoder.Encode(Halves(64, 32), 30);
    ASSERT_GT(jpeg.size(), 4u);
    EXPECT_EQ(std::to_integer<int>(jpeg[0]), 0xFF);
    EXPECT_EQ(std::to_integer<int>(jpeg[1]), 0xD8) << "a complete JPEG file starts with its SOI marker";
    int width = 0, height = 0;
    const auto rgb = Decode(jpeg, width, height);
    EXPECT_EQ(width, 64);
    EXPECT_EQ(height, 32);
    EXPECT_GT(rgb[0], 180) << "top left is red";
    EXPECT_LT(rgb[2], 70);
    const std::size_t bottomLeft = static_cast<std::size_t>(31 * 64 * 3);
    EXPECT_GT(rgb[bottomLeft + 2], 180) << "bottom left is blue";
}

TEST(JpegEncoder, LowerQualityGivesASmallerFile) {
    JpegEncoder encoder;
    CapturedImage noisy;
    noisy.Resize(64, 64);
    for (std::size_t i = 0; i < noisy.rgb.size(); ++i)
        noisy.rgb[i] = static_cast<std::uint8_t>(i * 2654435761u >> 24);
    const std::size_t high = encoder.Encode(noisy, 95).size();
    const std::size_t low = encoder.Encode(noisy, 30).size();
    EXPECT_LT(low, high);
}

TEST(JpegEncoder, RefusesAnImageWithTooFewBytes) {
    JpegEncoder encoder;
    CapturedImage broken;
    broken.width = broken.height = 16;
    broken.rgb.resize(10);
    EXPECT_THROW(encoder.Encode(broken, 30), JpegError);
}

} // namespace
} // namespace tavrel

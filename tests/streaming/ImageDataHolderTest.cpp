#include "streaming/ImageDataHolder.h"

#include <gtest/gtest.h>

#include <numeric>

namespace tavrel {
namespace {

std::vector<std::byte> Image(std::size_t length) {
    std::vector<std::byte> image(length);
    for (std::size_t i = 0; i < length; ++i)
        image[i] = std::byte(i * 7 % 251);
    return image;
}

struct CutCase {
    std::size_t length;
    std::vector<std::size_t> payloads;
};

class FrameCutting : public ::testing::TestWithParam<CutCase> {};

TEST_P(FrameCutting, EveryPartButTheLastIsFullAndCarriesTheWholeLength) {
    const CutCase& c = GetParam();
    const std::vector<std::byte> image = Image(c.length);
    const auto parts = ImageDataHolder::prepareImageParts(7, image);
    ASSERT_EQ(parts.size(), c.payloads.size());
    std::size_t offset = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(parts[i].size(), 17 + c.payloads[i]);
        EXPECT_EQ(ImageDataHolder::readInt(parts[i], 0), 1);
        EXPECT_EQ(ImageDataHolder::readInt(parts[i], 4), 7);
        EXPECT_EQ(ImageDataHolder::readInt(parts[i], 8), static_cast<int>(c.length));
        EXPECT_EQ(ImageDataHolder::readInt(parts[i], 12), static_cast<int>(i));
        EXPECT_EQ(parts[i][16], std::byte{0});
        EXPECT_TRUE(
            std::equal(parts[i].begin() + 17, parts[i].end(), image.begin() + static_cast<long>(offset)));
        offset += c.payloads[i];
    }
    EXPECT_EQ(offset, c.length);
}

INSTANTIATE_TEST_SUITE_P(Lengths, FrameCutting,
                         ::testing::Values(CutCase{0, {}}, CutCase{1, {1}}, CutCase{8000, {8000}},
                                           CutCase{8001, {8000, 1}}, CutCase{20000, {8000, 8000, 4000}},
                                           CutCase{24000, {8000, 8000, 8000}}));

TEST(ImageDataHolder, HeaderBytesAreLittleEndian) {
    const auto parts = ImageDataHolder::prepareImageParts(7, Image(20000));
    ASSERT_EQ(parts.size(), 3u);
    const std::vector<std::uint8_t> expected{1, 0, 0, 0, 7, 0, 0, 0, 0x20, 0x4E, 0, 0, 2, 0, 0, 0, 0};
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(std::to_integer<int>(parts[2][i]), expected[i]) << i;
}

TEST(ImageDataHolder, NegativeValuesKeepTheirBits) {
    std::vector<std::byte> bytes(4);
    ImageDataHolder::writeBytes(bytes, 0, -2);
    EXPECT_EQ(std::to_integer<int>(bytes[0]), 0xFE);
    EXPECT_EQ(std::to_integer<int>(bytes[3]), 0xFF);
    EXPECT_EQ(ImageDataHolder::readInt(bytes, 0), -2);
}

} // namespace
} // namespace tavrel

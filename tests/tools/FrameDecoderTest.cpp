/*
 * Encodes plain grey pictures with the streamer's JpegEncoder and hands them to a FrameDecoder,
 * either as they are or with a false size written into the header. Check gives the reason for a
 * refusal, and Decode must refuse the same oversized bytes by returning nothing.
 */
#include "stream-receiver/FrameDecoder.h"
#include "streaming/JpegEncoder.h"

#include <gtest/gtest.h>

#include <cstring>

namespace tavrel::stream {
namespace {

std::vector<std::byte> Encoded(int width, int height) {
    CapturedImage image;
    image.Resize(width, height);
    std::memset(image.rgb.data(), 0x80, image.rgb.size());
    JpegEncoder encoder;
    const auto jpeg = encoder.Encode(image, 30);
    return {jpeg.begin(), jpeg.end()};
}

// A real frame with the size in its start-of-frame marker rewritten: a few bytes that claim a huge
// picture, as one forged datagram can deliver.
std::vector<std::byte> Claiming(int width, int height) {
    std::vector<std::byte> jpeg = Encoded(16, 16);
    // The bound keeps i + 8, the last byte rewritten, inside the data.
    for (std::size_t i = 0; i + 9 < jpeg.size(); ++i)
        if (jpeg[i] == std::byte{0xFF} && jpeg[i + 1] == std::byte{0xC0}) {
            // After the marker come two length bytes and one precision byte, then height and
            // width, high byte first: a width of 1921 is written as 07 81.
            jpeg[i + 5] = std::byte(height >> 8);
            jpeg[i + 6] = std::byte(height & 0xFF);
            jpeg[i + 7] = std::byte(width >> 8);
            jpeg[i + 8] = std::byte(width & 0xFF);
            return jpeg;
        }
    // This failure does not end the test; the unchanged 16x16 picture goes back to the caller.
    ADD_FAILURE() << "no start-of-frame marker";
    return jpeg;
}

TEST(FrameDecoder, DecodesAFrameOfTheLargestSize) {
    FrameDecoder decoder;
    FrameSize size;
    const auto pixels = decoder.Decode(Encoded(1920, 1080), &size);
    ASSERT_TRUE(pixels);
    EXPECT_EQ(size.width, 1920);
    EXPECT_EQ(size.height, 1080);
    EXPECT_EQ(pixels->size(), 1920u * 1080u * 3u);
}

TEST(FrameDecoder, RefusesAHeaderClaimingMoreThanTheLargestFrameBeforeDecoding) {
    FrameDecoder decoder;
    // The last two pairs exceed one side by a single pixel, which pins the limit exactly. Decoded
    // to RGB, 20000x20000 would take 1.2 GB.
    for (const auto [width, height] : {std::pair{20000, 20000}, {65500, 65500}, {1921, 1080}, {1920, 1081}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        const auto forged = Claiming(width, height);
        std::string reason;
        EXPECT_FALSE(decoder.Check(forged, &reason));
        EXPECT_NE(reason.find("more than 1920x1080"), std::string::npos) << reason;
        EXPECT_FALSE(decoder.Decode(forged));
    }
}

TEST(FrameDecoder, RefusesWhatIsNotAJpegFile) {
    FrameDecoder decoder;
    const std::vector<std::byte> garbage(204, std::byte{0x41});
    std::string reason;
    EXPECT_FALSE(decoder.Check(garbage, &reason));
    EXPECT_NE(reason.find("not a JPEG file"), std::string::npos) << reason;
}

} // namespace
} // namespace tavrel::stream

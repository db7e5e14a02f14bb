/*
 * Splits made-up images into datagrams with the sender's own ImageDataHolder and feeds them to a
 * FrameAssembler in good, reversed, repeated and damaged forms. Add yields a frame only on the
 * part that completes it, and the counters in stats() show how the other datagrams were treated.
 * Each test starts with a fresh assembler, so its counts begin anew.
 */
#include "stream-receiver/FrameAssembler.h"
#include "streaming/ImageDataHolder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tavrel::stream {
namespace {

std::vector<std::byte> Image(std::size_t length, int seed) {
    std::vector<std::byte> image(length);
    // The pattern repeats every 256 bytes, which does not divide the 8000-byte payload, so
    // misplaced parts show up: with seed 1, the parts at 0, 8000 and 16000 begin with 1, 65 and
    // 129.
    for (std::size_t i = 0; i < length; ++i)
        image[i] = std::byte((i * 13 + static_cast<std::size_t>(seed)) % 256);
    return image;
}

// Callers pass temporary images, so the datagrams have to hold their own bytes.
std::vector<ImageDataHolder::Datagram> Parts(int frameId, const std::vector<std::byte>& image) {
    return ImageDataHolder::prepareImageParts(frameId, image);
}

TEST(FrameAssembler, PartsInAnyOrderGiveBackTheFrame) {
    // 20000 bytes make three parts of 8000, 8000 and 4000, so after the reversal the short last
    // part arrives first.
    const auto image = Image(20000, 1);
    auto parts = Parts(5, image);
    std::reverse(parts.begin(), parts.end());
    FrameAssembler assembler;
    EXPECT_FALSE(assembler.Add(parts[0]));
    EXPECT_FALSE(assembler.Add(parts[1]));
    const auto frame = assembler.Add(parts[2]);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->frameId, 5);
    EXPECT_TRUE(std::equal(frame->image.begin(), frame->image.end(), image.begin(), image.end()));
    EXPECT_EQ(assembler.stats().frames, 1u);
    EXPECT_EQ(assembler.stats().bytes, 20000u);
}

TEST(FrameAssembler, ANewerFrameDropsAnIncompleteOneAsLost) {
    FrameAssembler assembler;
    const auto first = Parts(1, Image(16001, 1));
    const auto second = Parts(2, Image(100, 2));
    EXPECT_FALSE(assembler.Add(first[0]));
    // 100 bytes fit in one datagram, so frame 2 is complete at once, and frame 1, with one of its
    // three parts, is given up.
    EXPECT_TRUE(assembler.Add(second[0]));
    EXPECT_FALSE(assembler.Add(first[1])) << "a late part of the dropped frame starts it again, alone";
    EXPECT_EQ(assembler.stats().lost, 1u);
    EXPECT_EQ(assembler.stats().frames, 1u);
}

TEST(FrameAssembler, ADuplicatePartIsCountedNotUsedTwice) {
    FrameAssembler assembler;
    const auto parts = Parts(1, Image(9000, 3));
    EXPECT_FALSE(assembler.Add(parts[0]));
    // Counting this repeat as the second of two parts would complete the frame with its last 1000
    // bytes missing.
    EXPECT_FALSE(assembler.Add(parts[0]));
    EXPECT_TRUE(assembler.Add(parts[1]));
    EXPECT_EQ(assembler.stats().duplicates, 1u);
}

struct Malformed {
    const char* what;
    std::function<void(ImageDataHolder::Datagram&)> damage;
};

class MalformedDatagram : public ::testing::TestWithParam<Malformed> {};

TEST_P(MalformedDatagram, IsCountedAndIgnored) {
    FrameAssembler assembler;
    auto parts = Parts(1, Image(9000, 4));
    GetParam().damage(parts[0]);
    EXPECT_FALSE(assembler.Add(parts[0]));
    EXPECT_EQ(assembler.stats().malformed, 1u);
    // Part 1 is intact and would complete the frame if the damaged part 0 had been kept.
    EXPECT_FALSE(assembler.Add(parts[1])) << "the damaged part never counted towards the frame";
    EXPECT_EQ(assembler.stats().frames, 0u);
}

// A full datagram is 8017 bytes, a 17-byte header and 8000 of payload, so 8018 is one too many.
// 9000 bytes make parts 0 and 1, so index 2 is the first one out of range.
INSTANTIATE_TEST_SUITE_P(
    Damage, MalformedDatagram,
    ::testing::Values(
        Malformed{"header only", [](auto& d) { d.resize(17); }},
        Malformed{"shorter than a header", [](auto& d) { d.resize(5); }},
        Malformed{"oversized", [](auto& d) { d.resize(8018); }},
        Malformed{"payload shorter than its place needs", [](auto& d) { d.resize(d.size() - 1); }},
        Malformed{"wrong version", [](auto& d) { ImageDataHolder::writeVersion(d, 2); }},
        Malformed{"wrong data type", [](auto& d) { ImageDataHolder::writeDataType(d, std::byte{1}); }},
        Malformed{"negative length", [](auto& d) { ImageDataHolder::writeImageLength(d, -9000); }},
        Malformed{"huge length", [](auto& d) { ImageDataHolder::writeImageLength(d, 0x7fffffff); }},
        Malformed{"index past the last part", [](auto& d) { ImageDataHolder::writePartIndex(d, 2); }},
        Malformed{"negative index", [](auto& d) { ImageDataHolder::writePartIndex(d, -1); }}),
    [](const auto& info) {
        // GoogleTest does not accept spaces in test names, and the names must be unique, so each
        // description needs its own wording in letters, digits and spaces.
        std::string name = info.param.what;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST(FrameAssembler, ALengthThatChangesWithinAFrameIsRefused) {
    FrameAssembler assembler;
    const auto parts = Parts(1, Image(9000, 5));
    auto forged = Parts(1, Image(10000, 5));
    EXPECT_FALSE(assembler.Add(parts[0]));
    // Both lengths make two parts, and this datagram is valid by itself; only its disagreement
    // with the part already held gives it away. Refusing it must leave the frame intact, as the
    // genuine part completes it below.
    EXPECT_FALSE(assembler.Add(forged[1]));
    EXPECT_EQ(assembler.stats().malformed, 1u);
    EXPECT_TRUE(assembler.Add(parts[1]));
}

} // namespace
} // namespace tavrel::stream

/*
 * Starts captures that are read back later and checks which pictures come out, in what order and
 * with which tags. Each request belongs to an owner, given as a pointer, and TakeCapture hands out
 * only that owner's pictures, oldest first. The capture that waits serves as the reference for the
 * pixels.
 */
#include "support/GraphicsFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace tavrel::test {
namespace {

class AsyncCapture : public GraphicsTest {
protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        // A skip in the base SetUp only returns from that function, so without this check the box
        // would be added to a fixture that is not set up.
        if (IsSkipped()) return;
        box = &Add("Box", MeshKind::box, {0.3f, 0, 3}, {1, 0, 0, 1});
    }
    void Start(std::int64_t tag) { graphics->StartCapture(this, world.scene(), *camera, 64, 36, tag); }

    Renderer* box = nullptr;
};

TEST_F(AsyncCapture, HandsOutThePicturesItWasAskedForInOrderWithTheirTags) {
    // Multisampled and not: the multisampled one is resolved on one call and read on a later one.
    for (const int samples : {0, 4}) {
        SCOPED_TRACE(samples);
        graphics->set_samples(samples);
        std::vector<std::uint8_t> expected(64 * 36 * 3);
        graphics->Capture(world.scene(), *camera, 64, 36, expected);
        // The picture is fixed when the capture starts: the colour change on the next line shows
        // only in capture 12.
        Start(11);
        box->set_color({0, 1, 0, 1});
        Start(12);
        std::vector<std::uint8_t> rgb;
        const auto first = graphics->TakeCapture(this, rgb, /*wait=*/true);
        ASSERT_TRUE(first);
        EXPECT_EQ(first->tag, 11);
        EXPECT_EQ(first->width, 64);
        EXPECT_EQ(first->height, 36);
        EXPECT_EQ(rgb, expected) << "the picture as the capture that waits sees it, rows top first";
        const auto second = graphics->TakeCapture(this, rgb, true);
        ASSERT_TRUE(second);
        EXPECT_EQ(second->tag, 12);
        EXPECT_NE(rgb, expected) << "drawn after the box turned green";
        EXPECT_FALSE(graphics->TakeCapture(this, rgb, true)) << "nothing left";
        // Back to red, so the next pass compares the same scene.
        box->set_color({1, 0, 0, 1});
    }
}

TEST_F(AsyncCapture, WithEveryReadInFlightTheOldestIsDroppedAndOwnersAreApart) {
    Start(1);
    Start(2);
    // One owner has room for two reads, so the third start drops tag 1.
    Start(3);
    // Any other address serves as a second owner. Its request takes no place from the first.
    graphics->StartCapture(&world, world.scene(), *camera, 32, 18, 99);
    std::vector<std::uint8_t> rgb;
    std::vector<std::int64_t> tags;
    while (const auto taken = graphics->TakeCapture(this, rgb, true))
        tags.push_back(taken->tag);
    EXPECT_EQ(tags, (std::vector<std::int64_t>{2, 3}));
    const auto other = graphics->TakeCapture(&world, rgb, true);
    ASSERT_TRUE(other);
    EXPECT_EQ(other->tag, 99);
    EXPECT_EQ(rgb.size(), 32u * 18u * 3u);
    graphics->ReleaseCaptures(this);
    EXPECT_EQ(graphics->CapturesInFlight(this), 0);
}

} // namespace
} // namespace tavrel::test

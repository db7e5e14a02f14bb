#include "streaming/FrameMailbox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

namespace tavrel {
namespace {

CapturedImage Filled(std::uint8_t value) {
    CapturedImage image;
    image.Resize(2, 2);
    std::fill(image.rgb.begin(), image.rgb.end(), value);
    return image;
}

TEST(FrameMailbox, TheNewestFrameReplacesOneStillWaiting) {
    FrameMailbox mailbox;
    std::atomic<bool> running{true};
    CapturedImage first = Filled(1), second = Filled(2);
    EXPECT_FALSE(mailbox.Post(first));
    EXPECT_TRUE(mailbox.Post(second)) << "the first frame was still waiting";
    EXPECT_EQ(second.rgb[0], 1) << "the replaced frame comes back to be captured into again";
    CapturedImage taken;
    ASSERT_TRUE(mailbox.Take(taken, running));
    EXPECT_EQ(taken.rgb[0], 2);
}

TEST(FrameMailbox, InterruptWakesAWaitingTakeWithoutAFrame) {
    FrameMailbox mailbox;
    std::atomic<bool> running{true};
    std::atomic<int> result{-1};
    std::thread taker([&] {
        CapturedImage frame;
        result = mailbox.Take(frame, running) ? 1 : 0;
    });
    running = false;
    mailbox.Interrupt();
    taker.join();
    EXPECT_EQ(result, 0);
}

TEST(FrameMailbox, SwappingBuffersKeepsTheirStorage) {
    FrameMailbox mailbox;
    std::atomic<bool> running{true};
    CapturedImage capture = Filled(1);
    const std::uint8_t* storage = capture.rgb.data();
    CapturedImage working = Filled(0);
    mailbox.Post(capture);
    mailbox.Take(working, running);
    EXPECT_EQ(working.rgb.data(), storage) << "a hand-over moves the pixels, it never copies them";
}

} // namespace
} // namespace tavrel

/*
 * Tests asynchronous frame capture on a graphics fixture: a readback keeps the picture as the
 * scene stood when the capture started, gives it out once, and refuses a target that is too small.
 */
#include "support/GraphicsFixture.h"

namespace tavrel::test {
namespace {

TEST_F(GraphicsTest, AsyncCaptureTakenLaterIsThePictureOfTheFrameThatStartedIt) {
    Renderer& box = Add("Box", MeshKind::box, {0, 0, 3}, {1, 0, 0, 1});
    Draw();
    const std::vector<std::uint8_t> startFrame = pixels;

    PixelReadback& readback = graphics->NewReadback();
    graphics->CaptureAsync(world.scene(), *camera, kWidth, kHeight, readback);
    EXPECT_TRUE(readback.pending());
    // Later frames change the scene and draw again before the picture is taken.
    box.set_color({0, 1, 0, 1});
    Draw();
    const std::vector<std::uint8_t> laterFrame = pixels;

    std::vector<std::uint8_t> taken(startFrame.size());
    readback.Take(taken);
    EXPECT_FALSE(readback.pending());
    EXPECT_EQ(taken, startFrame);
    // The two frames must differ, red box against green, or the match above would prove nothing.
    EXPECT_NE(taken, laterFrame);
    EXPECT_FALSE(readback.Ready());
    EXPECT_THROW(readback.Take(taken), std::logic_error);
}

TEST_F(GraphicsTest, AsyncCaptureRefusesABufferSmallerThanThePicture) {
    PixelReadback& readback = graphics->NewReadback();
    graphics->CaptureAsync(world.scene(), *camera, kWidth, kHeight, readback);
    // One byte short at three bytes per pixel, the closest size that must still be refused.
    std::vector<std::uint8_t> small(kWidth * kHeight * 3 - 1);
    EXPECT_THROW(readback.Take(small), std::invalid_argument);
}

} // namespace
} // namespace tavrel::test

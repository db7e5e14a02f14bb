/*
 * Draws small scenes and checks the resulting pixels: depth, blending, culling of back faces,
 * lighting and reading back. Draw renders through the fixture's camera into its pixel buffer,
 * which Centre and At then read, so a value needed after another Draw has to be copied first.
 * Colours are compared exactly where the material is unlit or the background shows, and by range
 * where shading or blending comes in.
 */
#include "platform/assets/Texture.h"
#include "platform/render/Light.h"
#include "support/GraphicsFixture.h"

#include <cstdio>
#include <filesystem>

namespace tavrel::test {
namespace {

constexpr Color kRed{1, 0, 0, 1};
constexpr Rgb kClear{0, 0, 255};

// The limits are wide because shading darkens a lit red, yet the blue background and a green box
// both fail them.
bool Reddish(const Rgb& pixel) {
    return pixel[0] > 100 && pixel[1] < 30 && pixel[2] < 30;
}

TEST_F(GraphicsTest, BoxInFrontOfTheCameraFillsTheCentreAndLeavesTheCornersClear) {
    Add("Box", MeshKind::box, {0, 0, 3}, kRed);
    Draw();
    EXPECT_TRUE(Reddish(Centre())) << Centre()[0] << "," << Centre()[1] << "," << Centre()[2];
    for (auto [x, y] : {std::pair{0, 0}, {kWidth - 1, 0}, {0, kHeight - 1}, {kWidth - 1, kHeight - 1}})
        EXPECT_EQ(At(x, y), kClear) << x << "," << y;
}

TEST_F(GraphicsTest, NearerBoxHidesTheOneBehindIt) {
    // Drawn first, so only the depth test can keep the far box out.
    Add("Near", MeshKind::box, {0, 0, 3}, {0, 1, 0, 1});
    Add("Far", MeshKind::box, {0, 0, 6}, kRed, {3, 3, 1});
    Draw();
    const Rgb centre = Centre();
    EXPECT_GT(centre[1], 100);
    EXPECT_LT(centre[0], 30);
}

TEST_F(GraphicsTest, HalfTransparentQuadBlendsWithWhatIsBehind) {
    Renderer& quad = Add("Glass", MeshKind::quad, {0, 0, 2}, {1, 0, 0, 0.5f});
    // Without lighting the result is blending alone: half of 255 red over half of 255 blue gives
    // about 128 and 127.
    quad.material().unlit = true;
    Draw();
    const Rgb centre = Centre();
    EXPECT_NEAR(centre[0], 128, 3);
    EXPECT_EQ(centre[1], 0);
    EXPECT_NEAR(centre[2], 127, 3);
}

TEST_F(GraphicsTest, QuadShowsItsFrontToACameraLookingAlongPlusZAndNothingFromBehind) {
    Renderer& quad = Add("Sign", MeshKind::quad, {0, 0, 2}, kRed);
    quad.material().unlit = true;
    Draw();
    EXPECT_EQ(Centre(), (Rgb{255, 0, 0}));

    // Moves past the quad and turns round, so the view meets its back, which a one-sided material
    // does not draw.
    camera->transform().set_position({0, 0, 4});
    camera->transform().set_rotation(math::AngleAxis(180, math::kUp));
    Draw();
    EXPECT_EQ(Centre(), kClear);
}

TEST_F(GraphicsTest, FadeSphereAroundTheViewerCoversTheWholeViewOnlyWhenDoubleSided) {
    Add("Box", MeshKind::box, {0, 0, 3}, kRed);
    Renderer& fade = Add("Fade", MeshKind::sphere, {0, 0, 0}, {0, 0, 0, 1}, {0.4f, 0.4f, 0.4f});
    fade.material().unlit = true;
    Draw();
    EXPECT_TRUE(Reddish(Centre())) << "seen from inside, a one-sided sphere is culled";

    // The inner faces are drawn now and, being nearer than the box, hide both it and the blue
    // background, so each byte is 0.
    fade.material().doubleSided = true;
    Draw();
    // The fatal assertion stops at the first wrong byte instead of printing a failure for each
    // one.
    for (std::size_t i = 0; i < pixels.size(); ++i)
        ASSERT_EQ(pixels[i], 0) << "byte " << i;
}

TEST_F(GraphicsTest, LightShadesFacesByTheirAngleToIt) {
    Add("Box", MeshKind::box, {0, 0, 3}, {1, 1, 1, 1});
    GameObject& sun = world.Create("Sun");
    sun.transform().set_rotation(math::LookRotation({0, 0, 1})); // shines at the face the camera sees
    Light& light = sun.AddComponent<Light>();
    // Ambient and direct light add up: 0.2 + 0.8 gives 255 on the face turned to the sun, and 0.2
    // alone gives 51 on the one turned away.
    light.ambient = {0.2f, 0.2f, 0.2f, 1};
    light.intensity = 0.8f;
    Draw();
    // Copied before the next Draw overwrites the pixels.
    const int lit = Centre()[0];
    sun.transform().set_rotation(math::LookRotation({0, 0, -1})); // from behind the box
    Draw();
    EXPECT_NEAR(lit, 255, 2);
    EXPECT_NEAR(Centre()[0], 51, 2);
}

TEST_F(GraphicsTest, OffscreenTargetReadBackMatchesTheScreenshot) {
    Add("Box", MeshKind::box, {0.4f, 0.2f, 3}, kRed);
    Add("Ball", MeshKind::sphere, {-0.6f, -0.3f, 4}, {0.2f, 0.8f, 0.3f, 1});
    GameObject& feedObject = world.Create("Feed");
    // Takes over the main camera's background and the screenshot's size, as the two pictures are
    // compared byte for byte.
    Camera& feed = feedObject.AddComponent<Camera>();
    feed.clearColor = camera->clearColor;
    feed.targetTexture = "stream";
    feed.targetWidth = kWidth;
    feed.targetHeight = kHeight;

    graphics->RenderCameraTargets(world.scene());
    RenderTarget* target = graphics->FindTarget("stream");
    ASSERT_NE(target, nullptr);
    std::vector<std::uint8_t> readBack(kWidth * kHeight * 3);
    target->ReadRgb(readBack);

    // The seed and the fixture's address keep test processes that run side by side from sharing a
    // file.
    const auto file = std::filesystem::temp_directory_path() /
                      ("tavrel-shot-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                       "-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)) + ".png");
    std::string error;
    ASSERT_TRUE(graphics->Screenshot(world.scene(), *camera, kWidth, kHeight, file, error)) << error;
    auto image = Texture::FromFile(file.string());
    // Removed before the size checks, so a failure there leaves no file behind.
    std::filesystem::remove(file);
    ASSERT_EQ(image->width, kWidth);
    ASSERT_EQ(image->height, kHeight);
    // The loaded image has four bytes a pixel and the target three, so pixel 10 starts at byte 40
    // in one and 30 in the other. Alpha is left out.
    int differing = 0;
    for (int i = 0; i < kWidth * kHeight; ++i)
        for (int c = 0; c < 3; ++c)
            differing += image->pixels[static_cast<std::size_t>(i) * 4 + c] !=
                         readBack[static_cast<std::size_t>(i) * 3 + c];
    EXPECT_EQ(differing, 0);
    // Two black pictures would match as well, so the picture must also hold something.
    EXPECT_NE(readBack, std::vector<std::uint8_t>(readBack.size(), 0));
}

TEST_F(GraphicsTest, ReadBackRefusesABufferSmallerThanTheTarget) {
    // Ten bytes, where the picture needs three for each pixel.
    std::vector<std::uint8_t> small(10);
    EXPECT_THROW(graphics->Capture(world.scene(), *camera, kWidth, kHeight, small), std::invalid_argument);
}

} // namespace
} // namespace tavrel::test

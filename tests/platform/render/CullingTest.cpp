// Culling must never drop what a view shows. Flat boxes (thin along the view axis, so their box
// test is tight) sit a sliver inside each edge of the view, and just outside it.
#include "support/GraphicsFixture.h"

#include <cmath>

namespace tavrel::test {
namespace {

constexpr Color kRed{1, 0, 0, 1};

bool Reddish(const Rgb& pixel) {
    return pixel[0] > 100 && pixel[1] < 30 && pixel[2] < 30;
}

struct EdgeCase {
    const char* name;
    Vector3 position;
    Vector3 size;
    bool shows;
};

// The fixture's camera: at the origin looking along +Z, 60 degrees vertically, 64 x 48 pixels.
constexpr float kDepth = 5;
const float kHalfHeight = kDepth * std::tan(glm::radians(30.0f));
const float kHalfWidth = kHalfHeight * 64.0f / 48.0f;
constexpr float kInside = 0.25f; // a few pixels' worth at that depth
constexpr float kOutside = 0.02f;
const Vector3 kFlat{1, 1, 0.01f};

class FrustumEdges : public GraphicsTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(FrustumEdges, ASliverInsideIsDrawnAndABoxJustOutsideIsCulled) {
    const EdgeCase& edge = GetParam();
    Renderer& box = Add("Box", MeshKind::box, edge.position, kRed, edge.size);
    box.material().unlit = true;
    box.material().doubleSided = true; // the near-plane cases see the box from inside
    Draw();
    const FrameStats& stats = graphics->renderer().stats();
    if (edge.shows) {
        EXPECT_EQ(stats.meshes, 1);
        EXPECT_EQ(stats.culled, 0);
        EXPECT_GT(Count(Reddish), 0);
    } else {
        EXPECT_EQ(stats.meshes, 0);
        EXPECT_EQ(stats.culled, 1);
        EXPECT_EQ(Count(Reddish), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Culling, FrustumEdges,
    ::testing::Values(EdgeCase{"RightInside", {kHalfWidth + 0.5f - kInside, 0, kDepth}, kFlat, true},
                      EdgeCase{"RightOutside", {kHalfWidth + 0.5f + kOutside, 0, kDepth}, kFlat, false},
                      EdgeCase{"LeftInside", {-kHalfWidth - 0.5f + kInside, 0, kDepth}, kFlat, true},
                      EdgeCase{"LeftOutside", {-kHalfWidth - 0.5f - kOutside, 0, kDepth}, kFlat, false},
                      EdgeCase{"TopInside", {0, kHalfHeight + 0.5f - kInside, kDepth}, kFlat, true},
                      EdgeCase{"TopOutside", {0, kHalfHeight + 0.5f + kOutside, kDepth}, kFlat, false},
                      EdgeCase{"BottomInside", {0, -kHalfHeight - 0.5f + kInside, kDepth}, kFlat, true},
                      EdgeCase{"BottomOutside", {0, -kHalfHeight - 0.5f - kOutside, kDepth}, kFlat, false},
                      // The camera's far plane is at 100 m, its near plane at 0.05 m.
                      EdgeCase{"FarInside", {0, 0, 100.3f}, {10, 10, 1}, true},
                      EdgeCase{"FarOutside", {0, 0, 100.5f + kOutside}, {10, 10, 1}, false},
                      EdgeCase{"NearInside", {0, 0, -0.4f}, {1, 1, 1}, true},
                      EdgeCase{"NearOutside", {0, 0, -0.5f + 0.05f - kOutside}, {1, 1, 1}, false},
                      EdgeCase{"BehindTheEye", {0, 0, -kDepth}, {1, 1, 1}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GraphicsTest, EachViewOfOneGatherCullsToItsOwnFrustum) {
    // Two eyes side by side in one picture, each half of it, a box seen only by the left one.
    Renderer& box = Add("Box", MeshKind::box, {-2.5f, 0, kDepth}, kRed, kFlat);
    box.material().unlit = true;
    width = kWidth;
    height = kHeight;
    pixels.assign(static_cast<std::size_t>(width * height * 3), 0);
    RenderTarget target;
    target.Resize(width, height);
    target.BindForDrawing();
    FrameRenderer& renderer = graphics->renderer();
    renderer.Gather(world.scene());
    const int half = width / 2;
    for (float eyeX : {-2.0f, 2.0f}) {
        camera->transform().set_position({eyeX, 0, 0});
        RenderView view = RenderView::OfCamera(*camera, half, height);
        view.x = eyeX < 0 ? 0 : half;
        renderer.Submit(view);
        EXPECT_EQ(renderer.stats().meshes, eyeX < 0 ? 1 : 0) << eyeX;
    }
    target.ReadRgb(pixels);
    int left = 0, right = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            (x < half ? left : right) += Reddish(At(x, y)) ? 1 : 0;
    EXPECT_GT(left, 0);
    EXPECT_EQ(right, 0);
    // Each view cleared only its own half.
    EXPECT_EQ(At(half - 1, 0), (Rgb{0, 0, 255}));
    EXPECT_EQ(At(half, 0), (Rgb{0, 0, 255}));
}

} // namespace
} // namespace tavrel::test

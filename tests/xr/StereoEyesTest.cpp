// What each eye was given: the pixels read back from the swapchain images show the scene from two
// eye positions 63 mm apart, each with its own asymmetric field of view.
#include "XrRun.h"
#include "platform/assets/Texture.h"

#include <gmock/gmock.h>

#include <cmath>

namespace tavrel {
namespace {

// A dark room with one small bright box 0.3 m straight ahead of the standing user's eyes.
constexpr const char* kScene = R"({"format": "tavrel-scene/1", "name": "Stereo", "objects": [
  {"name": "Rig", "children": [
    {"name": "CenterEyeAnchor", "tag": "MainCamera",
     "components": [{"type": "Camera", "fields": {"clearColor": [0, 0, 0, 1]}}]}]},
  {"name": "Box", "transform": {"position": [0, 1.6, 0.3]},
   "components": [{"type": "Renderer", "fields": {"mesh": "box", "size": [0.02, 0.02, 0.02],
                                                  "color": [1, 1, 1, 1]}}]}]})";

constexpr const char* kScenario = R"({"format": "tavrel-scenario/1", "duration": 0.5, "steps": [
  {"at": 0.4, "screenshot": "left.png", "eye": "left"},
  {"at": 0.4, "screenshot": "right.png", "eye": "right"}]})";

// Mean column of the bright pixels, in pixel units from the left edge.
double BrightColumn(const Texture& image) {
    double sum = 0;
    int count = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (image.GetPixel(x, y).x > 0.5f) {
                sum += x + 0.5;
                ++count;
            }
    return count ? sum / count : -1;
}

using StereoEyes = test::XrRun;

TEST_F(StereoEyes, EachEyeSeesTheSceneFromItsOwnPosition) {
    const auto scene = Write("stereo.json", kScene);
    const auto scenario = Write("shots.json", kScenario);
    // Symmetric eyes, so the expected columns are plain geometry.
    const auto outcome = Run(R"({"period": 0.05, "pace": "none", "eye": [128, 96], "ipd": 0.063,
                                 "fov": [-45, 45, 36.87, -36.87], "head": [[0, 0, 1.6, 0, 0, 0]]})",
                             "run " + scene.string() + " --xr --scenario " + scenario.string() +
                                 " --screenshots " + folder.string());
    ASSERT_EQ(outcome.exitCode, 0) << outcome.output;
    const auto left = Texture::FromFile((folder / "left.png").string());
    const auto right = Texture::FromFile((folder / "right.png").string());
    ASSERT_EQ(left->width, 128);
    ASSERT_EQ(left->height, 96);
    // An eye 31.5 mm to the left sees the box 31.5 mm right of its axis at 0.3 m: tan 45° fills half
    // the width, so the box sits 0.105 of a half width right of the centre; the right eye mirrors it.
    const double offset = 64.0 * 0.0315 / 0.3;
    EXPECT_NEAR(BrightColumn(*left), 64.0 + offset, 1.0);
    EXPECT_NEAR(BrightColumn(*right), 64.0 - offset, 1.0);
    EXPECT_EQ(Report()["errors"], nlohmann::json::array());
}

TEST_F(StereoEyes, AnEyeStepOutsideAHeadsetRunFailsAndBadEyesAreRefusedAtLoad) {
    const auto scenario = Write("eye.json", R"({"format": "tavrel-scenario/1", "steps": [
        {"at": 0.1, "screenshot": "left.png", "eye": "left"}]})");
    auto outcome = test::Shell(TAVREL_BINARY_DIR "/tavrel-vr run scenes/sample.json --scenario " +
                               scenario.string() + " --screenshots " + folder.string());
    EXPECT_EQ(outcome.exitCode, 1) << outcome.output;
    EXPECT_THAT(outcome.output, ::testing::HasSubstr("an eye's picture needs a headset run (--xr)"));

    const auto bad = Write("bad.json", R"({"format": "tavrel-scenario/1", "steps": [
        {"at": 0.1, "screenshot": "a.png", "eye": "middle"},
        {"at": 0.1, "screenshot": "b.png", "eye": "left", "size": [64, 48]}]})");
    outcome = test::Shell(TAVREL_BINARY_DIR "/tavrel-vr validate " + bad.string());
    EXPECT_EQ(outcome.exitCode, 1) << outcome.output;
    EXPECT_THAT(outcome.output, ::testing::HasSubstr("/steps/0/eye: expected \"left\" or \"right\""));
    EXPECT_THAT(outcome.output, ::testing::HasSubstr("/steps/1/size: an eye's picture is its own view"));
}

} // namespace
} // namespace tavrel

// What lint-ui reports of the labels in front of the camera, on small panels built in code.
#include "app/UiLint.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/TextLabel.h"
#include "platform/canvas/UIRect.h"
#include "platform/canvas/UiInspection.h"
#include "support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace tavrel::test {
namespace {

using ::testing::HasSubstr;

// A 30 x 20 cm panel half a metre in front of the eyes, its readable (−Z) side toward them.
struct Panel {
    // The world owns the objects, and the two pointers reach into it, so they are valid only as
    // long as this Panel.
    TestWorld world;
    Camera* camera = nullptr;
    GameObject* panel = nullptr;

    Panel() {
        GameObject& eyes = world.Create("Eyes");
        eyes.set_tag("MainCamera");
        camera = &eyes.AddComponent<Camera>();
        // At half a metre a 90 degree view spans 2 x 0.5 x tan 45° = 1 m, so the 0.3 m wide
        // background lies well inside the picture.
        camera->fieldOfView = 90;
        panel = &world.Create("Panel");
        panel->transform().set_position({0, 0, 0.5f});
        GameObject& background = world.Create("Background", panel);
        background.AddComponent<UIRect>().size = {0.3f, 0.2f};
        background.AddComponent<Image>();
    }
    // The default position puts the label 1 mm in front of the background, on the side of the
    // eyes. The label is returned by reference so that a test can change it before it asks for
    // Problems.
    TextLabel& Label(const std::string& name, const std::string& text, Vector3 at = {0, 0, -0.001f}) {
        GameObject& object = world.Create(name, panel);
        object.transform().set_localPosition(at);
        TextLabel& label = object.AddComponent<TextLabel>();
        label.text = text;
        label.fontSize = 12;
        return label;
    }
    // Lints the scene afresh on each call and gives one line per problem, so an empty string means
    // that nothing was reported.
    std::string Problems() {
        std::string all;
        for (const UiProblem& problem : LintUi(world.scene(), *camera, 2560, 1440))
            all += problem.ToString() + "\n";
        return all;
    }
};

TEST(UiLint, AReadableLabelInItsPanelIsNotReported) {
    Panel panel;
    panel.Label("Title", "Corvia X");
    UIRect& rect =
        panel.Label("Body", "A long text that wraps in its rect, ends and fits.", {0, -0.05f, -0.001f})
            .gameObject()
            .AddComponent<UIRect>();
    // 20 x 6 cm, smaller than the 30 x 20 cm background, so the text has to wrap in the label's
    // own rect and not in the panel's.
    rect.size = {0.2f, 0.06f};
    EXPECT_EQ(panel.Problems(), "");
}

TEST(UiLint, ReportsWhatAUserCouldNotRead) {
    struct Case {
        const char* name;
        std::function<void(Panel&)> build;
        const char* reported;
    };
    // Each case brings in one defect and names the text that its report must contain; other
    // problems reported beside it don't fail the case.
    const Case cases[] = {
        {"mirrored",
         [](Panel& p) {
             // Half a turn about the vertical axis points the readable −Z side away from the eyes.
             p.Label("Label", "Height").transform().set_localEulerAngles({0, 180, 0});
         },
         "/Panel/Label: its readable side is turned away from the camera"},
        {"past its panel",
         [](Panel& p) { p.Label("Label", "Reverse Trendelenburg position of the bed").fontSize = 20; },
         "/Panel/Label: text runs"},
        {"overlapping",
         [](Panel& p) {
             // The two labels stand 0.015 − (−0.02) = 0.035 m apart, which is less than their
             // texts need.
             p.Label("Left", "Trendelenburg", {-0.02f, 0, -0.001f});
             p.Label("Right", "Tilt left", {0.015f, 0, -0.001f});
         },
         "/Panel/Left: overlaps /Panel/Right"},
        {"a character the font lacks", [](Panel& p) { p.Label("Label", "Bed \xF4\x8F\xBF\xBD"); },
         "U+10FFFD is missing from the font"},
        {"too small", [](Panel& p) { p.Label("Label", "Fine print").fontSize = 1.5f; },
         "/Panel/Label: capitals are"},
    };
    for (const Case& c : cases) {
        // A new panel for each case, so no label of an earlier case can add to the report.
        Panel panel;
        c.build(panel);
        EXPECT_THAT(panel.Problems(), HasSubstr(c.reported)) << c.name;
    }
}

TEST(UiLint, ALabelBehindAnotherPanelOrOutOfViewIsNotJudged) {
    Panel panel;
    // The same text at the same size is reported as running past its panel in the test above, so
    // an empty result here means that the label was not judged.
    panel.Label("Label", "Reverse Trendelenburg position of the bed").fontSize = 20;
    // A closer opaque screen hides it.
    GameObject& screen = panel.world.Create("Screen");
    // At 0.3 m the screen stands between the eyes and the panel at 0.5 m. Seen from the eyes, its
    // 0.5 m cover 0.5 x 0.5 / 0.3 = 0.83 m at the panel's distance, more than the whole panel.
    screen.transform().set_position({0, 0, 0.3f});
    screen.AddComponent<UIRect>().size = {0.5f, 0.5f};
    screen.AddComponent<Image>();
    EXPECT_EQ(panel.Problems(), "");
    // So does looking away.
    panel.world.scene().Destroy(screen);
    panel.world.Frames(1);
    // With the screen gone, only the camera's half turn can keep the label out of the report.
    panel.camera->transform().set_eulerAngles({0, 180, 0});
    EXPECT_EQ(panel.Problems(), "");
}

TEST(UiLint, ALabelWithoutARectThatOverflowsItsPanelIsFoundAtLoad) {
    Panel panel;
    panel.Label("Short", "Flat");
    panel.Label("Long", "Reverse Trendelenburg position of the bed").fontSize = 20;
    // This check gets the scene's root objects and no camera, so it judges a label by its panel
    // alone, wherever the user looks.
    const auto lines = FindOverflowingLabels(panel.world.scene().roots());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0], HasSubstr("Panel/Long: its text runs"));
    // The rect that the text overruns belongs to Background, which is a sibling of the label and
    // not its parent.
    EXPECT_THAT(lines[0], HasSubstr("past Panel/Background"));
}

} // namespace
} // namespace tavrel::test

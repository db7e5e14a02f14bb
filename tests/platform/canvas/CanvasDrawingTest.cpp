/*
 * Draws panels, labels, images and rounded boxes and judges the picture by its pixels. The helpers
 * build a panel in the world and put sized rects on it; a test calls Draw and then counts or
 * samples pixels against the blue clear colour. The checks use counts, thresholds and a few sample
 * points instead of whole reference images. After a change to an object, Draw must be called again
 * before the pixels show it.
 */
#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RoundedBoxVisual.h"
#include "platform/canvas/TextLabel.h"
#include "platform/canvas/UIRect.h"
#include "support/GraphicsFixture.h"

namespace tavrel::test {
namespace {

constexpr Rgb kClear{0, 0, 255};

class CanvasDrawing : public GraphicsTest {
protected:
    // A panel half a metre ahead, facing the camera with its -Z side.
    GameObject& Panel() {
        GameObject& panel = world.Create("Panel");
        panel.transform().set_position({0, 0, 0.5f});
        panel.AddComponent<Canvas>();
        return panel;
    }
    TextLabel& Label(GameObject& parent, const std::string& text) {
        GameObject& object = world.Create("Label", &parent);
        // Canvas units are a thousand to the metre, so this is 0.5 x 0.2 m.
        object.AddComponent<UIRect>().size = {500, 200};
        auto& label = object.AddComponent<TextLabel>();
        label.text = text;
        label.fontSize = 60;
        return label;
    }
    Image& Fill(GameObject& parent, Color color) {
        GameObject& object = world.Create("Fill", &parent);
        object.AddComponent<UIRect>().size = {600, 400};
        auto& image = object.AddComponent<Image>();
        image.color = color;
        return image;
    }
    int Inked() const {
        return Count([](const Rgb& p) { return p != kClear; });
    }
};

TEST_F(CanvasDrawing, LongerTextInksMoreOfTheLabel) {
    TextLabel& label = Label(Panel(), "HI");
    Draw(256, 128);
    // Kept before the text changes, because the next Draw replaces the picture.
    const int shortText = Inked();
    label.text = "HELLO WORLD";
    Draw(256, 128);
    EXPECT_GT(shortText, 20);
    EXPECT_GT(Inked(), 2 * shortText);
    // The glyphs stay inside the label's rectangle (0.5 x 0.2 m at 0.5 m: the middle of the view).
    EXPECT_EQ(At(2, 2), kClear);
    EXPECT_EQ(At(2, 64), kClear);
}

TEST_F(CanvasDrawing, ColourTagsPaintTheirRunAndLeaveTheRestInTheLabelColour) {
    Label(Panel(), "WW<color=#00ff00>WW</color>").fontSize = 100;
    Draw(256, 128);
    // White also has green above 200, so it is the low red that marks the green run.
    const int green = Count([](const Rgb& p) { return p[0] < 40 && p[1] > 200 && p[2] < 40; });
    const int white = Count([](const Rgb& p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; });
    EXPECT_GT(green, 20);
    EXPECT_GT(white, 20);
    // The coloured run is the right half of the line.
    int greenLeft = 0;
    // Stops 4 pixels short of the middle, which leaves a margin for glyph edges at the seam.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width / 2 - 4; ++x)
            greenLeft += At(x, y)[1] > 200 && At(x, y)[0] < 40 ? 1 : 0;
    EXPECT_EQ(greenLeft, 0);
}

TEST_F(CanvasDrawing, CanvasGroupAlphaFadesTheWholeSubtree) {
    GameObject& panel = Panel();
    auto& group = panel.AddComponent<CanvasGroup>();
    Fill(panel, {1, 0, 0, 1});
    // The group sits on the panel and the image on its child, so the alpha has to pass down the
    // tree.
    group.alpha = 0;
    Draw();
    EXPECT_EQ(Inked(), 0);
    group.alpha = 0.5f;
    Draw();
    // Half red over the blue background: 255 * 0.5 = 127.5 in both channels, with 3 allowed for
    // rounding.
    EXPECT_NEAR(Centre()[0], 128, 3);
    EXPECT_NEAR(Centre()[2], 127, 3);
}

TEST_F(CanvasDrawing, PanelReadsLeftToRightFromItsFrontAndShowsMirroredFromBehind) {
    GameObject& panel = Panel();
    auto picture = Texture::Filled("halves", 2, 1, {1, 0, 0, 1});
    // Four bytes per pixel, so the second pixel starts at index 4; its red goes to 0 and its green
    // to 255.
    picture->pixels[4] = 0; // right pixel green
    picture->pixels[5] = 255;
    // White, so that the sprite's own colours come through unchanged.
    Image& image = Fill(panel, {1, 1, 1, 1});
    image.sprite = SpriteRef("halves.png", Sprite::FromTexture(picture));
    Draw();
    const auto red = [](const Rgb& p) { return p[0] > 200 && p[1] < 40; };
    const auto green = [](const Rgb& p) { return p[1] > 200 && p[0] < 40; };
    EXPECT_TRUE(red(At(width / 4, height / 2)));
    EXPECT_TRUE(green(At(3 * width / 4, height / 2)));

    // The camera moves to the far side, again 0.5 m from the panel, and turns round to face it.
    // The left of the view then shows the panel's right half.
    camera->transform().set_position({0, 0, 1});
    camera->transform().set_rotation(math::AngleAxis(180, math::kUp));
    Draw();
    EXPECT_TRUE(green(At(width / 4, height / 2)));
    EXPECT_TRUE(red(At(3 * width / 4, height / 2)));
}

TEST_F(CanvasDrawing, RoundedBoxCutsItsCorners) {
    GameObject& box = world.Create("Box");
    box.transform().set_position({0, 0, 0.5f});
    auto& visual = box.AddComponent<RoundedBoxVisual>();
    visual.size = {0.4f, 0.4f}; // fills most of the 0.58 m the view shows at that distance
    visual.color = {1, 0, 0, 1};
    visual.SetRadii(0.5f, 0.5f, 0, 0); // round top, square bottom
    // 0.4 m of the 0.58 m in view is about 44 of the 64 pixels, which puts the box between 10 and
    // 54.
    Draw(64, 64);
    const auto red = [](const Rgb& p) { return p[0] > 200 && p[2] < 40; };
    EXPECT_TRUE(red(Centre()));
    // Box corners at about 10 and 54 px: the top ones are cut away, the bottom ones kept.
    EXPECT_EQ(At(11, 11), kClear);
    EXPECT_EQ(At(52, 11), kClear);
    EXPECT_TRUE(red(At(11, 52)));
    EXPECT_TRUE(red(At(52, 52)));
}

} // namespace
} // namespace tavrel::test

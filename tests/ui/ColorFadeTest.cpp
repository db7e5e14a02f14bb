// A colour fade belongs to its graphic: cancelling it stops that graphic's fade and nothing else
// its object runs.
#include "ui/ColorFade.h"

#include "platform/canvas/Image.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace tavrel {
namespace {

TEST(ColorFade, CancellingAGraphicsFadesLeavesItsObjectsOtherTweensRunning) {
    test::TestWorld world;
    GameObject& button = world.Create("Button");
    Image& image = button.AddComponent<Image>();
    image.color = Color(0, 0, 0, 1);
    float other = 0;
    Tween::Value(button, 0, 1, 1.0f, [&other](float value) { other = value; });
    FadeColor(Ref<Image>(image), Color(1, 1, 1, 1), 1.0f);
    world.Frames(3);
    const float faded = image.color.x;
    ASSERT_GT(faded, 0.0f) << "the fade runs";

    CancelColorFades(Ref<Image>(image));
    const float before = other;
    world.Frames(3);
    EXPECT_EQ(image.color.x, faded) << "the fade stopped";
    EXPECT_GT(other, before) << "the object's other tween goes on";
}

} // namespace
} // namespace tavrel

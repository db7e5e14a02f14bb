/*
 * Checks UI behaviour that needs no drawing: removing rich text tags, combining group settings
 * along the chain of parents, and calling component methods by name through the registry. The
 * group and registry tests build their scene in a Runtime and hold plain references into it, so
 * the runtime has to live as long as they are used.
 */
#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RichText.h"
#include "platform/canvas/SpriteRenderer.h"
#include "platform/canvas/TextLabel.h"
#include "platform/canvas/UIRect.h"
#include "platform/core/Runtime.h"
#include "platform/reflect/Reflect.h"

#include <gtest/gtest.h>

namespace tavrel {
namespace {

TEST(RichTextTest, StripsKnownTagsAndKeepsEverythingElse) {
    struct Case {
        const char* marked;
        const char* plain;
    };
    // A tag is removed only when it is known and well formed, whatever its case. A size tag
    // without a value stays, yet its closing tag goes. An opening bracket that completes no tag is
    // ordinary text and does not hide a real tag after it, and a sprite tag leaves the spaces on
    // both its sides.
    const Case cases[] = {
        {"plain", "plain"},
        {"<b>Výška</b> postele", "Výška postele"},
        {"<color=#ff0000>red</color> <size=120%>big</size> <alpha=#80>half", "red big half"},
        {"<COLOR=\"red\">upper</Color>", "upper"},
        {"<#00ff00>green</color>", "green"},
        {"one<br>two<br/>three", "one\ntwo\nthree"},
        {"<i><u>nested</u></i>", "nested"},
        {"icon <sprite=3> here", "icon  here"},
        {"a < b and c > d", "a < b and c > d"},
        {"<unknown>tag</unknown>", "<unknown>tag</unknown>"},
        {"<size>no value</size>", "<size>no value"},
        {"<noparse><b>shown</b></noparse>", "<b>shown</b>"},
        {"x <b <i>y</i>", "x <b y"},
        {"unclosed <b", "unclosed <b"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StripRichText(c.marked), c.plain) << c.marked;
}

TEST(CanvasGroupTest, AlphasMultiplyUpToAGroupThatIgnoresItsParents) {
    Runtime runtime(60);
    runtime.SetScene(std::make_unique<Scene>());
    Scene& scene = runtime.scene();
    GameObject& panel = scene.CreateGameObject("Panel");
    GameObject& row = scene.CreateGameObject("Row", &panel);
    GameObject& cell = scene.CreateGameObject("Cell", &row);
    panel.AddComponent<CanvasGroup>().alpha = 0.5f;
    auto& rowGroup = row.AddComponent<CanvasGroup>();
    rowGroup.alpha = 0.5f;
    // The cell has no group of its own, so it takes those above it: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(cell), 0.25f);
    EXPECT_TRUE(CanvasGroup::EffectiveInteractable(cell));
    // The row's own 0.5 still counts; only the panel above it drops out.
    rowGroup.ignoreParentGroups = true;
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(cell), 0.5f);
    // A disabled group is passed over together with its ignore flag, so the panel counts again.
    // The alpha is 0.5 as before, now from the panel, and it is the interactable check that tells
    // the two cases apart.
    rowGroup.set_enabled(false);
    panel.GetComponent<CanvasGroup>()->interactable = false;
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(cell), 0.5f);
    EXPECT_FALSE(CanvasGroup::EffectiveInteractable(cell));
}

TEST(UiRegistryTest, OperationsBoundByNameChangeTheComponent) {
    Runtime runtime(60);
    runtime.SetScene(std::make_unique<Scene>());
    GameObject& object = runtime.scene().CreateGameObject("Button");
    auto& label = object.AddComponent<TextLabel>();
    auto& image = object.AddComponent<Image>();
    const Registry& registry = Registry::Instance();
    // The number given to FindMethod matches the length of the argument array, which holds one
    // entry for each parameter.
    registry.Find("TextLabel")->FindMethod("SetText", 1)->Call(label, Json::array({"<b>Výška</b>"}));
    EXPECT_EQ(label.PlainText(), "Výška");
    EXPECT_EQ(registry.Find("TextLabel")->FindProperty("PlainText")->get(label), Json("Výška"));
    registry.Find("Image")
        ->FindMethod("set_sprite", 1)
        ->Call(image, Json::parse(R"([{"color": [0, 1, 0, 1]}])"));
    // The sprite was made from the JSON object by the call above; asserted because the next line
    // dereferences it.
    ASSERT_TRUE(image.sprite);
    EXPECT_EQ(image.sprite->color, Color(0, 1, 0, 1));
}

} // namespace
} // namespace tavrel

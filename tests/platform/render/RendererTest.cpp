/*
 * Checks that renderers keep their materials apart, that reflected fields write through to them,
 * and which renderers and cameras count as usable. Each test gets a Runtime with a new Scene from
 * SetUp, and Add puts one component of the wanted type on a new object there. State is then
 * changed step by step, so later expectations in a test depend on the earlier changes.
 */
#include "platform/render/Renderer.h"
#include "platform/core/Runtime.h"
#include "platform/reflect/Reflect.h"
#include "platform/render/Camera.h"

#include <gtest/gtest.h>

namespace tavrel {
namespace {

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override { runtime.SetScene(std::make_unique<Scene>()); }
    template <class T> T& Add(const char* name, const char* tag = "Untagged") {
        GameObject& object = runtime.scene().CreateGameObject(name);
        object.set_tag(tag);
        return object.AddComponent<T>();
    }
    Runtime runtime{60};
};

TEST_F(RenderTest, EveryRendererChangesOnlyItsOwnMaterial) {
    auto& a = Add<Renderer>("A");
    auto& b = Add<Renderer>("B");
    // Only alpha changes, through the reference that material() returns; b keeps its default of 1,
    // so the two can't be backed by one object.
    Color faded = a.material().color;
    faded.w = 0.25f;
    a.material().color = faded;
    EXPECT_FLOAT_EQ(a.color().w, 0.25f);
    EXPECT_FLOAT_EQ(b.color().w, 1.0f);

    // A shared material shows changes made to it until a renderer asks for its own copy.
    auto shared = std::make_shared<Material>();
    a.set_sharedMaterial(shared);
    b.set_sharedMaterial(shared);
    shared->color = {1, 0, 0, 1};
    EXPECT_EQ(a.color(), Color(1, 0, 0, 1));
    // set_color gives b its own material first; had it written to the shared one, a would turn
    // blue as well.
    b.set_color({0, 0, 1, 0.5f});
    EXPECT_EQ(b.color(), Color(0, 0, 1, 0.5f));
    EXPECT_EQ(a.color(), Color(1, 0, 0, 1));
    EXPECT_EQ(shared->color, Color(1, 0, 0, 1));
    EXPECT_NE(b.sharedMaterial(), shared);
}

TEST_F(RenderTest, SceneFieldsReachTheMaterialInstance) {
    auto& renderer = Add<Renderer>("Fade");
    const TypeInfo* type = Registry::Instance().Find("Renderer");
    ASSERT_NE(type, nullptr);
    const FieldInfo* color = type->FindField("color");
    ASSERT_NE(color, nullptr);
    // The write goes through the reflected address, not set_color, and must still land in the
    // material that material() returns.
    const Color written{0, 0, 0, 0.5f};
    *static_cast<Color*>(color->Address(static_cast<Component*>(&renderer))) = written;
    EXPECT_EQ(renderer.material().color, written);
    for (const char* field : {"mesh", "size", "texture"})
        EXPECT_NE(type->FindField(field), nullptr) << field;
    EXPECT_NE(type->FindMethod("set_color", 1), nullptr);
    EXPECT_EQ(renderer.mesh, MeshKind::box);
    EXPECT_EQ(renderer.size, Vector3(1, 1, 1));
    // An enum is written by name, not by number.
    EXPECT_EQ(ValueOf<MeshKind>().Write(&renderer.mesh), Json("box"));
}

TEST_F(RenderTest, VisibleOnlyWhenEnabledOnAnActiveObject) {
    auto& renderer = Add<Renderer>("Box");
    EXPECT_TRUE(renderer.isVisible());
    renderer.set_enabled(false);
    EXPECT_FALSE(renderer.isVisible());
    renderer.set_enabled(true);
    renderer.gameObject().SetActive(false);
    EXPECT_FALSE(renderer.isVisible());
}

TEST_F(RenderTest, MainCameraPrefersTheTaggedEnabledOne) {
    EXPECT_EQ(Camera::main(), nullptr);
    auto& first = Add<Camera>("Side");
    EXPECT_EQ(Camera::main(), &first);
    auto& eye = Add<Camera>("CenterEyeAnchor", "MainCamera");
    EXPECT_EQ(Camera::main(), &eye);
    // Disabling the tagged camera makes the untagged one main again; an inactive object rules its
    // camera out in the same way, which leaves null.
    eye.set_enabled(false);
    EXPECT_EQ(Camera::main(), &first);
    first.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_FLOAT_EQ(eye.fieldOfView, 60.0f);
    EXPECT_FLOAT_EQ(eye.near, 0.05f);
    EXPECT_FLOAT_EQ(eye.far, 100.0f);
    EXPECT_FALSE(eye.rendersOffscreen());
}

} // namespace
} // namespace tavrel

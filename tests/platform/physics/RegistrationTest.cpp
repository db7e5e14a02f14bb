#include "platform/physics/BoxCollider.h"
#include "platform/reflect/Registry.h"

#include <gtest/gtest.h>

namespace tavrel {
namespace {

// Scene files name these types and fields; a renamed member would silently stop loading.
TEST(PhysicsRegistration, SceneFacingNamesAndFields) {
    const struct {
        const char* type;
        std::vector<const char*> fields;
        bool creatable;
    } cases[] = {
        {"Collider", {"center", "isTrigger"}, false},
        {"BoxCollider", {"center", "isTrigger", "size"}, true},
        {"SphereCollider", {"center", "isTrigger", "radius"}, true},
        {"CapsuleCollider", {"center", "isTrigger", "radius", "height"}, true},
        {"Rigidbody", {"mass", "isKinematic", "useGravity"}, true},
        {"CharacterController", {"radius", "height", "slopeLimit"}, true},
    };
    const TypeInfo* collider = Registry::Instance().Find("Collider");
    ASSERT_NE(collider, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        const TypeInfo* type = Registry::Instance().Find(c.type);
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(static_cast<bool>(type->create), c.creatable);
        for (const char* field : c.fields)
            EXPECT_NE(type->FindField(field), nullptr) << field;
    }
    EXPECT_TRUE(Registry::Instance().Find("SphereCollider")->DerivesFrom(*collider));
    EXPECT_TRUE(Registry::Instance().Find("CharacterController")->DerivesFrom(*collider));
    EXPECT_NE(Registry::Instance().Find("CharacterController")->FindMethod("Move", 1), nullptr);
}

TEST(PhysicsRegistration, CreatedCollidersListenToNoPhase) {
    // Colliders must not join the per-frame lists, or hundreds of volumes would cost every frame.
    auto box = Registry::Instance().Find("BoxCollider")->create();
    EXPECT_EQ(box->hooks(), 0u);
}

} // namespace
} // namespace tavrel

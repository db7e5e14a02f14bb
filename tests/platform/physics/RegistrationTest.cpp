#include "platform/physics/BoxCollider.h"
#include "platform/reflect/Registry.h"

#include <gtest/gtest.h>

namespace tavrel {
namespace {

TEST(PhysicsRegistration, CreatedCollidersListenToNoPhase) {
    // Colliders must not join the per-frame lists, or hundreds of volumes would cost every frame.
    auto box = Registry::Instance().Find("BoxCollider")->create();
    EXPECT_EQ(box->hooks(), 0u);
}

} // namespace
} // namespace tavrel

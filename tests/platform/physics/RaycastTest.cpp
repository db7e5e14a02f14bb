/*
 * Casts rays through three colliders in a row along +Z and checks which are hit, in what order and
 * at what distance. The parameterized cases vary the layer mask, the trigger option and the length
 * over one fixed ray. The other tests move or disable the colliders first, or pass rays that
 * cannot hit.
 */
#include "PhysicsFixture.h"

#include "platform/physics/Physics.h"

namespace tavrel::physics_test {
namespace {

class Raycasts : public PhysicsScene {
protected:
    // Seen from the origin along +Z, the front surfaces are at 1.5 - 0.5 = 1 for Zone, 3 - 0.5 =
    // 2.5 for Near and 6 - 0.5 = 5.5 for Far.
    Raycasts() {
        near = &Box("Near", {0, 0, 3}, {1, 1, 1});
        near->gameObject().set_layer(8);
        far = &Box("Far", {0, 0, 6}, {2, 2, 1});
        zone = &Sphere("Zone", {0, 0, 1.5f}, 0.5f, true);
    }
    BoxCollider* near = nullptr;
    BoxCollider* far = nullptr;
    SphereCollider* zone = nullptr;
};

struct RayCase {
    const char* name;
    int layerMask;
    bool hitTriggers;
    float maxDistance;
    const char* expected; // nullptr: no hit
    float distance;
};

class RaycastCases : public Raycasts, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RaycastCases, NearestAcceptedHit) {
    const RayCase& c = GetParam();
    RaycastHit hit;
    // The direction has length 2 on purpose: distances must still come back in world units, not in
    // multiples of the direction.
    const bool found =
        Physics::Raycast(*scene, {0, 0, 0}, {0, 0, 2}, c.maxDistance, hit, c.layerMask, c.hitTriggers);
    if (!c.expected) {
        EXPECT_FALSE(found);
        return;
    }
    ASSERT_TRUE(found);
    EXPECT_EQ(hit.collider->gameObject().name(), c.expected);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    // The ray starts at the origin and runs along Z, so the hit's z equals its distance.
    EXPECT_NEAR(hit.point.z, c.distance, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
}

// TooShort ends at 2.4, just before Near's face at 2.5, and the Zone it passes through is a
// skipped trigger.
INSTANTIATE_TEST_SUITE_P(
    Filters, RaycastCases,
    ::testing::Values(RayCase{"TriggersWhenAsked", kAllLayers, true, 100, "Zone", 1.0f},
                      RayCase{"SkippingTriggers", kAllLayers, false, 100, "Near", 2.5f},
                      RayCase{"LayerMaskExcludesNear", ~Physics::LayerMask({8}), false, 100, "Far", 5.5f},
                      RayCase{"OnlyLayerEight", Physics::LayerMask({8}), true, 100, "Near", 2.5f},
                      RayCase{"TooShort", kAllLayers, false, 2.4f, nullptr, 0},
                      RayCase{"NothingOnTheLayer", Physics::LayerMask({3}), true, 100, nullptr, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Raycasts, SideNormalAndObjectsMovedSinceTheLastStep) {
    // Lets physics see the old positions; the moves below get no step, so the queries themselves
    // have to pick them up.
    Step();
    far->transform().set_position({0, 0, 20});
    near->transform().set_position({3, 0, 0});
    RaycastHit hit;
    ASSERT_TRUE(world().Raycast({0, 0, 0}, {1, 0, 0}, 10, hit));
    EXPECT_EQ(hit.collider, near);
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);
    // Near has left this line and Zone is still on it, so a hit on Far also shows that triggers
    // are skipped by default.
    ASSERT_TRUE(world().Raycast({0, 0, 0}, {0, 0, 1}, 100, hit));
    EXPECT_EQ(hit.collider, far);
    EXPECT_NEAR(hit.distance, 19.5f, 1e-3f);
}

TEST_F(Raycasts, AllHitsNearestFirst) {
    std::vector<RaycastHit> hits;
    ASSERT_EQ(Physics::RaycastAll(*scene, {0, 0, 0}, {0, 0, 1}, 100, hits, kAllLayers, true), 3u);
    EXPECT_EQ(hits[0].collider, zone);
    EXPECT_EQ(hits[1].collider, near);
    EXPECT_EQ(hits[2].collider, far);
    EXPECT_NEAR(hits[2].distance, 5.5f, 1e-3f);
}

TEST_F(Raycasts, DisabledAndDegenerateRaysHitNothing) {
    RaycastHit hit;
    // Takes two colliders away by different routes, a disabled component and an inactive object,
    // which leaves Far as the first hit.
    zone->set_enabled(false);
    near->gameObject().SetActive(false);
    ASSERT_TRUE(world().Raycast({0, 0, 0}, {0, 0, 1}, 100, hit));
    EXPECT_EQ(hit.collider, far);
    // A zero direction cannot be normalized, and like a zero length it counts as no hit.
    EXPECT_FALSE(world().Raycast({0, 0, 0}, {0, 0, 0}, 100, hit));
    EXPECT_FALSE(world().Raycast({0, 0, 0}, {0, 0, 1}, 0, hit));
}

} // namespace
} // namespace tavrel::physics_test

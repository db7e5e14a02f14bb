/*
 * Checks rotation conventions, reparenting and look-at through the public transform calls.
 * Rotations are compared by the angle between quaternions and positions by component within a
 * tolerance, because the results are rounded floats. The hierarchy tests build small parent and
 * child pairs in a TestWorld and read world-space values back.
 */
#include "platform/core/Transform.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

using namespace tavrel;
using namespace tavrel::test;

namespace {
void ExpectVec(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}
} // namespace

TEST(Transform, EulerConventionsAndReadBack) {
    // +90 about Y turns forward into right.
    ExpectVec(math::FromEuler({0, 90, 0}) * math::kForward, {1, 0, 0});
    // Z applies first, then X, then Y.
    const Quaternion composed = math::AngleAxis(30, math::kUp) * math::AngleAxis(20, math::kRight) *
                                math::AngleAxis(10, math::kForward);
    EXPECT_LT(math::Angle(math::FromEuler({20, 30, 10}), composed), 1e-3f);
    struct Case {
        Vector3 euler;
    };
    for (Vector3 euler :
         {Vector3{20, 30, 10}, Vector3{350, 270, 5}, Vector3{0, 359, 0}, Vector3{80, 10, 200}}) {
        const Vector3 back = math::ToEuler(math::FromEuler(euler));
        // Compares rotations, not the triples: {x, y, z} and {180 - x, y + 180, z + 180} turn an
        // object the same way, so the angles read back may differ from those put in.
        EXPECT_LT(math::Angle(math::FromEuler(back), math::FromEuler(euler)), 1e-2f);
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
    }
    // Angles are read back in the range 0 up to 360, so -25 returns as 335.
    ExpectVec(math::ToEuler(math::FromEuler({0, -25, 0})), {0, 335, 0}, 1e-3f);
}

TEST(Transform, ReparentingKeepsTheWorldPose) {
    TestWorld world;
    GameObject& parent = world.Create("Parent");
    parent.transform().set_localPosition({1, 2, 3});
    parent.transform().set_localEulerAngles({0, 90, 0});
    parent.transform().set_localScale({2, 2, 2});
    GameObject& child = world.Create("Child");
    child.transform().set_position({4, 0, 0});
    child.transform().set_eulerAngles({0, 45, 0});
    child.transform().SetParent(&parent.transform());
    ExpectVec(child.transform().position(), {4, 0, 0});
    EXPECT_LT(math::Angle(child.transform().rotation(), math::FromEuler({0, 45, 0})), 1e-3f);
    // The child keeps world scale 1 under a parent scaled by 2, so its local scale has to become
    // 0.5.
    ExpectVec(child.transform().lossyScale(), {1, 1, 1});
    EXPECT_EQ(child.path(), "Parent/Child");
    // Moving the parent carries the child.
    parent.transform().set_position({0, 0, 0});
    // The parent moved by (-1, -2, -3), which takes the child from (4, 0, 0) to (3, -2, -3).
    ExpectVec(child.transform().position(), {3, -2, -3});
    child.transform().SetParent(nullptr, false);
    EXPECT_EQ(child.parent(), nullptr);
}

TEST(Transform, LookAtPointsForwardAtTheTarget) {
    TestWorld world;
    GameObject& eye = world.Create("Eye");
    eye.transform().set_position({0, 1, 0});
    eye.transform().LookAt(Vector3{3, 1, 0});
    // The target lies (3, 0, 0) away from the eye, which normalizes to (1, 0, 0).
    ExpectVec(eye.transform().forward(), {1, 0, 0});
    ExpectVec(eye.transform().up(), {0, 1, 0});
}

TEST(Transform, ReparentingUnderAnInactiveParentDeactivates) {
    std::vector<std::string> journal; // outlives the world, whose teardown still records
    TestWorld world;
    GameObject& hidden = world.Create("Hidden");
    hidden.SetActive(false);
    GameObject& object = world.Create("Object");
    AddProbe(object, journal, "p");
    // Drops the calls made while the probe was added, so the journal holds just what reparenting
    // causes.
    journal.clear();
    object.transform().SetParent(&hidden.transform());
    EXPECT_FALSE(object.activeInHierarchy());
    EXPECT_EQ(journal, (std::vector<std::string>{"p.OnDisable"}));
    // hidden is already the parent of object, so this would close a loop in the hierarchy and is
    // refused with an exception.
    EXPECT_THROW(hidden.transform().SetParent(&object.transform()), std::invalid_argument);
}

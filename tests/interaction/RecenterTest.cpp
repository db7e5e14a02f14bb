/*
 * Checks that recentring moves a camera rig until the tracked head is at a mark and faces the
 * requested angle, whatever pose the head has inside the rig. Track sets the head's local pose,
 * Add puts the component on the mark, and a reset makes the rig a child of that mark. The
 * remaining tests cover a rig that also carries a falling body, and the delayed reset on start.
 */
#include "interaction/Recenter_CameraUplneNovy.h"

#include "InteractionWorld.h"
#include "interaction/PlayerMovement.h"
#include "platform/physics/CharacterController.h"

namespace tavrel::test {
namespace {

// A rig at the floor origin whose tracked head stands 1 m to the right of the rig's centre, facing
// 90 degrees, and a mark at eye height 1.6 m, 3 m ahead.
class Recentring : public InteractionWorld {
protected:
    Recentring() {
        rig = &world.Create("Rig");
        eye = &world.Create("CenterEyeAnchor", rig);
        mark = &world.Create("Mark");
        mark->transform().set_position(kMark);
    }
    // The head sits 1 m to the side of the rig's origin on purpose: turning the rig swings the
    // head around that origin, so a reset that did not allow for the offset would leave the eyes
    // beside the mark.
    void Track(float eyeHeight, float yaw) {
        eye->transform().set_localPosition({1, eyeHeight, 0});
        eye->transform().set_localEulerAngles({0, yaw, 0});
    }
    Recenter_CameraUplneNovy& Add(int degree, bool playOnAwake) {
        return AddAwakeAfter<Recenter_CameraUplneNovy>(*mark, [&](Recenter_CameraUplneNovy& r) {
            r.m_HmdCameraRig = rig;
            r.degree = degree;
            r.playOnAwake = playOnAwake;
        });
    }
    float Yaw() const { return eye->transform().eulerAngles().y; }

    static inline const Vector3 kMark{0.5f, 1.6f, 3};
    GameObject* rig = nullptr;
    GameObject* eye = nullptr;
    GameObject* mark = nullptr;
};

// eyeHeight and yaw are the head's pose inside the rig, while degree is the facing the eyes must
// have after the reset.
struct Pose {
    const char* name;
    float eyeHeight;
    float yaw;
    int degree;
};

class RecentringPoses : public Recentring, public ::testing::WithParamInterface<Pose> {};

TEST_P(RecentringPoses, PutsTheEyesAboveTheMarkFacingItsDirectionAtTheSameHeight) {
    const Pose& pose = GetParam();
    Track(pose.eyeHeight, pose.yaw);
    Recenter_CameraUplneNovy& recenter = Add(pose.degree, false);
    recenter.ResetVRPosition();
    const Vector3 eyes = eye->transform().position();
    EXPECT_NEAR(eyes.x, kMark.x, 1e-3f);
    EXPECT_NEAR(eyes.z, kMark.z, 1e-3f);
    // The rig starts at y = 0, so only its own height can make up the difference: a sitting head
    // at 1.2 m needs the rig at 0.4, a standing one at 1.7 m needs it at -0.1.
    EXPECT_NEAR(eyes.y, kMark.y, 1e-3f) << "the rig's starting height above the mark, whatever the user's";
    EXPECT_NEAR(std::fmod(Yaw() - static_cast<float>(pose.degree) + 360.0f, 360.0f), 0.0f, 0.01f);
    EXPECT_EQ(rig->transform().parent(), &mark->transform());

    // Again without moving: the rig stays where it is.
    const Vector3 rigAt = rig->transform().position();
    // The rig is by now a child of the mark, so this run starts from another hierarchy than the
    // first and must still reach the same world pose.
    recenter.ResetVRPosition();
    EXPECT_TRUE(Near(rig->transform().position(), rigAt));
    EXPECT_TRUE(Near(eye->transform().position(), eyes));
}

// The last case needs a real turn: a head at 200 degrees that must face 45 needs the rig turned by
// 45 - 200 = -155 degrees.
INSTANTIATE_TEST_SUITE_P(Users, RecentringPoses,
                         ::testing::Values(Pose{"Sitting", 1.2f, 90, 0}, Pose{"Standing", 1.7f, 90, 0},
                                           Pose{"StandingFacingBack", 1.7f, 200, 45}),
                         [](const auto& info) { return std::string(info.param.name); });

// The rig carries a character body under gravity on a floor at y = 0. Recentring lifts a seated
// user's rig and lowers a tall one's; the body must not undo either.
class RecentringABody : public Recentring, public ::testing::WithParamInterface<float> {};

TEST_P(RecentringABody, KeepsTheEyesAtTheMarkWhileTheBodyStandsOnTheFloor) {
    Box("Floor", {0, -0.05f, 0}, {20, 0.1f, 20}, false);
    auto& body = rig->AddComponent<CharacterController>();
    // With a height of 1.5 and its centre at 0.75, the body's feet start at the rig's origin.
    body.center = {0, 0.75f, 0};
    body.radius = 0.25f;
    body.height = 1.5f;
    rig->AddComponent<PlayerMovement>().controller = &body;
    Track(GetParam(), 0);
    // Lets the body settle on the floor before the rig is moved.
    Seconds(0.5);
    Add(0, false).ResetVRPosition();
    Seconds(1.5);
    EXPECT_NEAR(eye->transform().position().y, kMark.y, 0.02f);
    const Bounds feet = body.bounds();
    EXPECT_NEAR(feet.min().y, 0, 0.03f) << "the body stands on the floor";
}

// A head at 1.2 m has the rig raised by 0.4 m, one at 1.75 m has it lowered by 0.15 m, so both
// directions are covered.
INSTANTIATE_TEST_SUITE_P(Users, RecentringABody, ::testing::Values(1.2f, 1.75f),
                         [](const auto& info) { return info.param < 1.5f ? "Seated" : "Tall"; });

TEST_F(Recentring, OnStartOnlyWhenAskedAndAfterTheFirstHeadPose) {
    Track(1.5f, 30);
    Add(0, false);
    Seconds(1.0);
    EXPECT_EQ(rig->transform().parent(), nullptr);
    EXPECT_TRUE(Near(rig->transform().position(), {0, 0, 0}));

    GameObject& second = world.Create("SecondMark");
    second.transform().set_position({-1, 1.6f, 0});
    AddAwakeAfter<Recenter_CameraUplneNovy>(second, [&](Recenter_CameraUplneNovy& r) {
        r.m_HmdCameraRig = rig;
        r.playOnAwake = true;
    });
    // The two waits lie on either side of the delay: after 0.06 s nothing may have moved, after
    // 0.12 s the rig must hang on the second mark.
    Seconds(0.06);
    EXPECT_EQ(rig->transform().parent(), nullptr) << "waits resetPositionTime";
    Seconds(0.06);
    EXPECT_EQ(rig->transform().parent(), &second.transform());
    EXPECT_NEAR(eye->transform().position().x, -1, 1e-3f);
}

} // namespace
} // namespace tavrel::test

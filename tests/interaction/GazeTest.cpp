/*
 * Turns a head between two gaze boards, a plain wall and empty space, and checks how the dwell
 * time grows, holds and resets. The Gaze fixture gives the boards different dwell times and
 * collects the name of each board that fires in one list, so the tests can check order as well as
 * count.
 */
#include "interaction/EyeCast.h"
#include "interaction/EyeCastObject.h"

#include "InteractionWorld.h"

namespace tavrel::test {
namespace {

// A head at the origin; board A ahead (+Z), a plain wall to the right (+X), board B to the left,
// nothing behind. A fingertip-sized trigger floats between the head and board A.
class Gaze : public InteractionWorld {
protected:
    Gaze() {
        head = &world.Create("Head");
        cast = &head->AddComponent<EyeCast>();
        a = &Board("A", {0, 0, 3}, 2.0f);
        // Board() does not turn its box, so this one is met edge-on: its near side is at x = -2
        // and only 0.2 wide.
        b = &Board("B", {-3, 0, 0}, 1.0f);
        Box("Wall", {3, 0, 0}, {0.2f, 2, 2}, false);
        Sphere("Fingertip", {0, 0, 1}, 0.05f, true);
        world.Frames(1);
    }
    EyeCastObject& Board(const std::string& name, const Vector3& at, float dwell) {
        auto& target = Box(name, at, {2, 2, 0.2f}, false).gameObject().AddComponent<EyeCastObject>();
        target.activatedTime = dwell;
        // The name is captured by copy, because the listener outlives the call that passed the
        // reference.
        target.events.AddListener([this, name] { fired.push_back(name); });
        return target;
    }
    void Look(float yaw) { head->transform().set_localEulerAngles({0, yaw, 0}); }
    static constexpr float kAtA = 0, kAtWall = 90, kAway = 180, kAtB = 270;

    GameObject* head = nullptr;
    EyeCast* cast = nullptr;
    EyeCastObject* a = nullptr;
    EyeCastObject* b = nullptr;
    std::vector<std::string> fired;
};

TEST_F(Gaze, ThroughTriggersAndPastAPlainColliderTheDwellCarriesOn) {
    Look(kAtA);
    Seconds(1.5);
    EXPECT_EQ(cast->hitTarget.get(), &a->gameObject()) << "the fingertip trigger is looked through";
    EXPECT_TRUE(cast->active);
    Look(kAtWall);
    Seconds(1.0);
    EXPECT_TRUE(fired.empty());
    EXPECT_NEAR(cast->activeTime, 1.5f, 0.03f) << "holds while a plain collider is hit";
    Look(kAtA);
    // 1.5 s before the wall plus 0.4 s is 1.9 s, still short of A's 2 s; the next 0.2 s passes it.
    Seconds(0.4);
    EXPECT_TRUE(fired.empty());
    Seconds(0.2);
    EXPECT_EQ(fired, std::vector<std::string>{"A"});
    EXPECT_TRUE(a->done);
}

TEST_F(Gaze, TheTimeCarriesOverToTheNextTargetAndATargetFiresOnce) {
    Look(kAtA);
    Seconds(1.5);
    Look(kAtB);
    Seconds(0.06);
    EXPECT_EQ(fired, std::vector<std::string>{"B"}) << "1.5 s already count for B's 1 s";
    Look(kAtA);
    // Firing B does not reset the time: about 1.56 s carried over plus this second exceeds A's 2
    // s.
    Seconds(1.0);
    Look(kAtB);
    Seconds(1.0);
    EXPECT_EQ(fired, (std::vector<std::string>{"B", "A"}));
}

TEST_F(Gaze, LookingAtNothingStartsAgainAndClearsTheLastTarget) {
    Look(kAtA);
    Seconds(1.5);
    Look(kAway);
    Seconds(0.04);
    EXPECT_EQ(cast->activeTime, 0);
    EXPECT_FALSE(cast->active);
    EXPECT_EQ(cast->hitTarget.get(), nullptr);
    Look(kAtA);
    // Without the reset, this would make 3 s and A would fire.
    Seconds(1.5);
    EXPECT_TRUE(fired.empty());
}

TEST_F(Gaze, ATargetDestroyedWhileLookedAtIsNoTarget) {
    Look(kAtA);
    Seconds(0.5);
    world.scene().Destroy(a->gameObject());
    // From here the test leaves the board's pointer alone, since its object is gone.
    world.Frames(1);
    Look(kAway);
    Seconds(0.1);
    EXPECT_FALSE(world.log.Contains("Error"));
    EXPECT_FALSE(world.log.Contains("MissingReference"));
    EXPECT_EQ(cast->activeTime, 0);
}

} // namespace
} // namespace tavrel::test

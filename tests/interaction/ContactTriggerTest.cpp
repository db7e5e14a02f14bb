/*
 * Drives the contact components by moving small trigger spheres onto box pads, running a few
 * frames and reading what changed. ContactTriggers supplies the moves. HandTags takes one tag at a
 * time through three linked pads, and HoldBoth builds an animated figure whose clip advances while
 * two pads are covered. LoadErrors needs no running world: it loads scene text holding one bad
 * object and checks the single error that comes back.
 */
#include "interaction/ChekScript.h"
#include "interaction/HandTrigger.h"
#include "interaction/SustCheck.h"
#include "interaction/TriggerStay_v2.h"

#include "InteractionWorld.h"
#include "platform/anim/Animator.h"
#include "platform/scene/SceneLoader.h"

namespace tavrel::test {
namespace {

class ContactTriggers : public InteractionWorld {
protected:
    // A contact volume tagged like a hand's, parked far away.
    GameObject& Palm(const std::string& name, const std::string& tag) {
        GameObject& palm = Sphere(name, kAway, 0.04f, true).gameObject();
        palm.set_tag(tag);
        return palm;
    }
    // Two frames run after the move (0.04 s at 50 frames per second), so physics has stepped
    // before the caller looks. That time also counts towards an animation already playing, so the
    // sums in the HoldBoth tests must include it.
    void Touch(GameObject& palm, const GameObject& target) {
        palm.transform().set_position(target.transform().position());
        Seconds(0.04);
    }
    void Leave(GameObject& palm) {
        palm.transform().set_position(kAway);
        Seconds(0.04);
    }
    static inline const Vector3 kAway{0, -10, 0};
};

class HandTags : public ContactTriggers, public ::testing::WithParamInterface<const char*> {};

TEST_P(HandTags, ChekScriptArmsHandTriggerAndSustCheckActivatesItsObject) {
    // Copied into a string so that the comparisons below look at the characters; two const char*
    // values would compare as addresses.
    const std::string tag = GetParam();
    const bool hand = tag == "ruka" || tag == "rukaLeva";
    GameObject& palm = Palm("Palm", tag);
    // The pads stand 0.5 apart, each reaching 0.05 from its centre, and the palm's radius is 0.04,
    // so a palm on one pad cannot touch its neighbour.
    auto& shoulder =
        Box("Shoulder", {0, 1, 0}, {0.1f, 0.1f, 0.1f}, true).gameObject().AddComponent<ChekScript>();
    auto& hip = Box("Hip", {0.5f, 1, 0}, {0.1f, 0.1f, 0.1f}, true).gameObject().AddComponent<HandTrigger>();
    auto& knee = Box("Knee", {1, 1, 0}, {0.1f, 0.1f, 0.1f}, true).gameObject().AddComponent<SustCheck>();
    GameObject& mark = world.Create("Mark");
    mark.SetActive(false);
    int hips = 0;
    int knees = 0;
    // The hip depends on the shoulder: its event stays silent until the shoulder's check is set,
    // which is why the hip is touched once before the shoulder and once after it.
    hip.checking = &shoulder;
    hip.eventik.AddListener([&] { ++hips; });
    knee.check = &mark;
    knee.eventik.AddListener([&] { ++knees; });

    Touch(palm, hip.gameObject());
    EXPECT_EQ(hips, 0) << "the shoulder has not been touched yet";
    Leave(palm);
    Touch(palm, shoulder.gameObject());
    EXPECT_EQ(shoulder.check, hand);
    Leave(palm);
    EXPECT_EQ(shoulder.check, hand) << "stays set";
    Touch(palm, hip.gameObject());
    EXPECT_EQ(hips, hand ? 1 : 0);
    Touch(palm, knee.gameObject());
    EXPECT_EQ(knees, hand ? 1 : 0);
    EXPECT_EQ(mark.activeSelf(), hand);

    // A direct call ignores both the tag and the gate. A hand's tag has already counted one touch
    // and goes from 1 to 2; "Untagged" has counted none and goes from 0 to 1.
    hip.Spust();
    EXPECT_EQ(hips, hand ? 2 : 1) << "Spust fires whoever touched";
}

INSTANTIATE_TEST_SUITE_P(Contact, HandTags, ::testing::Values("ruka", "rukaLeva", "Untagged"));

// Two pads held at once play a one-second animation; the animator's "speed" parameter drives it.
class HoldBoth : public ContactTriggers {
protected:
    TriggerStay_v2& Make(TriggerStay_v2::animationStype style) {
        GameObject& figure = world.Create("Figure");
        // The clip and the state must be in place before the animator wakes, so they are filled in
        // while the figure is inactive.
        auto& animator = AddAwakeAfter<Animator>(figure, [](Animator& a) {
            a.clips = {
                {"Turn", 1.0f, {{"", ClipProperty::localRotation, {{0, {0, 0, 0}}, {1, {0, 90, 0}}}}}}};
            a.states = {{"Turn", "Turn", 1.0f, "speed", false}};
        });
        shoulder = &Box("Shoulder", {0, 1, 0}, {0.1f, 0.1f, 0.1f}, true).gameObject();
        hip = &Box("Hip", {0.5f, 1, 0}, {0.1f, 0.1f, 0.1f}, true).gameObject();
        auto& hold = world.Create("Hold").AddComponent<TriggerStay_v2>();
        hold.aniStyle = style;
        hold.colls = {shoulder, hip};
        hold.tagName = "ruka";
        hold.anim = &animator;
        hold.doEvent.AddListener([this] { ++done; });
        world.Frames(1);
        return hold;
    }
    float Time(const TriggerStay_v2& hold) const {
        return hold.anim->GetCurrentAnimatorStateInfo().normalizedTime;
    }

    // These initialisers already need the world. It is a member of a base class, so it is built
    // before them. Both palms carry the tag that Make() puts in tagName.
    GameObject& first = Palm("First", "ruka");
    GameObject& second = Palm("Second", "ruka");
    GameObject* shoulder = nullptr;
    GameObject* hip = nullptr;
    int done = 0;
};

TEST_F(HoldBoth, RetreatStylePlaysBackWhileOnlyOneIsHeldAndEndsOnce) {
    TriggerStay_v2& hold = Make(TriggerStay_v2::animationStype::retreat);
    Touch(first, *shoulder);
    Seconds(0.5);
    EXPECT_FALSE(hold.inZone);
    EXPECT_LE(Time(hold), 0.0f) << "rests at its start";
    // The clip lasts one second, so 0.05 is two and a half frames of play: the time may dip just
    // below zero but must not keep running backwards.
    EXPECT_GT(Time(hold), -0.05f);

    Touch(second, *hip);
    Seconds(0.5);
    EXPECT_TRUE(hold.inZone);
    const float forward = Time(hold);
    EXPECT_GT(forward, 0.4f);

    // With the two frames inside Leave(), the clip has 0.24 s to run back, and a loss of more than
    // 0.15 is asked for.
    Leave(second);
    Seconds(0.2);
    EXPECT_LT(Time(hold), forward - 0.15f) << "plays backwards at retreatSpeed";

    Touch(second, *hip);
    // Long enough to reach the end from wherever the retreat left off. The component then disables
    // itself, which is why another half second adds no second event.
    Seconds(1.0);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(hold.enabled());
    Seconds(0.5);
    EXPECT_EQ(done, 1);
}

// Kept as designed: past the end the event fires on every frame while the component is enabled, so
// scenes bind it to something safe to repeat.
TEST_F(HoldBoth, NormalStylePausesWhenLetGoAndFiresEveryFramePastTheEnd) {
    TriggerStay_v2& hold = Make(TriggerStay_v2::animationStype::normal);
    Touch(first, *shoulder);
    Touch(second, *hip);
    Seconds(0.4);
    Leave(first);
    // Read after the two frames of Leave(), so the let-go has already taken effect. Over the next
    // 15 frames the tolerance of 0.03 allows less than two frames of play.
    const float paused = Time(hold);
    Seconds(0.3);
    EXPECT_NEAR(Time(hold), paused, 0.03f);
    EXPECT_EQ(done, 0);

    Touch(first, *shoulder);
    // About 0.44 s had played before the pause and 1.04 s are added here, so the clip is well past
    // its one-second end and the event has already repeated.
    Seconds(1.0);
    EXPECT_GT(done, 1);
    EXPECT_TRUE(hold.enabled());
    const int before = done;
    Seconds(0.2);
    // 0.2 s is ten frames, with one event in each.
    EXPECT_EQ(done, before + 10);
}

struct BadScene {
    const char* name;
    const char* object; // one object of a scene with a Rig root (Pad, Other/Pad, Hand/Thumb)
    const char* error;
};

class LoadErrors : public ::testing::TestWithParam<BadScene> {};

TEST_P(LoadErrors, NameTheFieldAndTheReason) {
    // The case's object is appended after Pad, Other and Hand, so it has index 3 in the list, as
    // the path "/objects/3" in the first expected error shows. The second "Pad" is entry 1 of
    // colls, hence "colls/1".
    const std::string text = std::string(R"({ "format": "tavrel-scene/1", "objects": [
        { "name": "Pad" }, { "name": "Other", "children": [ { "name": "Pad" } ] },
        { "name": "Hand", "children": [ { "name": "Thumb" } ] }, )") +
                             GetParam().object + "] }";
    ScopedLogCapture log;
    const SceneLoadResult result = LoadSceneText(text, "bad.json");
    ASSERT_FALSE(result.ok());
    // An assertion that stops the test, because the next line reads errors[0]. It also holds the
    // loader to one error for one mistake.
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_NE(result.errors[0].ToString().find(GetParam().error), std::string::npos)
        << result.errors[0].ToString();
}

// The last argument names each test after its case. GoogleTest accepts only letters, digits and
// underscores there, and the names must be unique.
INSTANTIATE_TEST_SUITE_P(
    Interaction, LoadErrors,
    ::testing::Values(
        BadScene{
            "ContactNamesRepeat",
            R"({ "name": "Hold", "components": [ { "type": "TriggerStay_v2", "fields": { "colls": ["@Pad", "@Other/Pad"] } } ] })",
            "/objects/3/components/0/fields/colls/1: two contact colliders are named \"Pad\""},
        BadScene{
            "PinchWithoutFingers",
            R"({ "name": "Meter", "components": [ { "type": "MyRightHandTracking", "fields": { "Thumb": "@Hand/Thumb" } } ] })",
            "fields/OtherFingers: a pinch needs at least one finger"},
        BadScene{
            "ZoneWithoutGhost",
            R"({ "name": "Zone", "components": [ { "type": "SnapDropZone", "fields": { "identification": "Pad" } } ] })",
            "a snap zone needs a child named \"HighLight\""}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tavrel::test

/*
 * Runs a small state machine at 60 frames per second and checks the state it reports, the pose it
 * writes and the triggers it uses up. The fixture gives a rig an Animator that scales and moves
 * its one child, then runs a frame before the test body starts. Tests set triggers or the float
 * parameter, run a counted number of frames and read the result. Entering a state costs a frame
 * that does not advance its clip, so 31 frames after a trigger are 30 steps of 1/60 s.
 */
#include "platform/anim/Animator.h"

#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"

#include <gtest/gtest.h>

namespace tavrel {
namespace {

// A sphere about the head: "Up" covers the view, "Down" uncovers it; a door that opens at the
// pace of a "speed" parameter.
class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        runtime.SetScene(std::make_unique<Scene>());
        rig = &runtime.scene().CreateGameObject("Rig");
        sphere = &runtime.scene().CreateGameObject("Sphere", rig);
        auto made = ComponentFactory::Create<Animator>();
        made->clips = {
            {"Cover",
             0.5f,
             {{"Sphere", ClipProperty::localScale, {{0, {1, 1, 1}}, {0.5f, {0.1f, 0.1f, 0.1f}}}}}},
            {"Uncover",
             0.5f,
             {{"Sphere", ClipProperty::localScale, {{0, {0.1f, 0.1f, 0.1f}}, {0.5f, {1, 1, 1}}}}}},
            {"Open", 1.0f, {{"Sphere", ClipProperty::localPosition, {{0, {0, 0, 0}}, {1, {0, 0, 2}}}}}}};
        // Clear names no clip and is the state the tests find before a trigger is set.
        made->states = {{"Clear", "", 1, "", false},
                        {"Covering", "Cover", 1, "", false},
                        {"Uncovering", "Uncover", 1, "", false},
                        {"Opening", "Open", 1, "speed", false}};
        // An empty source matches whichever state is current, so Up leads to Covering from Clear
        // and from Uncovering alike; the other two need their named source.
        made->transitions = {
            {"", "Covering", "Up"}, {"Covering", "Uncovering", "Down"}, {"Clear", "Opening", "Open"}};
        made->parameters = {{"speed", 1}};
        animator = &static_cast<Animator&>(rig->AddComponent(std::move(made)));
        runtime.RunFrame();
    }
    float Scale() const { return sphere->transform().localScale().x; }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            runtime.RunFrame();
    }

    Runtime runtime{60};
    GameObject* rig = nullptr;
    GameObject* sphere = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, TriggersFireTheirTransitionsOnce) {
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Clear"));
    animator->SetTrigger("Up");
    Frames(1);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Covering"));
    Frames(30);
    EXPECT_NEAR(Scale(), 0.1f, 1e-5f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Covering")) << "Up was used once";
    EXPECT_GT(animator->GetCurrentAnimatorStateInfo().normalizedTime, 1.0f)
        << "a finished state keeps counting";
    animator->SetTrigger("Down");
    Frames(31);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Uncovering"));
    EXPECT_NEAR(Scale(), 1.0f, 1e-5f);
}

TEST_F(AnimatorTest, ATriggerWaitsForATransitionThatTakesIt) {
    animator->SetTrigger("Down"); // nothing leaves Clear on Down
    Frames(5);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Clear"));
    animator->SetTrigger("Up");
    // One transition is taken per frame: the first goes from Clear to Covering on Up, the second
    // on to Uncovering with the Down left pending from the start.
    Frames(2);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Uncovering")) << "Down fired once it could";

    animator->SetTrigger("Up");
    Frames(1);
    animator->SetTrigger("Down");
    animator->ResetTrigger("Down");
    Frames(40);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Covering")) << "Down was reset";
}

TEST_F(AnimatorTest, FloatParameterScalesTheStateSpeed) {
    EXPECT_EQ(animator->GetFloat("speed"), 1.0f);
    // A name without a parameter reads as 0 instead of failing.
    EXPECT_EQ(animator->GetFloat("never"), 0.0f);
    animator->SetTrigger("Open");
    Frames(31);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.5f, 1e-5f);
    animator->SetFloat("speed", 0);
    Frames(10);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.5f, 1e-5f);
    animator->SetFloat("speed", -1);
    // Time is not clamped when it runs backwards: 0.5 - 45/60 = -0.25, while the pose stays at the
    // first key, z = 0.
    Frames(45);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, -0.25f, 1e-5f);
    EXPECT_NEAR(sphere->transform().localPosition().z, 0.0f, 1e-5f);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().speed, -1.0f);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(1).name, "") << "one layer only";
}

} // namespace
} // namespace tavrel

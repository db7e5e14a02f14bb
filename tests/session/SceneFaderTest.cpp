#include "session/SceneFader.h"
#include "session/SceneFaderIN.h"
#include "session/SceneSwitch.h"

#include "platform/input/Input.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tavrel {
namespace {

constexpr float kStep60 = 1.0f / 60.0f / 0.8f; // one frame of a 0.8 s fade at 60 fps

template <class Fader> class FaderTest : public ::testing::Test {
protected:
    FaderTest() {
        // Both start from one material, to show the fade stays on the cover's own copy.
        auto shared = std::make_shared<Material>();
        shared->color = {0.1f, 0.2f, 0.3f, 0.5f};
        cover.set_sharedMaterial(shared);
        other.set_sharedMaterial(shared);
    }

    // Creates the fader switched off, as a scene holds it until something triggers a fade.
    Fader& AddFader() {
        auto& object = world.Create("Camera");
        object.SetActive(false);
        Fader& fader = object.AddComponent<Fader>();
        fader.fadeObject = &cover.gameObject();
        fader.set_enabled(false);
        object.SetActive(true);
        return fader;
    }

    // The cover's opacity after each of `frames` frames.
    std::vector<float> Record(int frames) {
        std::vector<float> alphas;
        for (int i = 0; i < frames; ++i) {
            world.Frames(1);
            alphas.push_back(cover.color().w);
        }
        return alphas;
    }

    test::TestWorld world{60};
    Renderer& cover = world.Create("Cover").AddComponent<Renderer>();
    Renderer& other = world.Create("Other").AddComponent<Renderer>();
};

using SceneFaderInTest = FaderTest<SceneFaderIN>;
using SceneFaderOutTest = FaderTest<SceneFader>;

// Frames before the first change, then the per-frame steps.
struct Trace {
    int unchanged = 0;
    std::vector<float> steps;
};
Trace Analyse(const std::vector<float>& alphas, float start) {
    Trace trace;
    float previous = start;
    std::size_t i = 0;
    while (i < alphas.size() && alphas[i] == start) {
        ++trace.unchanged;
        ++i;
    }
    for (; i < alphas.size(); ++i) {
        if (alphas[i] == previous) break;
        trace.steps.push_back(alphas[i] - previous);
        previous = alphas[i];
    }
    return trace;
}

TEST_F(SceneFaderInTest, DarkensAfterATenthOfASecondInFrameSizedSteps) {
    SceneFaderIN& fader = AddFader();
    EXPECT_EQ(fader.fadeDirection, SceneFaderIN::FadeDirection::In);
    EXPECT_EQ(fader.fadeRenderer.get(), &cover);
    other.sharedMaterial()->color.w = 0.0f; // the cover still draws with the shared material here
    fader.set_enabled(true);
    const auto alphas = Record(70);
    const Trace trace = Analyse(alphas, 0.0f);
    EXPECT_EQ(trace.unchanged, 6); // 0.1 s
    ASSERT_GE(trace.steps.size(), 47u);
    EXPECT_LE(trace.steps.size(), 48u); // 0.8 s, stopping at the last value within range
    for (const float step : trace.steps)
        EXPECT_NEAR(step, kStep60, 1e-5f);
    EXPECT_GE(alphas.back(), 0.979f);
    EXPECT_LE(alphas.back(), 1.0f);
    EXPECT_TRUE(fader.fadeFishished);
    EXPECT_FLOAT_EQ(cover.color().x, 0.1f); // the colour itself is kept
    EXPECT_FLOAT_EQ(cover.color().z, 0.3f);
    EXPECT_FLOAT_EQ(other.color().w, 0.0f); // another renderer of the same material is not faded
}

TEST_F(SceneFaderInTest, FadeSpeedSetsTheDuration) {
    SceneFaderIN& fader = AddFader();
    fader.fadeSpeed = 0.4f;
    fader.set_enabled(true);
    const Trace trace = Analyse(Record(50), 0.5f);
    EXPECT_EQ(trace.unchanged, 6);
    EXPECT_NEAR(static_cast<double>(trace.steps.size()), 24.0, 1.0);
}

// Switching off does not stop the first fade, and the second runs alongside: each frame both
// write, the later-started one last, until the first has run out.
TEST_F(SceneFaderInTest, SwitchingOffAndOnStartsASecondFadeAlongside) {
    SceneFaderIN& fader = AddFader();
    fader.set_enabled(true);
    world.Frames(2);
    fader.set_enabled(false);
    world.Frames(1);
    fader.set_enabled(true); // 3 frames after the first switch-on
    const auto alphas = Record(80);
    EXPECT_NEAR(alphas[3], kStep60, 1e-5f); // the first fade, 6 frames after its switch-on
    bool steppedBack = false;               // the second fade writing its lower value over the first's
    std::size_t lastChange = 0;
    for (std::size_t i = 4; i < alphas.size(); ++i) {
        if (alphas[i] < alphas[i - 1]) steppedBack = true;
        if (alphas[i] != alphas[i - 1]) lastChange = i;
    }
    EXPECT_TRUE(steppedBack);
    // The second fade starts at alphas[5] and runs its full length from there.
    EXPECT_GE(lastChange, 5u + 46u);
    EXPECT_LE(lastChange, 5u + 48u);
    EXPECT_GE(alphas.back(), 0.979f);
    EXPECT_TRUE(fader.fadeFishished);
}

TEST_F(SceneFaderOutTest, LightensFromJustUnderOpaqueWhateverTheOpacityWas) {
    SceneFader& fader = AddFader();
    EXPECT_EQ(fader.fadeDirection, SceneFader::FadeDirection::Out);
    cover.set_color({0, 0, 0, 0}); // clear: the fade flashes dark once
    fader.set_enabled(true);
    const auto alphas = Record(70);
    const Trace trace = Analyse(alphas, 0.0f);
    EXPECT_EQ(trace.unchanged, 6);
    ASSERT_FALSE(trace.steps.empty());
    EXPECT_NEAR(alphas[6], 1.0f - kStep60, 1e-5f);
    EXPECT_LE(alphas.back(), kStep60);
    EXPECT_GE(alphas.back(), 0.0f);
    EXPECT_TRUE(fader.fadeFishished);
}

TEST_F(SceneFaderOutTest, DeactivatingTheFaderEndsItsFadeWhereItIs) {
    SceneFader& fader = AddFader();
    fader.set_enabled(true);
    Record(20);
    const float held = cover.color().w;
    fader.gameObject().SetActive(false);
    Record(60);
    EXPECT_EQ(cover.color().w, held);
    EXPECT_FALSE(fader.fadeFishished);
}

struct SwitchCase {
    const char* name;
    std::vector<KeyCode> keys;
    std::vector<std::string> loads;
    bool quits;
};

TEST(SceneSwitch, KeysLoadTheStructureScenesOrQuit) {
    const SwitchCase cases[] = {
        {"1", {KeyCode::Alpha1}, {"Structure_01"}, false},
        {"2", {KeyCode::Alpha2}, {"Structure_02"}, false},
        {"Escape", {KeyCode::Escape}, {}, true},
        {"1 and Escape in one frame", {KeyCode::Alpha1, KeyCode::Escape}, {"Structure_01"}, true},
        {"another key", {KeyCode::Alpha3}, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestWorld world(60);
        std::vector<std::string> loads;
        world.runtime.SetSceneLoader([&](const std::string& name) {
            loads.push_back(name);
            return std::make_unique<Scene>(name);
        });
        world.Create("Switch").AddComponent<SceneSwitch>();
        world.Frames(1);
        for (const KeyCode key : c.keys)
            world.runtime.input().PressKey(key);
        world.Frames(1);
        EXPECT_EQ(loads, c.loads);
        EXPECT_EQ(world.runtime.quit(), c.quits);
    }
}

} // namespace
} // namespace tavrel

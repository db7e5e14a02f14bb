/*
 * Checks the timed changes of view: what is reported, covered, swapped and uncovered, and in which
 * order. The Cuts fixture builds a guided session, a camera with two faders and a set of named
 * objects of which one starts active; the tests start a cut, step through time and compare
 * Active() with the expected names. Most checks come in pairs a few frames either side of a
 * moment, so they pin down both that a change happened and that it did not come early. FixedCuts
 * runs one schedule over a table of cuts, while the later tests follow a chain of cuts, a teleport
 * and a cut built from lists.
 */
#include "interaction/CutMethod.h"
#include "interaction/TeleportAndBool.h"
#include "interaction/Teleport_System.h"

#include "InteractionWorld.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "session/RestCommunication.h"

#include <cstdlib>
#include <map>

namespace tavrel::test {
namespace {

// A guided session with two one-condition steps (so a met condition shows as index 1), a camera
// with both faders, the patient's postures (lying on the right side at first) and the checkpoints.
class Cuts : public InteractionWorld {
protected:
    Cuts() {
        // Set before any audio component is created, so that the setting is there whenever audio
        // first looks for it.
        setenv("TAVREL_AUDIO", "off", 1);
        GameObject& fingers = world.Create("Fingers");
        auto& tip = fingers.AddComponent<SphereCollider>();
        progress = &world.Create("Progress").AddComponent<ProgressManager>();
        // One collider stands in for all four fingertips; these tests never use the fingers, but
        // the fields are filled.
        progress->IndexLGO = progress->IndexRGO = progress->ThumbL = progress->ThumbR = &tip;
        progress->audioGO = &world.Create("Voice");
        progress->audioGO->AddComponent<AudioSource>();
        progress->GM = &world.Create("GM");
        progress->GM->AddComponent<RestCommunication>();
        for (const char* name : {"first", "second"}) {
            Progress step;
            step.name = name;
            step.clip = AssetRef<AudioClip>(std::string(name) + ".wav", AudioClip::Silence(name, 0.1));
            // A single unmet condition per step: meeting it completes the step and moves index
            // from 0 to 1. The second step gives the index somewhere to go.
            step.bools = {false};
            progress->progress.push_back(std::move(step));
        }

        GameObject& camera = world.Create("Camera");
        camera.AddComponent<Camera>();
        GameObject& cover = world.Create("Cover", &camera);
        cover.AddComponent<Renderer>();
        // Both faders work on the same cover, so which of them is enabled decides whether the view
        // darkens or clears.
        lighten = &AddAwakeAfter<SceneFader>(camera, [&](SceneFader& f) { f.fadeObject = &cover; });
        darken = &AddAwakeAfter<SceneFaderIN>(camera, [&](SceneFaderIN& f) { f.fadeObject = &cover; });
        teleports = &AddAwakeAfter<Teleport_System>(world.Create("Teleports"), [&](Teleport_System& t) {
            t.Kamera = camera.GetComponent<Camera>();
            // Pointers to members let one loop create, name and assign every object. The short
            // alias T is declared further down; that works because a member function's body sees
            // the whole class. An added field needs a row here to appear in Active().
            const std::pair<Ref<GameObject> Teleport_System::*, const char*> named[] = {
                {&T::PravyBok, "PravyBok"}, {&T::NaZadaZprava, "NaZadaZprava"},
                {&T::Levybok, "Levybok"},   {&T::NaZadaZleva, "NaZadaZleva"},
                {&T::Dosedu, "Dosedu"},     {&T::Check4_0, "Check4_0"},
                {&T::Check5_0, "Check5_0"}, {&T::Check4_1, "Check4_1"},
                {&T::Check4_2, "Check4_2"}, {&T::Check5_2, "Check5_2"}};
            for (const auto& [field, name] : named) {
                GameObject& object = world.Create(name);
                // Only "PravyBok" starts active, so any other name in Active() was switched on by
                // a cut.
                object.SetActive(std::string(name) == "PravyBok");
                t.*field = &object;
                objects[name] = &object;
            }
        });
        world.Frames(1);
    }
    using T = Teleport_System;

    // The sphere that covers the view: "Up" and "Down" from any state.
    Animator& Sphere() {
        GameObject& sphere = world.Create("Sphere");
        return AddAwakeAfter<Animator>(sphere, [](Animator& a) {
            a.states = {{"Clear", "", 1, "", false}, {"Up", "", 1, "", false}, {"Down", "", 1, "", false}};
            a.transitions = {{"", "Up", "Up"}, {"", "Down", "Down"}};
        });
    }
    std::string SphereState(const Animator& sphere) const {
        return std::string(sphere.GetCurrentAnimatorStateInfo().name);
    }
    std::vector<std::string> Active() const {
        std::vector<std::string> names;
        // The map walks its keys in order, so the names come out sorted and every expected list
        // must be written sorted too.
        for (const auto& [name, object] : objects)
            if (object->activeSelf()) names.push_back(name);
        return names;
    }

    ProgressManager* progress = nullptr;
    SceneFader* lighten = nullptr;
    SceneFaderIN* darken = nullptr;
    Teleport_System* teleports = nullptr;
    std::map<std::string, GameObject*> objects;
};

struct CutCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table must not capture anything.
    void (*start)(Teleport_System&);
    // Seconds from the call until the darkening fader is enabled; the swap follows two seconds
    // after that.
    float firstPause;
    std::vector<std::string> activeAfter; // sorted
};

class FixedCuts : public Cuts, public ::testing::WithParamInterface<CutCase> {};

TEST_P(FixedCuts, DarkenSwapWhileDarkAndLightenAtTheirSeconds) {
    const CutCase& c = GetParam();
    c.start(*teleports);
    EXPECT_FALSE(lighten->enabled()) << "both faders are re-armed at once";
    EXPECT_FALSE(darken->enabled());
    // For a first pause of 1.0 the checks fall at 0.96 s (not darkening yet), 1.04 s (darkening),
    // 2.96 s (old objects), 3.04 s (new objects) and 4.04 s (lightening). For 2.5 each comes 1.5 s
    // later.
    Seconds(c.firstPause - 0.04);
    EXPECT_FALSE(darken->enabled());
    Seconds(0.08);
    EXPECT_TRUE(darken->enabled());
    Seconds(2.0 - 0.08);
    EXPECT_EQ(Active(), std::vector<std::string>{"PravyBok"}) << "nothing changes before the view is dark";
    Seconds(0.08);
    EXPECT_EQ(Active(), c.activeAfter);
    EXPECT_FALSE(lighten->enabled());
    Seconds(1.0);
    EXPECT_TRUE(lighten->enabled());
}

// Each cut starts here from the fixture's first posture, even those that belong later in the
// chain. Presun3, Presun4 and Presun6 therefore leave "PravyBok" active: they switch off some
// other object, not whatever happens to be on.
INSTANTIATE_TEST_SUITE_P(
    Postures, FixedCuts,
    ::testing::Values(
        CutCase{
            "Presun1", [](Teleport_System& t) { t.Presun1(); }, 1.0f, {"Check4_0", "Check5_0", "PravyBok"}},
        CutCase{"Presun1_1", [](Teleport_System& t) { t.Presun1_1(); }, 2.5f, {"NaZadaZprava"}},
        CutCase{"Presun2", [](Teleport_System& t) { t.Presun2(); }, 1.0f, {"Check4_1", "PravyBok"}},
        CutCase{"Presun3", [](Teleport_System& t) { t.Presun3(); }, 2.5f, {"Levybok", "PravyBok"}},
        CutCase{"Presun4", [](Teleport_System& t) { t.Presun4(); }, 2.5f, {"NaZadaZleva", "PravyBok"}},
        CutCase{
            "Presun5", [](Teleport_System& t) { t.Presun5(); }, 1.0f, {"Check4_2", "Check5_2", "PravyBok"}},
        CutCase{"Presun6", [](Teleport_System& t) { t.Presun6(); }, 2.5f, {"Dosedu", "PravyBok"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Cuts, ThePostureChainRunsRightSideBackLeftSideBackSitting) {
    using Start = void (*)(Teleport_System&);
    const std::pair<Start, const char*> chain[] = {
        {[](Teleport_System& t) { t.Presun1_1(); }, "NaZadaZprava"},
        {[](Teleport_System& t) { t.Presun3(); }, "Levybok"},
        {[](Teleport_System& t) { t.Presun4(); }, "NaZadaZleva"},
        {[](Teleport_System& t) { t.Presun6(); }, "Dosedu"}};
    for (const auto& [cut, posture] : chain) {
        cut(*teleports);
        // Each of these cuts pauses 2.5 s, darkens for 2 s and lightens within another second, so
        // 6.5 s lets one finish before the next starts.
        Seconds(6.5);
        EXPECT_EQ(Active(), std::vector<std::string>{posture});
    }
}

TEST_F(Cuts, TheTeleportReportsFirstThenCoversRecentresAndUncovers) {
    Animator& sphere = Sphere();
    GameObject& rig = world.Create("Rig");
    GameObject& eye = world.Create("CenterEyeAnchor", &rig);
    // The eye sits 0.3 to the side of the rig's origin, so the check on its x position can tell
    // recentring the eye from merely moving the rig onto the mark.
    eye.transform().set_localPosition({0.3f, 1.6f, 0});
    GameObject& mark = world.Create("OtherSide");
    mark.transform().set_position({2, 1.6f, 3});
    auto& recenter = AddAwakeAfter<Recenter_CameraUplneNovy>(
        mark, [&](Recenter_CameraUplneNovy& r) { r.m_HmdCameraRig = &rig; });
    int covered = 0;
    auto& teleport = world.Create("Teleport").AddComponent<TeleportAndBool>();
    teleport.recenter = &recenter;
    teleport.kouleAni = &sphere;
    teleport.progress = progress;
    teleport.Vypnout.AddListener([&] { ++covered; });
    world.Frames(1);

    teleport.teleport();
    // No frame has run since the call, so the report must happen inside teleport() itself.
    EXPECT_EQ(progress->index, 1) << "the step is reported before the view is covered";
    world.Frames(1);
    EXPECT_EQ(SphereState(sphere), "Up");
    // With the frame before it this makes 1.78 s. The next three frames reach 1.84 s, so the event
    // and the recentring must fall between the two, while the sphere is still "Up"; it turns
    // "Down" by 1.96 s.
    Seconds(1.76);
    EXPECT_EQ(covered, 0);
    EXPECT_EQ(rig.transform().parent(), nullptr);
    Seconds(0.06);
    EXPECT_EQ(covered, 1);
    EXPECT_EQ(rig.transform().parent(), &mark.transform());
    EXPECT_NEAR(eye.transform().position().x, 2, 1e-3f);
    EXPECT_EQ(SphereState(sphere), "Up");
    Seconds(0.12);
    EXPECT_EQ(SphereState(sphere), "Down");
}

TEST_F(Cuts, ACutSwapsItsListsCoveredAndReportsAtItsEnd) {
    Animator& sphere = Sphere();
    auto& cut = world.Create("Cut").AddComponent<CutMethod>();
    cut.kouleAni = &sphere;
    cut.progress = progress;
    cut.objsOff_1 = {objects["PravyBok"]};
    cut.objsOn_1 = {objects["Dosedu"], objects["Check4_0"]};
    world.Frames(1);

    cut.Strih();
    world.Frames(1);
    EXPECT_EQ(SphereState(sphere), "Up");
    // Counted from the call, the checks fall at 1.96 s (nothing swapped), 2.02 s (both lists
    // applied), 2.12 s (uncovering), 2.36 s (no report yet) and 2.42 s (reported). Changing one
    // wait shifts all the checks after it.
    Seconds(1.94);
    EXPECT_EQ(Active(), std::vector<std::string>{"PravyBok"});
    Seconds(0.06);
    EXPECT_EQ(Active(), (std::vector<std::string>{"Check4_0", "Dosedu"}));
    Seconds(0.1);
    EXPECT_EQ(SphereState(sphere), "Down");
    Seconds(0.24);
    EXPECT_EQ(progress->index, 0);
    Seconds(0.06);
    EXPECT_EQ(progress->index, 1) << "2.4 s after the call";
}

TEST_F(Cuts, ACutWithEmptyListsStillCoversAndReports) {
    Animator& sphere = Sphere();
    auto& cut = world.Create("Cut").AddComponent<CutMethod>();
    cut.kouleAni = &sphere;
    cut.progress = progress;
    world.Frames(1);
    cut.Strih();
    // 123 frames, just past the report at 2.4 s: empty lists neither shorten the cut nor stop it.
    Seconds(2.46);
    EXPECT_EQ(SphereState(sphere), "Down");
    EXPECT_EQ(progress->index, 1);
    EXPECT_EQ(Active(), std::vector<std::string>{"PravyBok"});
}

} // namespace
} // namespace tavrel::test

/*
 * Checks how clips are bound to objects, advanced frame by frame and written to transforms, active
 * flags and renderer colours. The fixture puts a ClipPlayer on the top object of a three-level
 * hierarchy, and curve paths are resolved downwards from that object. Most tests add a clip,
 * adjust the ClipState that AddClip returns, then either call Sample for an immediate pose or call
 * Play and run frames at 60 per second. Expected values follow from frames / 60 * speed / length,
 * looked up on the clip's keys. Bad paths and key sizes are expected as log messages, with the
 * rest of the clip still working.
 */
#include "platform/anim/ClipPlayer.h"

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/reflect/Reflect.h"
#include "platform/render/Renderer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tavrel {
namespace {

constexpr float kTol = 1e-4f;

// Builds a three-component key, as position, rotation and scale curves take; the one- and
// four-value keys of active, alpha and colour curves are written out in place.
Keyframe Key(float time, Vector3 value) {
    return {time, {value.x, value.y, value.z}};
}

// A bed with a column two levels down; "Lift" raises the column 2 m over 1 s, with a knee at 0.5 s.
class ClipPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        runtime.SetScene(std::make_unique<Scene>());
        bed = &runtime.scene().CreateGameObject("Bed");
        base = &runtime.scene().CreateGameObject("Base", bed);
        column = &runtime.scene().CreateGameObject("Column", base);
        player = &bed->AddComponent<ClipPlayer>();
        runtime.RunFrame(); // later Play calls fall between frames, so the next frame advances them
    }

    // The two halves have different slopes, 3 m/s before the knee and 1 m/s after it, so a time of
    // 0.25 gives 0.75 m and 0.75 gives 1.75 m. Interpolating straight from first to last key would
    // give 0.5 and 1.5 instead.
    static AnimationClipData Lift(std::string name = "Lift") {
        return {std::move(name),
                1.0f,
                {{"Base/Column",
                  ClipProperty::localPosition,
                  {Key(0, {0, 0, 0}), Key(0.5f, {0, 1.5f, 0}), Key(1, {0, 2, 0})}}}};
    }

    // The returned state is the one that Play, Stop and Sample then find by this name, so tests
    // may keep the reference and steer playback through it.
    ClipState& AddLift(std::string name = "Lift") { return player->AddClip(Lift(std::move(name))); }
    float ColumnY() const { return column->transform().localPosition().y; }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            runtime.RunFrame();
    }

    Runtime runtime{60};
    GameObject* bed = nullptr;
    GameObject* base = nullptr;
    GameObject* column = nullptr;
    ClipPlayer* player = nullptr;
};

TEST_F(ClipPlayerTest, SamplesKeysAndInterpolatesBetweenThem) {
    player->AddClip({"Turn",
                     1.0f,
                     {{"Base", ClipProperty::localRotation, {Key(0, {0, 0, 0}), Key(1, {0, 0, 350})}},
                      {"Base/Column", ClipProperty::active, {{0, {1}}, {0.5f, {0}}}}}});
    ClipState& lift = AddLift();
    struct Case {
        float normalizedTime;
        float columnY;
        float baseZ; // Euler angles interpolate per component: half of 0 -> 350 is 175, not -5
        bool columnActive;
    };
    // The active curve switches at its key and is not blended: at 0.25 the column is still on,
    // from 0.5 it is off. The last case switches it on again, which works only if curves still
    // reach an inactive object.
    const Case cases[] = {
        {0.0f, 0.0f, 0.0f, true},    {0.25f, 0.75f, 87.5f, true},
        {0.5f, 1.5f, 175.0f, false}, {0.75f, 1.75f, 262.5f, false},
        {1.0f, 2.0f, 350.0f, false}, {1.3f, 2.0f, 350.0f, false}, // an overshoot holds the last frame
        {-0.2f, 0.0f, 0.0f, true},                                // and an undershoot the first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.normalizedTime);
        lift.set_normalizedTime(c.normalizedTime);
        player->GetState("Turn")->set_normalizedTime(c.normalizedTime);
        // Sample writes the pose at the state's current time without Play and without a frame. The
        // two clips drive different properties, so their order has no effect here.
        player->Sample("Lift");
        player->Sample("Turn");
        EXPECT_NEAR(ColumnY(), c.columnY, kTol);
        EXPECT_NEAR(base->transform().localEulerAngles().z, c.baseZ, 1e-2f);
        EXPECT_EQ(column->activeSelf(), c.columnActive);
    }
}

TEST_F(ClipPlayerTest, PlayingAdvancesBySpeedOverLength) {
    ClipState& lift = AddLift();
    lift.set_speed(0.5f); // 1 s clip at half speed: 30 frames at 60 fps are a quarter of it
    ASSERT_TRUE(player->Play("Lift"));
    Frames(30);
    EXPECT_NEAR(lift.normalizedTime(), 0.25f, kTol);
    EXPECT_NEAR(ColumnY(), 0.75f, kTol);
    // Normalised speed counts clip lengths per second, so 2 on a 1 s clip is a speed of 2. The
    // next 6 frames add 6/60 * 2 = 0.2 to the 0.25 already reached.
    lift.set_normalizedSpeed(1.0f / 0.5f / 1.0f); // normalised speed 2 per second on a 1 s clip
    EXPECT_FLOAT_EQ(lift.speed(), 2.0f);
    Frames(6);
    EXPECT_NEAR(lift.normalizedTime(), 0.45f, kTol);
}

TEST_F(ClipPlayerTest, SpeedZeroPausesButKeepsPlaying) {
    ClipState& lift = AddLift();
    player->Play("Lift");
    Frames(15);
    lift.set_speed(0);
    const float held = lift.normalizedTime();
    const float pose = ColumnY();
    // Moves the column away by hand; the check for the old pose passes only because the paused
    // clip writes it again during the following frames.
    column->transform().set_localPosition({0, 9, 0}); // a paused clip still holds its pose
    Frames(20);
    EXPECT_TRUE(player->IsPlaying("Lift"));
    EXPECT_FLOAT_EQ(lift.normalizedTime(), held);
    EXPECT_FLOAT_EQ(ColumnY(), pose);
    lift.set_speed(1);
    Frames(15);
    EXPECT_NEAR(lift.normalizedTime(), 0.5f, kTol);
}

TEST_F(ClipPlayerTest, NegativeSpeedRunsBackAndClampForeverHoldsTheFirstFrame) {
    ClipState& lift = AddLift();
    lift.set_wrapMode(WrapMode::ClampForever);
    // Starting at the end is required for a backward run: 30 frames lead from 1 to 0.5, and 45
    // more to -0.25, past the start. The time keeps falling while the pose holds the first key.
    lift.set_normalizedTime(1);
    lift.set_speed(-1);
    player->Play("Lift");
    Frames(30);
    EXPECT_NEAR(lift.normalizedTime(), 0.5f, kTol);
    EXPECT_NEAR(ColumnY(), 1.5f, kTol);
    Frames(45);
    EXPECT_NEAR(lift.normalizedTime(), -0.25f, kTol);
    EXPECT_TRUE(player->IsPlaying("Lift"));
    EXPECT_NEAR(ColumnY(), 0.0f, kTol);
}

TEST_F(ClipPlayerTest, WrapModesAtTheEnd) {
    struct Case {
        WrapMode mode;
        bool playing;
        float normalizedTime; // after 1.25 s of a 1 s clip
        float columnY;
    };
    const Case cases[] = {
        {WrapMode::ClampForever, true, 1.25f, 2.0f}, // keeps counting; callers see the overshoot
        {WrapMode::Once, false, 0.0f, 2.0f},         // stops, rewound, the last pose stays
        {WrapMode::Loop, true, 0.25f, 0.75f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        ClipState& lift = AddLift();
        lift.set_wrapMode(c.mode);
        player->Play("Lift");
        Frames(75);
        EXPECT_EQ(player->IsPlaying("Lift"), c.playing);
        EXPECT_NEAR(lift.normalizedTime(), c.normalizedTime, kTol);
        EXPECT_NEAR(ColumnY(), c.columnY, kTol);
        // ClampForever and Loop are still playing here; stopping them lets the next mode begin
        // from a stopped player.
        player->Stop("Lift");
    }
}

TEST_F(ClipPlayerTest, PlayResumesFromTheCurrentTimeAndStopRewindsKeepingThePose) {
    ClipState& lift = AddLift();
    lift.set_normalizedTime(0.5f);
    player->Play("Lift");
    Frames(15);
    EXPECT_NEAR(lift.normalizedTime(), 0.75f, kTol);
    player->Play("Lift"); // already playing: nothing changes
    EXPECT_NEAR(lift.normalizedTime(), 0.75f, kTol);
    player->Stop("Lift");
    EXPECT_FALSE(player->IsPlaying("Lift"));
    EXPECT_EQ(lift.normalizedTime(), 0.0f);
    // A stopped clip no longer writes its pose. The time is back at 0, yet the column stays at
    // 1.75, the height for 0.75 where it was stopped.
    Frames(3);
    EXPECT_NEAR(ColumnY(), 1.75f, kTol);
}

TEST_F(ClipPlayerTest, PlayStopsClipsOfTheSameLayerOnly) {
    ClipState& a = AddLift("A");
    ClipState& b = AddLift("B");
    player->Play("A");
    player->Play("B");
    EXPECT_FALSE(player->IsPlaying("A")) << "both are on layer 0";
    // Playing clips are compared by layer when Play is called, so moving B to layer 1 first is
    // what lets it survive the next Play of A.
    b.set_layer(1);
    player->Play("A");
    EXPECT_TRUE(player->IsPlaying("A"));
    EXPECT_TRUE(player->IsPlaying("B"));
    // Both drive the column; the higher layer is applied last.
    a.set_normalizedTime(0.5f);
    // With both speeds at 0 the times stay put, so the column's height tells which clip wrote
    // last: A gives 1.5 and B gives 2.
    a.set_speed(0);
    b.set_normalizedTime(1.0f);
    b.set_speed(0);
    Frames(1);
    EXPECT_NEAR(ColumnY(), 2.0f, kTol);
    // A layer change counts from the next frame without another Play; A now comes after B and its
    // 1.5 wins.
    a.set_layer(2);
    Frames(1);
    EXPECT_NEAR(ColumnY(), 1.5f, kTol);
    // States are held through pointers, so the references a and b stay usable as the list grows.
    EXPECT_EQ(player->states()[0].get(), &a) << "enumeration keeps list order, not layer order";
}

// A wrong name is answered with null or false, and Stop and Sample on it do nothing.
TEST_F(ClipPlayerTest, UnknownNamesGiveNothing) {
    AddLift();
    EXPECT_EQ(player->GetState("Missing"), nullptr);
    EXPECT_FALSE(player->Play("Missing"));
    EXPECT_FALSE(player->IsPlaying("Missing"));
    player->Stop("Missing");
    player->Sample("Missing");
    EXPECT_FALSE(player->isPlaying());
}

TEST_F(ClipPlayerTest, OnlyPlayingEnabledPlayersAreAnimated) {
    auto& system = runtime.scene().System<AnimationSystem>();
    ClipState& lift = AddLift();
    EXPECT_EQ(system.activeCount(), 0u);
    player->Play("Lift");
    // Play registers the player at once, before a frame has run.
    EXPECT_EQ(system.activeCount(), 1u);
    Frames(6);
    player->set_enabled(false);
    // Disabling keeps the state and its time, so enabling resumes from there: six more frames add
    // 0.1.
    const float held = lift.normalizedTime();
    Frames(6);
    EXPECT_FLOAT_EQ(lift.normalizedTime(), held);
    player->set_enabled(true);
    Frames(6);
    EXPECT_NEAR(lift.normalizedTime(), held + 0.1f, kTol);
    Frames(60); // Once: the clip ends and the player leaves the list
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(system.activeCount(), 0u);
}

TEST_F(ClipPlayerTest, DestroyedChildIsSkippedAndOtherCurvesGoOn) {
    auto clip = Lift();
    clip.curves.push_back({"Base", ClipProperty::localScale, {Key(0, {1, 1, 1}), Key(1, {3, 3, 3})}});
    player->AddClip(clip);
    player->Play("Lift");
    // The clip was bound while the column existed, so playback meets a target that has gone. Base
    // must still reach 1 + (3 - 1) * 0.5 = 2 after half a second.
    runtime.scene().Destroy(*column);
    Frames(30);
    EXPECT_NEAR(base->transform().localScale().x, 2.0f, kTol);
}

// Reads a component's fields the way the scene loader does; references are not used by clips.
class FieldReader final : public ReadContext {
public:
    GameObject* ResolveObject(std::string_view) override { return nullptr; }
    std::string ResolveAsset(std::string_view) override { return {}; }
    std::vector<std::string> errors;

protected:
    // Keeps each message with the position in the data that the base class tracks, so a failed
    // read can be shown by the test.
    void Report(const std::string& message) override { errors.push_back(pointer + ": " + message); }
};

TEST_F(ClipPlayerTest, ClipsComeFromSceneData) {
    const Json fields = Json::parse(R"({
        "autoPlay": "Lift",
        "clips": [ { "name": "Lift", "length": 2,
                     "curves": [ { "path": "Base/Column", "property": "localPosition",
                                   "keys": [ { "time": 0, "value": [0, 0, 0] },
                                             { "time": 2, "value": [0, 4, 0] } ] },
                                 { "path": "Base/Nowhere", "property": "localScale",
                                   "keys": [ { "time": 0, "value": [1, 1, 1] } ] },
                                 { "path": "Base", "property": "active",
                                   "keys": [ { "time": 0, "value": [1, 2] } ] } ] } ] })");
    auto created = ComponentFactory::Create<ClipPlayer>();
    // Fields are read into the component before it is attached. The data is well formed, so the
    // reader reports no errors; the missing paths and the wrong key size come to light when the
    // clip meets an object.
    FieldReader reader;
    ReadFields(*Registry::Instance().Find("ClipPlayer"), created.get(), fields, reader);
    ASSERT_TRUE(reader.errors.empty()) << reader.errors.front();
    // The capture has to exist before AddComponent, because attaching the component is what binds
    // the clips and logs the problems.
    ScopedLogCapture log;
    auto& loaded = static_cast<ClipPlayer&>(column->AddComponent(std::move(created)));
    // The column's own player: its clip names paths from the column, which has no such children.
    EXPECT_TRUE(log.Contains("\"Base/Column\" localPosition: no such child"));
    EXPECT_TRUE(log.Contains("\"Base/Nowhere\" localScale: no such child"));

    auto relocated = ComponentFactory::Create<ClipPlayer>();
    ReadFields(*Registry::Instance().Find("ClipPlayer"), relocated.get(), fields, reader);
    auto& onBed = static_cast<ClipPlayer&>(bed->AddComponent(std::move(relocated)));
    EXPECT_TRUE(log.Contains("\"Base\" active: a key needs 1 value(s), has 2"));
    // No frame has run since the component was attached, so autoPlay takes effect during
    // AddComponent.
    EXPECT_TRUE(onBed.IsPlaying("Lift")) << "autoPlay";
    EXPECT_FLOAT_EQ(onBed["Lift"]->length(), 2.0f);
    Frames(30);
    // 30 frames are 0.5 s of a 2 s clip, a quarter of the way to 4 m.
    EXPECT_NEAR(ColumnY(), 1.0f, kTol);
    // The player on the column keeps running its clip although its position and scale curves found
    // no target.
    EXPECT_TRUE(loaded.IsPlaying("Lift"));
}

// The covering sphere of a teleport darkens by its material's opacity alone, whatever its tint.
TEST_F(ClipPlayerTest, MaterialColourAndOpacityCurves) {
    // The renderers must be there before AddClip, which looks them up and logs a missing one
    // straight away.
    auto& tinted = base->AddComponent<Renderer>();
    auto& sphere = column->AddComponent<Renderer>();
    sphere.set_color({0.2f, 0.3f, 0.4f, 0.0f});
    ScopedLogCapture log;
    // The last two curves are meant to be refused: an empty path is the player's own object, which
    // has no Renderer, and the second colour curve has three values instead of four. Were that one
    // applied, Base would end up with red at 1 instead of 0.5.
    player->AddClip({"Darken",
                     1.0f,
                     {{"Base", ClipProperty::color, {{0, {1, 1, 1, 1}}, {1, {0, 0, 0, 0.5f}}}},
                      {"Base/Column", ClipProperty::alpha, {{0, {0}}, {1, {1}}}},
                      {"", ClipProperty::alpha, {{0, {0}}}},
                      {"Base", ClipProperty::color, {{0, {1, 1, 1}}}}}});
    EXPECT_TRUE(log.Contains("\"\" alpha: the object has no Renderer"));
    EXPECT_TRUE(log.Contains("\"Base\" color: a key needs 4 value(s), has 3"));
    player->GetState("Darken")->set_normalizedTime(0.5f);
    player->Sample("Darken");
    const Color colour = tinted.color();
    EXPECT_NEAR(colour.x, 0.5f, kTol);
    EXPECT_NEAR(colour.w, 0.75f, kTol);
    const Color faded = sphere.color();
    EXPECT_NEAR(faded.w, 0.5f, kTol);
    EXPECT_NEAR(faded.x, 0.2f, kTol) << "the tint stays";
    EXPECT_NEAR(faded.z, 0.4f, kTol);
}

} // namespace
} // namespace tavrel

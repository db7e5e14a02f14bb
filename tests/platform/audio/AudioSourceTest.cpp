/*
 * Checks when an AudioSource plays, pauses and stops by stepping a Runtime at 60 frames per second
 * and counting frames. The audio device is switched off and the clips are silence made in memory,
 * so playing is judged by simulated time alone: a clip of s seconds should last s * 60 frames. The
 * fixture sets up a scene and runs one frame before each test. A test then typically adds a
 * source, gives it a clip and measures with FramesPlaying how long it goes on.
 */
#include "platform/audio/AudioSource.h"
#include "platform/core/Runtime.h"
#include "platform/reflect/Reflect.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace tavrel {
namespace {

// The path only labels the reference; the clip is made in memory, so no file is needed.
AssetRef<AudioClip> Clip(const char* name, double seconds) {
    return AssetRef<AudioClip>(std::string(name) + ".wav", AudioClip::Silence(name, seconds));
}

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Before the device is first opened: tests never make a sound, wherever they run.
        setenv("TAVREL_AUDIO", "off", 1);
        runtime.SetScene(std::make_unique<Scene>());
        // Calls between frames happen at the last frame's time; start from a frame that has run.
        runtime.RunFrame();
    }
    // Frames from now until the source stops playing (at most `limit`).
    int FramesPlaying(const AudioSource& source, int limit = 1000) {
        // Playing is checked before each frame, so a source that has already stopped gives 0. One
        // that never stops gives the limit, which is how looping is tested.
        int frames = 0;
        while (source.isPlaying() && frames < limit) {
            runtime.RunFrame();
            ++frames;
        }
        return frames;
    }
    AudioSource& Source() { return runtime.scene().CreateGameObject("Speaker").AddComponent<AudioSource>(); }

    Runtime runtime{60};
};

TEST_F(AudioSourceTest, PlayingFollowsTheSimulatedClock) {
    AudioSource& source = Source();
    EXPECT_FALSE(runtime.context().Service<AudioDevice>().available());
    source.set_clip(Clip("half", 0.5));
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(FramesPlaying(source), 30);
    EXPECT_FLOAT_EQ(source.time(), 0.5f);

    source.loop = true;
    source.Play();
    // The limit is reached while still playing. 200 frames are 3.333 s; six full rounds of 0.5 s
    // take 3 s, which leaves a position of 0.333 s.
    EXPECT_EQ(FramesPlaying(source, 200), 200);
    EXPECT_NEAR(source.time(), 200.0 / 60.0 - 3.0, 1e-4);
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, PlayWithoutAClipDoesNothingAndPlayAgainRestarts) {
    AudioSource& source = Source();
    source.Play();
    EXPECT_FALSE(source.isPlaying());
    source.set_clip(Clip("one", 1.0));
    source.Play();
    runtime.RunFor(0.75);
    // Starting over takes all 60 frames; carrying on from 0.75 s would take only 15.
    source.Play();
    EXPECT_EQ(FramesPlaying(source), 60);
}

TEST_F(AudioSourceTest, NewClipStopsTheOldOneAndPlaysFromTheStart) {
    AudioSource& source = Source();
    source.set_clip(Clip("long", 5.0));
    source.Play();
    runtime.RunFor(1.0);
    source.set_clip(Clip("short", 0.25));
    // Changing the clip stops playback and does not start the new one; that takes another Play.
    EXPECT_FALSE(source.isPlaying());
    source.Play();
    EXPECT_EQ(FramesPlaying(source), 15);
}

TEST_F(AudioSourceTest, OneShotsPlayOverTheClipAndStopEndsThemAll) {
    AudioSource& source = Source();
    const auto main = Clip("main", 0.25);
    source.set_clip(main);
    source.Play();
    source.PlayOneShot(Clip("click", 0.5));
    // A one-shot plays beside the source's own clip and does not replace it.
    EXPECT_EQ(source.clip, main);
    // The main clip ends after 15 frames; the one-shot keeps the source playing until 30.
    EXPECT_EQ(FramesPlaying(source), 30);

    source.PlayOneShot(Clip("click", 0.5));
    // Two overlapping one-shots, with the main clip already finished: a single Stop must end both.
    source.PlayOneShot(Clip("click", 0.5));
    runtime.RunFrame();
    EXPECT_TRUE(source.isPlaying());
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsThePosition) {
    AudioSource& source = Source();
    source.set_clip(Clip("one", 1.0));
    source.Play();
    runtime.RunFor(0.5);
    source.Pause();
    EXPECT_FALSE(source.isPlaying());
    // The clock runs on for 2 s while paused. The position must stay at 0.5 s, which leaves 30
    // frames of the 1 s clip.
    runtime.RunFor(2.0);
    EXPECT_NEAR(source.time(), 0.5, 1e-4);
    source.UnPause();
    EXPECT_EQ(FramesPlaying(source), 30);

    source.Stop();
    // A position set while stopped is where Play begins: 1 - 0.75 = 0.25 s, or 15 frames.
    source.set_time(0.75f);
    source.Play();
    EXPECT_EQ(FramesPlaying(source), 15);
}

// A component that takes over the source in Start, as an instruction player does.
class OwnClipPlayer : public Component {
public:
    void Start() override {
        AudioSource* source = GetComponent<AudioSource>();
        // Must be recorded first, since set_clip stops the source.
        playingAtStart = source->isPlaying();
        source->playOnAwake = false;
        source->set_clip(own);
        source->Play();
    }
    AssetRef<AudioClip> own;
    bool playingAtStart = false;
};

TEST_F(AudioSourceTest, PlayOnAwakePlaysWhenTheObjectBecomesActive) {
    GameObject& speaker = runtime.scene().CreateGameObject("Speaker");
    // Kept inactive during setup, so that the source has its clip by the time activation looks at
    // playOnAwake.
    speaker.SetActive(false);
    AudioSource& source = speaker.AddComponent<AudioSource>();
    source.clip = Clip("awake", 1.0);
    EXPECT_FALSE(source.isPlaying());
    speaker.SetActive(true);
    EXPECT_TRUE(source.isPlaying());

    // Deactivating stops it; activating again plays it again from the start.
    runtime.RunFor(0.5);
    speaker.SetActive(false);
    EXPECT_FALSE(source.isPlaying());
    speaker.SetActive(true);
    // The clip was stopped 0.5 s in, so resuming it would give 30 frames instead of 60.
    EXPECT_EQ(FramesPlaying(source), 60);

    source.playOnAwake = false;
    speaker.SetActive(false);
    speaker.SetActive(true);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, ComponentThatClearsPlayOnAwakeInStartReplacesTheClip) {
    GameObject& speaker = runtime.scene().CreateGameObject("Speaker");
    speaker.SetActive(false);
    AudioSource& source = speaker.AddComponent<AudioSource>();
    source.clip = Clip("scene", 5.0);
    auto& player = speaker.AddComponent<OwnClipPlayer>();
    player.own = Clip("instruction", 0.5);
    speaker.SetActive(true);
    // Start runs in this frame, after activation has already begun the 5 s scene clip. Its Play
    // happens at this frame's time, so the new clip still has its full 30 frames left below.
    runtime.RunFrame();
    EXPECT_TRUE(player.playingAtStart);
    EXPECT_EQ(source.clip, player.own);
    EXPECT_EQ(FramesPlaying(source), 30);
}

TEST_F(AudioSourceTest, RegisteredForSceneDataAndEventLists) {
    const TypeInfo* type = Registry::Instance().Find("AudioSource");
    ASSERT_NE(type, nullptr);
    for (const char* field : {"clip", "playOnAwake", "loop", "volume"})
        EXPECT_NE(type->FindField(field), nullptr) << field;
    // Methods are looked up by name and argument count, which is how the two forms of PlayOneShot
    // are told apart.
    for (auto [method, args] :
         {std::pair{"Play", 0}, {"Stop", 0}, {"PlayOneShot", 1}, {"PlayOneShot", 2}, {"set_clip", 1}})
        EXPECT_NE(type->FindMethod(method, args), nullptr) << method;
    AudioSource& source = Source();
    source.set_clip(Clip("half", 0.5));
    // Called through the registry with an empty argument list, Play must act as it does when
    // called directly.
    type->FindMethod("Play", 0)->Call(source, Json::array());
    EXPECT_EQ(type->FindProperty("isPlaying")->get(source), Json(true));
    const AudioSource defaults;
    EXPECT_TRUE(defaults.playOnAwake);
    EXPECT_FALSE(defaults.loop);
    EXPECT_FLOAT_EQ(defaults.volume, 1.0f);
}

} // namespace
} // namespace tavrel

// The desktop rig driver fed a synthetic event sequence through the input hook (no window), the
// session it records, and that recording replayed headless through the scenario runner.
#include "app/Commands.h"
#include "app/sim/HeadsetFocus.h"
#include "app/sim/PoseTrack.h"
#include "app/sim/RigDriver.h"
#include "app/sim/SessionRecorder.h"
#include "platform/canvas/HandPinch.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneLoader.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace tavrel::test {
namespace {

namespace fs = std::filesystem;

// Shared by the runtime, the driver's time step and the recorder. They must agree, or a second of
// simulated walking would not cover a second's distance.
constexpr double kFps = 90;
const char* const kSkip = "TabletSystem/Tablet/Screen/Onboarding/Step1/Skip";

// The showroom with the rig driven by a RigDriver in the input phase, as the window drives it.
class DrivenShowroom {
public:
    DrivenShowroom() : runtime(kFps) {
        setenv("TAVREL_AUDIO", "off", 1);
        auto loaded = LoadSceneFile(fs::path(TAVREL_SOURCE_DIR) / "scenes" / "showroom.json", {});
        // Throwing here fails the test at construction, before any test body can use a scene that
        // did not load.
        if (!loaded.ok()) throw std::runtime_error(loaded.errors.front().ToString());
        runtime.SetScene(std::move(loaded.scene));
        InputState& input = runtime.input();
        // The sinks keep a reference to the runtime's input state, so the runtime has to outlive
        // the driver; the member order below sees to that.
        driver.SetSinks([&input](KeyCode key, bool held) { input.SetKeyHeld(key, held); },
                        [&input](std::string_view axis, float value) { input.SetAxis(axis, value); });
        runtime.SetInputHook([this] {
            // The driver moves the rig before the recorder samples it, so a recorded frame holds
            // the pose of that same frame. The recorder is empty unless a test emplaces one.
            driver.Apply(runtime.scene(), static_cast<float>(1 / kFps));
            if (recorder) recorder->Sample(runtime);
        });
    }
    // The path must exist in the scene, as the lookup result is dereferenced directly.
    GameObject& Find(const std::string& path) { return *runtime.scene().Find(path); }
    void Seconds(double seconds) { runtime.RunFor(seconds); }

    // Turns the head toward `point` with a right-button drag, as a user looks at what they reach for.
    void LookAt(const Vector3& point) {
        // The angles are measured from world +Z while the drag turns the head from where it
        // already looks, so this aims correctly for a head that still faces level along +Z. A
        // point one metre ahead and one to the right gives a yaw of 45; `to.y` is negated so that
        // a point below the eyes gives a positive pitch, which is a drag down the view.
        const Vector3 to = point - Find("Rig/CenterEyeAnchor").transform().position();
        const float degrees = 180.0f / 3.14159265f;
        const float yaw = std::atan2(to.x, to.z) * degrees;
        const float pitch = std::atan2(-to.y, std::hypot(to.x, to.z)) * degrees;
        const auto& settings = driver.settings();
        driver.Queue(DesktopEvent::Click(DesktopEvent::Button::Right, true));
        driver.Queue(DesktopEvent::Move(0.5f, 0.5f));
        // Positions are fractions of the view, and the turn rate is per view width. A vertical
        // fraction is therefore scaled by the aspect: at 180 degrees per view and an aspect of
        // 1.6, a pitch of 18 degrees is 0.1 of the width but 0.16 of the height.
        driver.Queue(DesktopEvent::Move(0.5f + yaw / settings.turnDegreesPerView,
                                        0.5f + pitch * settings.aspect / settings.turnDegreesPerView));
        driver.Queue(DesktopEvent::Click(DesktopEvent::Button::Right, false));
        // Queued events take effect when frames run, so these few frames turn the head before the
        // caller measures from it.
        Seconds(0.05);
    }
    // Puts the cursor over `point` and sets the reach `shortBy` metres short of it: a poke (which
    // goes 0.12 m past the reach) passes through it, a resting fingertip does not touch it.
    void AimAt(const Vector3& point, float shortBy) {
        const Vector3 head = Find("Rig/CenterEyeAnchor").transform().position();
        const Quaternion rotation = Find("Rig/CenterEyeAnchor").transform().rotation();
        // In head space z points ahead, and the divisions by `local.z` below need the point to be
        // in front of the eyes; hence LookAt comes first in the tests.
        const Vector3 local = glm::inverse(rotation) * (point - head);
        const auto& settings = driver.settings();
        const float tanHalf = std::tan(settings.fieldOfView * 0.5f * 3.14159265f / 180.0f);
        // Projects the point to view fractions. A point straight ahead gives 0.5 for both; one on
        // the right edge has `local.x / local.z` equal to `tanHalf * aspect` and gives x = 1. The
        // y axis is flipped, so the top edge gives 0.
        const float x = (local.x / local.z / (tanHalf * settings.aspect) + 1) / 2;
        const float y = (1 - local.y / local.z / tanHalf) / 2;
        // With `shortBy` at 0.06 the finger rests 6 cm before the point, and a poke of 0.12 m ends
        // 6 cm behind it. A `shortBy` above 0.12 would never get there.
        driver.set_reach(glm::length(point - head) - shortBy);
        // No frames run here, unlike in LookAt, so the caller must let time pass before it reads
        // the hand.
        driver.Queue(DesktopEvent::Move(x, y));
    }
    Vector3 RightIndexTip() { return Find("Rig/RightHand/Finger2").transform().position(); }

    ScopedLogCapture log;
    // Members are destroyed in reverse order: the recorder and the driver go before the runtime
    // whose input the sinks refer to.
    Runtime runtime;
    RigDriver driver;
    std::optional<SessionRecorder> recorder;
};

TEST(RigDriver, ACursorPokePressesTheTabletButtonThroughItsTriggerVolume) {
    DrivenShowroom world;
    world.Seconds(0.5);
    // The position is a copy taken before the head turns; the later distance checks rely on the
    // button staying where it is.
    const Vector3 skip = world.Find(kSkip).transform().position();
    world.LookAt(skip);
    world.AimAt(skip, 0.06f);
    world.Seconds(0.3);
    // The reach stops 0.06 m short, which leaves one centimetre of tolerance.
    EXPECT_LT(glm::length(world.RightIndexTip() - skip), 0.07f) << "the fingertip rests on the view ray";
    EXPECT_TRUE(world.Find("TabletSystem/Tablet/Screen/Onboarding").activeSelf())
        << "a fingertip short of the button does not press it";

    // Press and release are queued together, so the poke has to run its full way out and back
    // without the button being held; 0.4 s leaves time for both.
    world.driver.Queue(DesktopEvent::Click(DesktopEvent::Button::Left, true));
    world.driver.Queue(DesktopEvent::Click(DesktopEvent::Button::Left, false));
    world.Seconds(0.4);
    EXPECT_FALSE(world.Find("TabletSystem/Tablet/Screen/Onboarding").activeSelf());
    EXPECT_TRUE(world.Find("TabletSystem/Tablet/Screen/CorviaX").activeSelf())
        << "the Skip button's event list ran, as a scenario poke makes it";
    EXPECT_LT(glm::length(world.RightIndexTip() - skip), 0.07f) << "the poke came back to the reach";
}

TEST(RigDriver, HeadTurnsWithinItsPitchLimitAndWalkingMovesHeadAndHandsTogether) {
    DrivenShowroom world;
    world.Seconds(0.1);
    const Vector3 head = world.Find("Rig/CenterEyeAnchor").transform().position();
    const Vector3 leftHand = world.Find("Rig/LeftHand").transform().position();
    world.driver.Queue(DesktopEvent::Click(DesktopEvent::Button::Right, true));
    world.driver.Queue(DesktopEvent::Move(0.5f, 0.5f));
    world.driver.Queue(DesktopEvent::Move(0.75f, 3.0f)); // far below the view: pitch clamps
    world.driver.Queue(DesktopEvent::Click(DesktopEvent::Button::Right, false));
    world.Seconds(0.1);
    const Vector3 angles = world.Find("Rig/CenterEyeAnchor").transform().eulerAngles();
    // The drag covers 0.25 of the view width, which at 180 degrees per view is 45 degrees.
    EXPECT_NEAR(angles.y, 45, 0.01);
    EXPECT_NEAR(angles.x, world.driver.settings().pitchLimit, 0.01);

    world.driver.Queue(DesktopEvent::Key(KeyCode::D, true));
    world.Seconds(0.5);
    world.driver.Queue(DesktopEvent::Key(KeyCode::D, false));
    // R is pressed after a sideways walk with the head still turned, so both the position and the
    // heading have something to restore.
    world.driver.Queue(DesktopEvent::Key(KeyCode::R, true));
    world.driver.Queue(DesktopEvent::Key(KeyCode::R, false));
    world.Seconds(0.05);
    EXPECT_NEAR(glm::length(world.Find("Rig/CenterEyeAnchor").transform().position() - head), 0, 1e-4)
        << "R brings the walked head back to the start";
    EXPECT_FALSE(world.runtime.input().GetKey(KeyCode::D)) << "a released key is released for the scene";
    world.driver.Queue(DesktopEvent::Key(KeyCode::W, true));
    world.Seconds(1.0);
    EXPECT_FLOAT_EQ(world.runtime.input().GetAxis("Vertical"), 1) << "walking feeds the axis scenes read";
    world.driver.Queue(DesktopEvent::Key(KeyCode::W, false));
    world.Seconds(0.1);
    const Vector3 walkedHead = world.Find("Rig/CenterEyeAnchor").transform().position() - head;
    const Vector3 walkedHand = world.Find("Rig/LeftHand").transform().position() - leftHand;
    // This also proves that R reset the heading: walking ahead at a yaw of 45 would cover just
    // 0.71 of the distance along z. The tolerance absorbs the frames at either end of the key
    // press.
    EXPECT_NEAR(walkedHead.z, world.driver.settings().walkSpeed * 1.0, 0.05)
        << "recentred, then straight ahead";
    // Both baselines were taken before the turn and the first walk, so a hand left behind by
    // either, or by the recentring, would show up here.
    EXPECT_NEAR(glm::length(walkedHead - walkedHand), 0, 1e-4);
    EXPECT_FLOAT_EQ(world.runtime.input().GetAxis("Vertical"), 0);
}

TEST(RigDriver, SpaceClosesTheCursorHandsThumbOntoItsIndexTip) {
    DrivenShowroom world;
    world.Seconds(0.1);
    auto gap = [&](const char* thumb, const char* index) {
        return glm::length(world.Find(thumb).transform().position() -
                           world.Find(index).transform().position());
    };
    // Establishes that the hand is open to begin with; without it the closed gap below would prove
    // nothing.
    EXPECT_GT(gap("Rig/RightHand/Finger1", "Rig/RightHand/Finger2"), 0.05f);
    world.driver.Queue(DesktopEvent::Key(KeyCode::Space, true));
    world.Seconds(0.1);
    EXPECT_LT(gap("Rig/RightHand/Finger1", "Rig/RightHand/Finger2"), 0.02f);
    EXPECT_GT(gap("Rig/LeftHand/Finger3", "Rig/LeftHand/Finger4"), 0.05f) << "only the cursor hand";
    EXPECT_TRUE(IsPinching(world.Find("Rig/RightHand"))) << "what the grabs read";
    EXPECT_FALSE(IsPinching(world.Find("Rig/LeftHand")));
    // Space is still held, so Shift alone moves the pinch: the right hand must open and the left
    // one close.
    world.driver.Queue(DesktopEvent::Key(KeyCode::LeftShift, true));
    world.Seconds(0.1);
    EXPECT_GT(gap("Rig/RightHand/Finger1", "Rig/RightHand/Finger2"), 0.05f);
    EXPECT_LT(gap("Rig/LeftHand/Finger3", "Rig/LeftHand/Finger4"), 0.02f)
        << "Shift hands the cursor to the left";
}

TEST(PoseTrack, EachEntryPosesItsPartFromItsOwnFrameOn) {
    TestWorld world;
    GameObject& rig = world.Create("Rig");
    GameObject& head = world.Create("Head", &rig);
    // An entry is a frame number, a position and three Euler angles. The head gets height 1 from
    // frame 0, then height 2 and a yaw of 90 from frame 2.
    const Json parts = Json::parse(R"({ "Head": [[0, 0, 1, 0, 0, 0, 0], [2, 0, 2, 0, 0, 90, 0]] })");
    PoseTrackPlayer track(rig, parts);
    std::vector<float> heights;
    for (int frame = 0; frame < 4; ++frame) {
        track.Advance();
        heights.push_back(head.transform().localPosition().y);
    }
    // Poses are stepped, not blended: frame 1 keeps height 1 instead of 1.5, and frame 3 keeps the
    // last entry.
    EXPECT_EQ(heights, (std::vector<float>{1, 1, 2, 2}));
    EXPECT_NEAR(head.transform().localEulerAngles().y, 90, 1e-3);
}

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A click into another window must not end a training session as a headset taken off would; H
// stands for taking the headset off and putting it back. Outside a session the window's focus holds.
TEST(HeadsetFocus, WindowFocusCountsOnlyOutsideASessionAndHTogglesTheHeadset) {
    using Type = DesktopEvent::Type;
    // Focus events are told apart by their type alone, so the other fields keep their defaults.
    auto focusEvent = [](Type type) {
        DesktopEvent event;
        event.type = type;
        return event;
    };
    HeadsetFocus outside;
    // The second argument says whether a session is running. The result is the new focus to pass
    // on, or nullopt when the event changes nothing.
    EXPECT_EQ(outside.Handle(focusEvent(Type::FocusLost), false), std::optional<bool>(false));
    EXPECT_EQ(outside.Handle(focusEvent(Type::FocusGained), false), std::optional<bool>(true));
    EXPECT_FALSE(outside.ignoredWindowFocus());

    HeadsetFocus session;
    EXPECT_EQ(session.Handle(focusEvent(Type::FocusLost), true), std::nullopt);
    EXPECT_EQ(session.Handle(focusEvent(Type::FocusGained), true), std::nullopt);
    EXPECT_TRUE(session.ignoredWindowFocus());
    // Presses of H alternate: the first takes the headset off, its release is ignored, and the
    // second puts it back on. G in between must leave that state alone.
    EXPECT_EQ(session.Handle(DesktopEvent::Key(KeyCode::H, true), true), std::optional<bool>(false));
    EXPECT_FALSE(session.headsetOn());
    EXPECT_EQ(session.Handle(DesktopEvent::Key(KeyCode::H, false), true), std::nullopt)
        << "the key's release";
    EXPECT_EQ(session.Handle(DesktopEvent::Key(KeyCode::G, true), true), std::nullopt);
    EXPECT_EQ(session.Handle(DesktopEvent::Key(KeyCode::H, true), true), std::optional<bool>(true));
    EXPECT_TRUE(session.headsetOn());
}

TEST(SessionRecorder, ARecordedPokeReplaysHeadlessWithItsExpectationsHoldingTwiceAlike) {
    // The process id keeps test processes that run at the same time from sharing a file.
    const fs::path file =
        fs::temp_directory_path() / ("tavrel-recording-" + std::to_string(getpid()) + ".json");
    {
        DrivenShowroom world;
        // Set before the first frame runs, so the recording starts where a replay starts, with the
        // freshly loaded scene.
        world.recorder.emplace(kFps);
        world.Seconds(0.5);
        world.LookAt(world.Find(kSkip).transform().position());
        world.AimAt(world.Find(kSkip).transform().position(), 0.06f);
        world.Seconds(0.2);
        world.driver.Queue(DesktopEvent::Click(DesktopEvent::Button::Left, true));
        world.driver.Queue(DesktopEvent::Key(KeyCode::Alpha1, true));
        world.Seconds(0.5);
        world.driver.Queue(DesktopEvent::Key(KeyCode::Alpha1, false));
        world.Seconds(0.2);
        ASSERT_TRUE(world.Find("TabletSystem/Tablet/Screen/CorviaX").activeSelf());
        // Ended mid-stride: the final checks hold only if they are read at the frame they describe.
        world.driver.Queue(DesktopEvent::Key(KeyCode::A, true));
        world.Seconds(0.3);
        std::string error;
        ASSERT_TRUE(world.recorder->Write(world.runtime, file, error)) << error;
    }
    {
        // A recording is a scenario like any other: a check added by hand holds as well.
        Json document = Json::parse(ReadAll(file));
        // The added check is placed at the recording's own end, where the panel seen active above
        // is still expected to be.
        const double end = document["duration"].get<double>();
        document["steps"].push_back(
            {{"at", end}, {"expect", "@TabletSystem/Tablet/Screen/CorviaX"}, {"active", true}});
        std::ofstream(file) << document.dump();
    }
    // Read again after the rewrite, since this text is what gets replayed. The rewrite puts no
    // spaces after colons, so neither do the strings searched for.
    const std::string recording = ReadAll(file);
    EXPECT_NE(recording.find("\"track\":\"@Rig\""), std::string::npos) << recording.substr(0, 400);
    EXPECT_NE(recording.find("\"key\":\"Alpha1\""), std::string::npos) << "keys the scene sees are kept";
    EXPECT_NE(recording.find("\"field\":\"_bedMovements[0]._sliderValue\""), std::string::npos);

    auto replay = [&] {
        RunOptions options;
        options.scene = fs::path(TAVREL_SOURCE_DIR) / "scenes" / "showroom.json";
        options.scenario = file;
        std::ostringstream out, err;
        const int code = RunCommand(options, out, err);
        EXPECT_EQ(code, 0) << out.str() << err.str();
        return out.str();
    };
    const std::string first = replay();
    // Both replays run in this process, so state left behind by the first would show as a
    // difference in the second's output.
    EXPECT_EQ(first, replay()) << "a replay narrates the same, frame for frame";
    EXPECT_NE(first.find("Scenario passed"), std::string::npos);
    fs::remove(file);
}

} // namespace
} // namespace tavrel::test

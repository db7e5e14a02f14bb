// The interaction kit the tablet is made of: poke buttons and their colour visual, the hand grab,
// and the video player behind the video panel.
#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/FingerTip.h"
#include "platform/canvas/HandGrabInteractable.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/PokeButton.h"
#include "platform/canvas/PokeButtonColorVisual.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/video/VideoPlayer.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavrel::test {
namespace {

// Checks poke buttons, their tint, the hand grab and video playback on a simulated clock of 50
// frames per second. The Poke fixture moves a tagged fingertip from place to place and counts what
// the buttons report; a press comes from the path between two frames, not from overlap alone, so
// the tip's position in the previous frame matters. Grab reuses that fingertip as the child of a
// hand and adds pinches. Tests set positions first and then run a frame, since events are raised
// while frames run. The tip rests at kAway, more than a metre from the buttons.
const Vector3 kAway{0, 0, -1};

// One physics step per frame (50 fps, 0.02 s steps), a fingertip and a button.
class Poke : public ::testing::Test {
protected:
    // The two separate frames matter: the first gets past time 0, the second records the tip at
    // its resting place, so the first move in a test has a known starting point.
    Poke() {
        world.Frames(1); // time 0 has no fixed step
        tip = &world.Create("Finger2");
        tip->set_tag("UITouchCollider");
        auto& sphere = tip->AddComponent<SphereCollider>();
        sphere.radius = 0.008f;
        sphere.isTrigger = true;
        fingerTip = &tip->AddComponent<FingerTip>();
        tip->transform().set_position(kAway);
        world.Frames(1); // the tip is seen where it starts
    }

    // The box is 0.02 deep, so a button at z = 0.4 has its front face at 0.39 and its back at
    // 0.41. Press and release go to `heard` under the button's name, while held frames are only
    // counted, in one total for all buttons.
    PokeButton& MakeButton(const std::string& name, const Vector3& at, GameObject* parent = nullptr) {
        GameObject& object = world.Create(name, parent);
        object.transform().set_position(at);
        auto& volume = object.AddComponent<BoxCollider>();
        volume.size = {0.03f, 0.03f, 0.02f};
        volume.isTrigger = true;
        auto& button = object.AddComponent<PokeButton>();
        button.onPress.AddListener([this, name] { heard.push_back(name + " press"); });
        button.onRelease.AddListener([this, name] { heard.push_back(name + " release"); });
        button.whileHeld.AddListener([this] { ++held; });
        return button;
    }

    TestWorld world{50};
    GameObject* tip = nullptr;
    FingerTip* fingerTip = nullptr;
    std::vector<std::string> heard;
    int held = 0;
};

TEST_F(Poke, TouchPressesHoldsEveryFrameAndReleasesOnLeaving) {
    PokeButton& button = MakeButton("Height", {0, 1, 0.4f});
    world.Frames(2);
    EXPECT_TRUE(heard.empty());

    tip->transform().set_position({0.005f, 1.002f, 0.4f});
    world.Frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"Height press"}));
    EXPECT_TRUE(button.isPressed());
    world.Frames(4);
    // The frame of the press counts as held too: 1 + 4 = 5. The frame of the release does not, so
    // the count is still 5 at the end.
    EXPECT_EQ(held, 5);
    EXPECT_EQ(heard.size(), 1u) << "staying inside is no second press";

    tip->transform().set_position(kAway);
    world.Frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"Height press", "Height release"}));
    world.Frames(3);
    EXPECT_EQ(held, 5);
}

// Two wrong touches at once: the real fingertip goes to a button whose parent group is not
// interactable, and a plain sphere without the tag or a FingerTip sits in a free button. One list
// covers both, so it must stay empty.
TEST_F(Poke, OtherCollidersAndLockedPanelsDoNotPress) {
    GameObject& panel = world.Create("Panel");
    CanvasGroup& group = panel.AddComponent<CanvasGroup>();
    group.interactable = false;
    MakeButton("Locked", {0.2f, 1, 0.4f}, &panel);
    MakeButton("Free", {0, 1, 0.4f});
    GameObject& palm = world.Create("Palm");
    auto& palmVolume = palm.AddComponent<SphereCollider>();
    palmVolume.radius = 0.02f;
    palmVolume.isTrigger = true;
    palm.transform().set_position({0, 1, 0.4f});
    tip->transform().set_position({0.2f, 1, 0.4f});
    world.Frames(3);
    EXPECT_TRUE(heard.empty());
}

TEST_F(Poke, AButtonThatAppearsUnderTheFingerWaitsForTheFingerToComeBack) {
    GameObject& screen = world.Create("NextScreen");
    screen.SetActive(false);
    MakeButton("Next", {0, 1, 0.4f}, &screen);
    tip->transform().set_position({0, 1, 0.4f});
    // Settles the tip at the button's place while the screen is still hidden. Without this frame
    // its move from kAway would fall in the same frame as the button's appearance and could count
    // as a press.
    world.Frames(1);

    screen.SetActive(true);
    world.Frames(3);
    EXPECT_TRUE(heard.empty());

    tip->transform().set_position(kAway);
    world.Frames(1);
    // Coming back from the front crosses the face, and that is what presses; the three frames
    // spent inside the volume did not.
    tip->transform().set_position({0, 1, 0.4f});
    world.Frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"Next press"}));
}

TEST_F(Poke, HidingAPressedButtonDropsThePressWithoutARelease) {
    PokeButton& button = MakeButton("Rotate", {0, 1, 0.4f});
    tip->transform().set_position({0, 1, 0.4f});
    world.Frames(2);
    // Hiding clears the pressed state without an onRelease, so code that pairs press with release
    // cannot count on getting both. The held count stops at the two frames before.
    button.gameObject().SetActive(false);
    world.Frames(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"Rotate press"}));
    EXPECT_FALSE(button.isPressed());
    EXPECT_EQ(held, 2);
}

// A button at (0, 1, 0.4) with its face towards -Z, 1 cm in front of its centre; the tip moves from
// `from` to `to` in one frame.
struct Sweep {
    const char* name;
    Vector3 from, to;
    bool presses;
};

// Takes the fixture from Poke and adds only the parameter, so the plain Poke tests are not
// repeated for each sweep.
class PokeSweep : public Poke, public ::testing::WithParamInterface<Sweep> {};

TEST_P(PokeSweep, OnlyATipCrossingTheFaceFromTheFrontPresses) {
    const Sweep& sweep = GetParam();
    MakeButton("Height", {0, 1, 0.4f});
    tip->transform().set_position(sweep.from);
    // Settles the starting point, so the sweep is measured from there and not from kAway. This
    // approach must not press either, because `heard` counts events from both moves.
    world.Frames(2);
    tip->transform().set_position(sweep.to);
    // Exactly one frame: a tip that has passed right through could be released in a later one, and
    // that event would be counted as well.
    world.Frames(1);
    EXPECT_EQ(heard.size(), sweep.presses ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Poke, PokeSweep,
    ::testing::Values(Sweep{"StraightIn", {0, 1, 0.35f}, {0, 1, 0.4f}, true},
                      // 8 cm in one frame, from 4 cm before the face to 3 cm past the back: no overlap
                      // is ever seen, and still it is a press.
                      Sweep{"FastThrough", {0, 1, 0.35f}, {0, 1, 0.43f}, true},
                      Sweep{"SlantedWithinTheAngle", {0.03f, 1, 0.35f}, {0, 1, 0.4f}, true},
                      Sweep{"FromBehind", {0, 1, 0.45f}, {0, 1, 0.4f}, false},
                      Sweep{"FromTheSide", {0.05f, 1, 0.4f}, {0, 1, 0.4f}, false},
                      Sweep{"GrazingPastTheAngle", {-0.06f, 1, 0.38f}, {0, 1, 0.4f}, false},
                      Sweep{"BesideTheFace", {0.04f, 1, 0.35f}, {0.04f, 1, 0.4f}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Poke, APressedTipIsDrawnOnTheFaceWhileTrackingGoesOnThrough) {
    PokeButton& button = MakeButton("Height", {0, 1, 0.4f});
    GameObject& drawn = world.Create("DrawnTip");
    fingerTip->drawn = &drawn.transform();
    tip->transform().set_position({0, 1, 0.35f});
    world.Frames(1);
    // 0.42 is 0.01 past the back of the box, more than the tip's radius, so the button is pressed
    // because the path crossed it and not because the two overlap.
    tip->transform().set_position({0, 1, 0.42f});
    world.Frames(1);
    ASSERT_TRUE(button.isPressed());
    EXPECT_NEAR(tip->transform().position().z, 0.42f, 1e-6f) << "the tracked tip is not moved";
    // The tip is drawn with its surface on the face: the face at 0.39 less the radius of 0.008
    // gives 0.382 for its centre.
    EXPECT_NEAR(drawn.transform().position().z, 0.39f - 0.008f, 1e-4f) << "drawn touching the face";

    tip->transform().set_position({0, 1, 0.3f});
    world.Frames(1);
    EXPECT_FALSE(button.isPressed());
    EXPECT_NEAR(drawn.transform().position().z, 0.3f, 1e-6f) << "free again, drawn where it is";
}

TEST_F(Poke, ColourVisualFollowsTheButtonState) {
    PokeButton& button = MakeButton("Tinted", {0, 1, 0.4f});
    GameObject& background = world.Create("Background", &button.gameObject());
    auto& image = background.AddComponent<Image>();
    auto& visual = background.AddComponent<PokeButtonColorVisual>();
    visual.image = &image;
    visual.OnDisable();
    visual.OnEnable(); // picks up the image set after it was created
    EXPECT_EQ(image.color, visual.normalColor);

    button.SetHover(true);
    EXPECT_EQ(image.color, visual.hoverColor);
    tip->transform().set_position({0, 1, 0.4f});
    world.Frames(1);
    // Pressed wins over hovered. The hover stays set underneath, so the release goes back to the
    // hover colour and not to the normal one.
    EXPECT_EQ(image.color, visual.selectColor);
    tip->transform().set_position(kAway);
    world.Frames(1);
    EXPECT_EQ(image.color, visual.hoverColor);
    button.SetHover(false);
    EXPECT_EQ(image.color, visual.normalColor);
}

class Grab : public Poke {
protected:
    // The hand is moved after the tip becomes its child, so the tip moves along and ends up near z
    // = -1, still clear of the tablet.
    Grab() {
        hand = &world.Create("RightHand");
        hand->set_tag("ruka");
        tip->transform().SetParent(&hand->transform());
        hand->transform().set_position({0.3f, 1, 0});
        tablet = &world.Create("Tablet");
        tablet->transform().set_position({0, 1.1f, 0.4f});
        auto& volume = tablet->AddComponent<BoxCollider>();
        // The volume is a handle hanging below the tablet's origin: its centre is at 1.1 - 0.1 =
        // 1.0 in height.
        volume.center = {0, -0.1f, 0};
        volume.size = {0.3f, 0.05f, 0.05f};
        volume.isTrigger = true;
        grab = &tablet->AddComponent<HandGrabInteractable>();
        grab->WhenSelect.AddListener([this] { heard.push_back("select"); });
        grab->WhenUnselect.AddListener([this] { heard.push_back("unselect"); });
    }
    GameObject* hand = nullptr;
    GameObject* tablet = nullptr;
    HandGrabInteractable* grab = nullptr;
};

TEST_F(Grab, APinchInsideTheVolumeCarriesTheObjectUntilReleased) {
    grab->SetPinch(true);
    world.Frames(2);
    EXPECT_TRUE(heard.empty()) << "a pinch away from the handle grabs nothing";
    // The pinch has to end out here; the grab below is then a new pinch, begun with the hand
    // already inside the handle.
    grab->SetPinch(false);

    tip->transform().set_position({0.05f, 1.0f, 0.4f});
    world.Frames(1);
    EXPECT_TRUE(grab->HandInside());
    grab->SetPinch(true);
    world.Frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"select"}));
    // The tip is what enters the volume, but the grab is credited to its parent, the tagged hand,
    // whose movement then carries the tablet.
    EXPECT_EQ(grab->grabbingHand(), hand);

    hand->transform().set_position(hand->transform().position() + Vector3(0.2f, 0.1f, 0));
    world.Frames(1);
    const Vector3 carried = tablet->transform().position();
    // The tablet moves by the hand's own step and does not jump to the hand: 0 + 0.2 in x and 1.1
    // + 0.1 in height.
    EXPECT_NEAR(carried.x, 0.2f, 1e-4);
    EXPECT_NEAR(carried.y, 1.2f, 1e-4);

    grab->SetPinch(false);
    world.Frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"select", "unselect"}));
    hand->transform().set_position({1, 1, 1});
    world.Frames(1);
    EXPECT_NEAR(tablet->transform().position().x, carried.x, 1e-5) << "a released object stays";
}

TEST(VideoPlayerTest, PlaysOnTheSimulatedClockPausesAndStopsWhenHidden) {
    TestWorld world{50};
    GameObject& object = world.Create("Video");
    auto& player = object.AddComponent<VideoPlayer>();
    player.Play();
    EXPECT_FALSE(player.isPlaying()) << "no clip, nothing to play";

    player.set_clip(AssetRef<VideoClip>("v.video.json", VideoClip::Make("v", 1.0)));
    world.Frames(1);
    const double start = world.runtime.clock().time();
    player.Play();
    // 20 frames of 0.02 s make 0.4 s, on the player and on the world's clock alike, so playback
    // does not depend on real time.
    world.Frames(20);
    EXPECT_TRUE(player.isPlaying());
    EXPECT_NEAR(player.time(), 0.4, 1e-9);
    EXPECT_NEAR(world.runtime.clock().time() - start, 0.4, 1e-9);
    player.Pause();
    world.Frames(20);
    EXPECT_NEAR(player.time(), 0.4, 1e-9);
    player.Play();
    // A full second from 0.4 would reach 1.4; playback stops by itself at the clip's length of 1.0
    // and the time stays there.
    world.Frames(50);
    EXPECT_FALSE(player.isPlaying());
    EXPECT_NEAR(player.time(), 1.0, 1e-9);

    player.Play(); // a clip that ran out starts again
    world.Frames(10);
    EXPECT_NEAR(player.time(), 0.2, 1e-9);
    // Unlike Pause, which keeps the position, hiding the object stops the player and takes it back
    // to 0.
    object.SetActive(false);
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(player.time(), 0.0);
}

} // namespace
} // namespace tavrel::test

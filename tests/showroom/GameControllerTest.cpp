/*
 * Runs the showroom's controller against a small scene built in code: choosing a bed, toggling
 * mattresses and hand controls, turning the beds, switching rooms, playing videos and telling
 * which hand holds a handle. The Showroom helper wires the controller's fields, and tests add beds
 * with AddBed before the first frame, since that frame puts the start state in place. After that
 * each test calls the controller as a button would and reads the result from the scene objects,
 * often checking that open tablet windows were closed on the way.
 */
#include "showroom/GameController.h"

#include "platform/canvas/Image.h"
#include "platform/canvas/TextLabel.h"
#include "platform/canvas/UIRect.h"
#include "platform/video/VideoPlayer.h"
#include "showroom/GrabableHandle.h"
#include "showroom/NewBedsController.h"
#include "showroom/VideoDatasSO.h"
#include "support/TestWorld.h"
#include "ui/NewTablet.h"
#include "ui/OnboardingPanel.h"
#include "ui/OpenableWindow.h"
#include "ui/VideoPlayerPanel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>

namespace tavrel::test {
namespace {

// Two colours that differ, so that comparing sprites tells which state an icon shows. They are
// handed to the controller in the order on, off, and the mattress icons draw on the same pair.
const SpriteRef kOn = SpriteRef::FromColor({0, 1, 0, 1});
const SpriteRef kOff = SpriteRef::FromColor({1, 0, 0, 1});

// A showroom in miniature: beds (holder with the controller, model child with a mattress), the
// tablet's screens and windows, a video panel and catalogue, two rooms and two hands.
class Showroom {
public:
    // Wires everything but the beds, which each test adds as it needs them. No frame runs here, so
    // a test can still change fields such as _currentBedEnum before the controller starts.
    explicit Showroom(double fps = 72.0) : world(fps) {
        GameObject& root = world.Create("GameController");
        controller = &root.AddComponent<GameController>();
        controller->_handControlIcons = {kOn, kOff};
        for (int i = 0; i < 2; ++i) {
            auto& image = world.Create("MattressIcon" + std::to_string(i)).AddComponent<Image>();
            controller->_mattressImages.emplace_back(&image);
            auto& hand = world.Create("HandIcon" + std::to_string(i)).AddComponent<Image>();
            controller->_handControlsImages.emplace_back(&hand);
        }
        roomMed = &world.Create("RoomMed");
        roomCylinder = &world.Create("RoomCylinder");
        // The second room starts hidden, so that exactly one room is on show and the first switch
        // goes from RoomMed to RoomCylinder.
        roomCylinder->SetActive(false);
        controller->_roomMed = roomMed;
        controller->_roomCylinder = roomCylinder;
        left = &world.Create("LeftHand").transform();
        right = &world.Create("RightHand").transform();
        // The order matters: the first entry is the left hand and the second the right, which is
        // how the hand tests tell them apart.
        controller->_handsTransforms = {left, right};
        BuildTablet();
        BuildVideo();
    }

    // Adds a catalogue entry; returns its controller.
    NewBedsController& AddBed(const std::string& name, Beds type) {
        // The bed's controller sits on the holder and only the model below it is shown or hidden.
        // A bed that is not on show therefore keeps an active controller and can still be turned
        // or have its handles toggled.
        GameObject& holder = world.Create(name);
        auto& beds = holder.AddComponent<NewBedsController>();
        GameObject& model = world.Create("Model", &holder);
        GameObject& mattress = world.Create("Mattress", &model);
        BedMovement height;
        height._name = "Height";
        height._movingTime = 1;
        // The movement is copied into the bed, so its fields have to be set before this line.
        beds._bedMovements.push_back(height);
        beds._matressObject = &mattress;
        controller->_bedObjectsData.push_back({Ref<GameObject>(&model), Ref<NewBedsController>(&beds), type});
        return beds;
    }

    // Entries are numbered in the order of the AddBed calls, not by bed type.
    GameObject& ModelOf(std::size_t entry) { return *controller->_bedObjectsData[entry]._bedObject; }
    float HeightOf(NewBedsController& beds) { return beds._bedMovements[0]._sliderValue; }
    std::size_t ActiveModels() {
        std::size_t count = 0;
        for (auto& entry : controller->_bedObjectsData)
            count += entry._bedObject->activeSelf() ? 1 : 0;
        return count;
    }

    // The pointers below refer to objects created in this world and are good only while those
    // objects exist. A test that destroys one of them must not use its pointer afterwards.
    TestWorld world;
    GameController* controller = nullptr;
    GameObject* roomMed = nullptr;
    GameObject* roomCylinder = nullptr;
    Transform* left = nullptr;
    Transform* right = nullptr;
    NewTablet* tablet = nullptr;
    OpenableWindow* solutions = nullptr;
    OpenableWindow* modifications = nullptr;
    VideoPlayerPanel* panel = nullptr;
    VideoPlayer* player = nullptr;
    TextLabel* header = nullptr;
    VideoDatasSO* catalogue = nullptr;

private:
    void BuildTablet() {
        GameObject& screen = world.Create("Screen");
        // The positions in this array carry meaning only through the assignments below, which give
        // each bed type its own controls screen.
        GameObject* screens[5];
        for (int i = 0; i < 5; ++i)
            screens[i] = &world.Create("Controls" + std::to_string(i), &screen);
        GameObject& chooser = world.Create("ChooseBed", &screen);
        GameObject& onboarding = world.Create("Onboarding", &screen);
        auto& onboardingPanel = onboarding.AddComponent<OnboardingPanel>();
        // Makes a window whose rectangle is as high as its _fullHeight of 400, with 40 as the
        // folded height. The returned pointer refers to a component in the scene, so it outlives
        // the lambda.
        auto window = [&](const std::string& name) {
            GameObject& object = world.Create(name, &screen);
            object.AddComponent<UIRect>().size = {300, 400};
            auto& openable = object.AddComponent<OpenableWindow>();
            openable._fullHeight = 400;
            openable._minHeight = 40;
            return &openable;
        };
        solutions = window("Solutions");
        modifications = window("Modifications");
        tablet = &screen.AddComponent<NewTablet>();
        tablet->_corviaXTablet = screens[0];
        tablet->_serinto4Tablet = screens[1];
        tablet->_tramo200Tablet = screens[2];
        tablet->_ivra2Tablet = screens[3];
        tablet->_fenlaTablet = screens[4];
        tablet->_chooseBedWindow = &chooser;
        tablet->_onboardingPanel = &onboardingPanel;
        tablet->_openanbleSolutions = {solutions};
        tablet->_openanbleModifications = {modifications};
        controller->_newTablet = tablet;
    }

    void BuildVideo() {
        // Player and panel share one object and the header is its child, so hiding that object
        // takes the whole video display away at once.
        GameObject& object = world.Create("VideoPanel");
        player = &object.AddComponent<VideoPlayer>();
        header = &world.Create("Header", &object).AddComponent<TextLabel>();
        panel = &object.AddComponent<VideoPlayerPanel>();
        panel->_headerText = header;
        panel->_videoPlayer = player;
        catalogue = &world.Create("Videos").AddComponent<VideoDatasSO>();
        controller->_videoPlayerPanel = panel;
        controller->_videoDatas = catalogue;
    }
};

// The name is used for the title, the description and the clip, so the header text alone reveals
// which entry was picked. The length is a second way to tell two entries with the same key apart.
VideoIndexes Entry(std::string key, std::string name, double length) {
    return {std::move(key), "text of " + name, name,
            AssetRef<VideoClip>(name + ".video.json", VideoClip::Make(name, length))};
}

TEST(GameControllerTest, StartShowsOnlyTheSceneBedWithMattressesOn) {
    Showroom room;
    NewBedsController& corvia = room.AddBed("CorviaX", Beds::CORVIA_X);
    NewBedsController& serinto = room.AddBed("Serinto4", Beds::SERINTO_4);
    room.AddBed("Tramo200", Beds::TRAMO200);
    // The second entry is made current, so showing simply the first one in the catalogue would not
    // pass.
    room.controller->_currentBedEnum = Beds::SERINTO_4;
    // Hidden on a bed that is not current, so that the start has something to switch on there.
    corvia._matressObject->SetActive(false);
    room.world.Frames(1);

    EXPECT_EQ(room.ActiveModels(), 1u);
    EXPECT_TRUE(room.ModelOf(1).activeSelf());
    EXPECT_EQ(room.controller->CurrentBedController(), &serinto);
    EXPECT_TRUE(corvia._matressObject->activeSelf())
        << "every bed's mattress is shown, not only the current one";
    for (auto& image : room.controller->_mattressImages)
        EXPECT_TRUE(image->sprite == kOn);
    EXPECT_EQ(GameController::Instance(), room.controller);
}

TEST(GameControllerTest, ChangeBedShowsTheFirstEntryOfThatTypeAndSendsItTheCommands) {
    Showroom room;
    NewBedsController& corvia = room.AddBed("CorviaX", Beds::CORVIA_X);
    NewBedsController& tramo = room.AddBed("Tramo200", Beds::TRAMO200);
    NewBedsController& tramoCopy = room.AddBed("Tramo200Copy", Beds::TRAMO200);
    room.world.Frames(1);

    // The number is the value of the bed type, not a position in the catalogue: 2 means TRAMO200,
    // which is entry 1 here.
    room.controller->ChangeBed(2);
    EXPECT_EQ(room.ActiveModels(), 1u);
    EXPECT_TRUE(room.ModelOf(1).activeSelf());
    EXPECT_EQ(room.controller->CurrentBedEnum(), Beds::TRAMO200);

    // The command names only the movement and goes to the current bed's controller. All three beds
    // have a "Height", so the two that stay at 0 prove that neither the earlier bed nor the second
    // entry of the same type received it.
    room.controller->ChangeValueInBedMovement("Height", 0.7f);
    EXPECT_FLOAT_EQ(room.HeightOf(tramo), 0.7f);
    EXPECT_FLOAT_EQ(room.HeightOf(tramoCopy), 0.0f);
    EXPECT_FLOAT_EQ(room.HeightOf(corvia), 0.0f);
}

TEST(GameControllerTest, ChangeBedWithoutCatalogueEntryKeepsTheCurrentBed) {
    Showroom room;
    room.AddBed("CorviaX", Beds::CORVIA_X);
    NewBedsController& tramo = room.AddBed("Tramo200", Beds::TRAMO200);
    // The current bed is not the first entry, so falling back to the start of the catalogue would
    // show up as a change.
    room.controller->_currentBedEnum = Beds::TRAMO200;
    room.world.Frames(1);

    // A bed type that this catalogue lacks and a number no entry uses are handled alike: the index
    // is logged, and the type, the controller and the visible model all stay as they were.
    room.controller->ChangeBed(static_cast<int>(Beds::FENLA));
    room.controller->ChangeBed(7);

    EXPECT_TRUE(room.world.Logged("no bed in the catalogue for bed index 4"));
    EXPECT_TRUE(room.world.Logged("no bed in the catalogue for bed index 7"));
    EXPECT_EQ(room.controller->CurrentBedEnum(), Beds::TRAMO200);
    EXPECT_EQ(room.controller->CurrentBedController(), &tramo);
    EXPECT_TRUE(room.ModelOf(1).activeSelf());
    EXPECT_EQ(room.ActiveModels(), 1u);
}

TEST(GameControllerTest, MattressToggleTwiceReturnsWithIconsFollowing) {
    Showroom room;
    NewBedsController& corvia = room.AddBed("CorviaX", Beds::CORVIA_X);
    NewBedsController& tramo = room.AddBed("Tramo200", Beds::TRAMO200);
    room.world.Frames(1);

    struct Step {
        bool shown;
        SpriteRef icon;
    };
    // The first frame switched the mattresses on, so the first toggle hides them and the second
    // brings them back. The bed that is not on show has to follow as well, otherwise it would
    // disagree with the icons once chosen.
    for (const Step& expected : {Step{false, kOff}, Step{true, kOn}}) {
        room.controller->ChangeMatressVisibility();
        EXPECT_EQ(corvia._matressObject->activeSelf(), expected.shown);
        EXPECT_EQ(tramo._matressObject->activeSelf(), expected.shown);
        for (auto& image : room.controller->_mattressImages)
            EXPECT_TRUE(image->sprite == expected.icon);
    }
}

TEST(GameControllerTest, HandControlsToggleShowsEveryBedsHandlesSwapsIconsAndClosesWindows) {
    Showroom room;
    std::vector<GameObject*> handles;
    for (auto [name, type] : {std::pair{"CorviaX", Beds::CORVIA_X}, std::pair{"Tramo200", Beds::TRAMO200}}) {
        NewBedsController& bed = room.AddBed(name, type);
        GameObject& handle = room.world.Create("Handle", &bed.gameObject());
        // The handles start hidden, so finding them active after the first toggle is the work of
        // that toggle.
        handle.SetActive(false);
        bed._grabablePoints.emplace_back(&handle.AddComponent<GrabableHandle>());
        handles.push_back(&handle);
    }
    room.world.Frames(1);
    // A window has to be open beforehand, or the check that the toggle closes it would prove
    // nothing.
    room.tablet->OpenSolution();

    room.controller->ChangeHandControls();
    EXPECT_TRUE(room.controller->HandControlsOn());
    for (GameObject* handle : handles)
        EXPECT_TRUE(handle->activeSelf()) << "hidden beds' handles too";
    for (auto& image : room.controller->_handControlsImages)
        EXPECT_TRUE(image->sprite == kOn);
    EXPECT_FALSE(room.solutions->IsOpen());

    room.controller->ChangeHandControls();
    for (GameObject* handle : handles)
        EXPECT_FALSE(handle->activeSelf());
    for (auto& image : room.controller->_handControlsImages)
        EXPECT_TRUE(image->sprite == kOff);
}

// Drives RotateBeds once per frame, the way a held rotate button does.
class RotateHold : public Component {
public:
    GameController* controller = nullptr;
    // Three states: empty while no button is held, true for turning right and false for turning
    // left. Being empty at first, it lets the object exist without turning anything until the test
    // sets it.
    std::optional<bool> right;
    // Turning happens inside a frame's Update, so every call works with that frame's own duration.
    void Update() override {
        if (right) controller->RotateBeds(*right);
    }
};

class RotateBedsTest : public ::testing::TestWithParam<double> {};

// The turn is 25 degrees per second whatever the frame rate: at 72 fps there are 72 calls of about
// 0.347 degrees, at 30 fps 30 calls of about 0.833.
TEST_P(RotateBedsTest, OneSecondHeldTurnsEveryBedTwentyFiveDegreesAtAnyFrameRate) {
    const double fps = GetParam();
    Showroom room(fps);
    room.AddBed("CorviaX", Beds::CORVIA_X);
    room.AddBed("Tramo200", Beds::TRAMO200);
    room.world.Frames(1);
    auto& hold = room.world.Create("RotateHold").AddComponent<RotateHold>();
    hold.controller = room.controller;
    // As many frames as the rate says make one second of simulated time.
    const int frames = static_cast<int>(std::lround(fps));
    room.modifications->OpenWindow();

    hold.right = true;
    room.world.Frames(frames);
    EXPECT_FALSE(room.modifications->IsOpen()) << "turning the beds closes the windows";
    // Turning right lowers the angle. The controller keeps it signed, as -25, while the transform
    // reports the same heading as 360 - 25 = 335.
    EXPECT_NEAR(room.controller->_bedRotation, -25.0f, 1e-3);
    for (auto& entry : room.controller->_bedObjectsData) {
        // Hidden beds keep the same heading as the one on show.
        const Vector3 euler = entry._bedController->transform().localEulerAngles();
        EXPECT_NEAR(euler.y, 335.0f, 1e-2);
        EXPECT_NEAR(euler.x, 0.0f, 1e-3);
    }

    // An equal time to the left has to undo the turn exactly, which would fail if the two
    // directions had different speeds.
    hold.right = false;
    room.world.Frames(frames);
    EXPECT_NEAR(room.controller->_bedRotation, 0.0f, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, RotateBedsTest, ::testing::Values(30.0, 72.0, 90.0, 120.0));

TEST(GameControllerTest, PressToRunClosesTheWindowsAndHoldToPlayDoesNot) {
    Showroom room;
    NewBedsController& corvia = room.AddBed("CorviaX", Beds::CORVIA_X);
    // Without this flag the bed ignores held commands, and the hold step below would move nothing.
    corvia._holdToPlay = true;
    BedSequence& height =
        room.world.Create("HeightSequence", &corvia.gameObject()).AddComponent<BedSequence>();
    height.Name = "Height";
    height.MovementTargetPositions.push_back({"Height", 1, {}, false, {}, true});
    corvia._bedSequences.emplace_back(&height);
    room.world.Frames(1);
    // No catalogue entry has this key, but the panel opens all the same, which gives the later
    // check a visible panel to see hidden.
    room.controller->ShowVideo("none");
    room.solutions->OpenWindow();
    room.modifications->OpenWindow();

    // A held button calls this again and again, so it leaves the windows and the video panel as
    // they are, while a single press closes them.
    room.controller->ExecuteHoldToPlayBedMovement("Height");
    EXPECT_GT(room.HeightOf(corvia), 0.0f) << "the hold step moved the bed";
    EXPECT_TRUE(room.solutions->IsOpen());
    EXPECT_TRUE(room.modifications->IsOpen());
    EXPECT_TRUE(room.panel->gameObject().activeSelf());

    room.controller->ExecuteBedMovement("Height");
    EXPECT_TRUE(height.MovementIEnumerator.IsRunning());
    EXPECT_FALSE(room.solutions->IsOpen());
    EXPECT_FALSE(room.modifications->IsOpen());

    // The press above closed both windows, so they are opened again to see whether a name that
    // matches no sequence closes them too.
    room.solutions->OpenWindow();
    room.modifications->OpenWindow();
    room.controller->ExecuteBedMovement("NoSuchSequence");
    EXPECT_FALSE(room.solutions->IsOpen()) << "an unknown sequence still closes the windows";
    EXPECT_FALSE(room.modifications->IsOpen());
    EXPECT_FALSE(room.panel->gameObject().activeSelf()) << "closing the solutions hides the video";
}

TEST(GameControllerTest, RoomSwitchAlternatesAndClosesTheWindows) {
    Showroom room;
    room.AddBed("CorviaX", Beds::CORVIA_X);
    room.world.Frames(1);
    room.modifications->OpenWindow();

    // Two switches in a row have to end where they began, with one room active after each of them.
    room.controller->ChangeRoomEnvironment();
    EXPECT_FALSE(room.roomMed->activeSelf());
    EXPECT_TRUE(room.roomCylinder->activeSelf());
    EXPECT_FALSE(room.modifications->IsOpen());
    room.controller->ChangeRoomEnvironment();
    EXPECT_TRUE(room.roomMed->activeSelf());
    EXPECT_FALSE(room.roomCylinder->activeSelf());
}

TEST(GameControllerTest, GrabbedByRightHandTakesTheLeftHandOnATie) {
    Showroom room;
    Transform& handle = room.world.Create("Handle").transform();
    handle.set_position({0, 1, 0});
    struct Case {
        Vector3 left, right;
        bool rightHand;
    };
    // The handle is at x = 0, so the distances are 0.3 against 0.3, 0.3 against 0.2, and 0.1
    // against 0.2. The right hand wins only when it is strictly nearer, and the tie goes to the
    // left.
    for (const Case& c : {Case{{-0.3f, 1, 0}, {0.3f, 1, 0}, false}, Case{{-0.3f, 1, 0}, {0.2f, 1, 0}, true},
                          Case{{-0.1f, 1, 0}, {0.2f, 1, 0}, false}}) {
        room.left->set_position(c.left);
        room.right->set_position(c.right);
        EXPECT_EQ(room.controller->GrabbedByRightHand(handle), c.rightHand) << c.left.x << " / " << c.right.x;
    }

    room.controller->HideRightHand();
    EXPECT_FALSE(room.right->gameObject().activeSelf());
    EXPECT_TRUE(room.left->gameObject().activeSelf());
    // ShowHands brings back whichever hand was hidden, so the caller need not remember which one
    // it was.
    room.controller->ShowHands();
    EXPECT_TRUE(room.right->gameObject().activeSelf());
    room.controller->HideLeftHand();
    EXPECT_FALSE(room.left->gameObject().activeSelf());
    EXPECT_TRUE(room.right->gameObject().activeSelf());
    room.controller->ShowHands();
    EXPECT_TRUE(room.left->gameObject().activeSelf());
}

TEST(GameControllerTest, ShowVideoTakesTheFirstEntryOfAKeyAndAnEmptyOneForAnUnknownKey) {
    Showroom room;
    room.AddBed("CorviaX", Beds::CORVIA_X);
    room.catalogue->VideoIndexes = {Entry("height", "First", 5), Entry("tilt", "Tilt", 3),
                                    Entry("height", "Second", 7)};
    room.world.Frames(1);
    // The panel is hidden first, so that ShowVideo has to be what makes it appear.
    room.panel->gameObject().SetActive(false);

    // Two entries have the key "height"; the title "First" and the length of 5 s rather than 7
    // show that the earlier one wins.
    room.controller->ShowVideo("height");
    EXPECT_TRUE(room.panel->gameObject().activeSelf());
    EXPECT_EQ(room.header->text, "First");
    EXPECT_DOUBLE_EQ(room.player->length(), 5.0);
    EXPECT_TRUE(room.player->isPlaying());
    EXPECT_TRUE(room.world.Logged("height"));

    room.controller->PlayVideo(false);
    EXPECT_FALSE(room.player->isPlaying());

    // An unknown key is shown as an empty entry: the title and the clip of the previous video are
    // cleared rather than left standing, and the panel stays open.
    room.controller->ShowVideo("Height");
    EXPECT_EQ(room.header->text, "") << "keys compare case-sensitively";
    EXPECT_FALSE(room.player->clip);
    EXPECT_TRUE(room.panel->gameObject().activeSelf());

    room.controller->HideVideo();
    EXPECT_FALSE(room.panel->gameObject().activeSelf());
}

TEST(GameControllerTest, InstanceFindsTheNextControllerOnceTheCachedOneIsDestroyed) {
    Showroom room;
    GameController* first = GameController::Instance();
    ASSERT_EQ(first, room.controller);
    room.world.scene().Destroy(first->gameObject());
    // The frame lets the destruction take effect. From here on neither first nor room.controller
    // may be used, as both point at the destroyed component.
    room.world.Frames(1);
    auto& second = room.world.Create("Second").AddComponent<GameController>();
    // The first call above cached a controller that is now gone, so this one has to notice that
    // and search the scene again.
    EXPECT_EQ(GameController::Instance(), &second);
}

TEST(GameControllerTest, MovementTextGoesToEveryLabel) {
    Showroom room;
    for (int i = 0; i < 2; ++i)
        room.controller->_movementTexts.emplace_back(&room.world.Create("Label").AddComponent<TextLabel>());
    room.controller->SetMovementText("Trendelenburg");
    for (auto& label : room.controller->_movementTexts)
        EXPECT_EQ(label->text, "Trendelenburg");
}

} // namespace
} // namespace tavrel::test

// The hand menu's dashboard: radio-toggled areas and highlights, colour states, rotation, rooms.
#include "PanelWorld.h"
#include "ui/UIDashboardButton.h"
#include "ui/UIDashboardController.h"
#include "ui/UIFeatureTable.h"
#include "ui/UISolutionsController.h"
#include "ui/UIStandalonePanel.h"

namespace tavrel::test {
namespace {

// A dashboard button with both images, and its four colour pairs told apart by the red channel.
class DashboardButtons : public PanelWorld {
protected:
    // Even tenths of red are the background and odd tenths the foreground, rising from normal
    // through proximity and touch to selected: 0.4 can only be a touched background, 0.7 only a
    // selected foreground. The fields are filled before the button's first frame, as a loaded
    // scene would have them, so a test may still change them until it runs one.
    UIDashboardButton& Make(const std::string& name, const Vector3& at) {
        UIDashboardButton& button = Button<UIDashboardButton>(name, at);
        button._imageBackground = &ImageOn(button.gameObject(), "Background");
        button._imageForeground = &ImageOn(button.gameObject(), "Icon");
        button._backgroundNormalColor = {0.0f, 0, 0, 1};
        button._backgroundAproximityColor = {0.2f, 0, 0, 1};
        button._backgroundTouchColor = {0.4f, 0, 0, 1};
        button._backgroundSelectedColor = {0.6f, 0, 0, 1};
        button._foregroundNormalColor = {0.1f, 0, 0, 1};
        button._foregroundAproximityColor = {0.3f, 0, 0, 1};
        button._foregroundTouchColor = {0.5f, 0, 0, 1};
        button._foregroundSelectedColor = {0.7f, 0, 0, 1};
        // The two fades differ in length so that a test can tell them apart. At 0.02 s a frame
        // they take 5 and 10 frames.
        button._toSelectedDuration = 0.1f;
        button._toAproximityDuration = 0.2f;
        return button;
    }
    static float Background(UIDashboardButton& button) { return button._imageBackground->color.x; }
    static float Foreground(UIDashboardButton& button) { return button.foregroundImage()->color.x; }
};

TEST_F(DashboardButtons, StartsInItsSceneColoursAtOnce) {
    UIDashboardButton& plain = Make("Plain", {0, 1, 0.4f});
    UIDashboardButton& chosen = Make("Chosen", {0.3f, 1, 0.4f});
    // Written to the field and not through set_isSelected, so it stands for a value stored in the
    // scene and not for a change at run time.
    chosen._isSelected = true;
    world.Frames(1);
    // One frame is 0.02 s, too short for either fade, so exact colours here mean that they were
    // set and not faded in.
    EXPECT_FLOAT_EQ(Background(plain), 0.0f);
    EXPECT_FLOAT_EQ(Foreground(plain), 0.1f);
    EXPECT_FLOAT_EQ(Background(chosen), 0.6f);
    EXPECT_FLOAT_EQ(Foreground(chosen), 0.7f);
}

TEST_F(DashboardButtons, ColoursFollowTheFirstStateThatHolds) {
    const Vector3 at{0, 1, 0.4f};
    UIDashboardButton& button = Make("Button", at);
    world.Frames(1);
    Near(at);
    world.Frames(4); // 0.08 s of a 0.2 s fade
    EXPECT_GT(Background(button), 0.0f);
    EXPECT_LT(Background(button), 0.2f);
    // 11 frames in all, 0.22 s, just past the end of the 0.2 s fade.
    world.Frames(7);
    EXPECT_FLOAT_EQ(Background(button), 0.2f);
    EXPECT_FLOAT_EQ(Foreground(button), 0.3f);

    Touch(at);
    // 0.12 s is enough for the 0.1 s fade but not for the 0.2 s one, so a touch has to use the
    // shorter.
    world.Frames(6);
    EXPECT_FLOAT_EQ(Background(button), 0.4f);
    button.set_isSelected(true);
    world.Frames(6);
    EXPECT_FLOAT_EQ(Background(button), 0.6f) << "selected wins over touching";
    Away();
    // Longer than either fade, so a change wrongly begun when the finger left would be complete
    // and visible by now.
    world.Frames(12);
    EXPECT_FLOAT_EQ(Background(button), 0.6f) << "and over nothing at all";
    // The finger is already away, so neither touch nor proximity holds and the colours fall back
    // to normal, not to the state before the selection.
    button.set_isSelected(false);
    world.Frames(6);
    EXPECT_FLOAT_EQ(Background(button), 0.0f);
    EXPECT_FLOAT_EQ(Foreground(button), 0.1f);
}

TEST_F(DashboardButtons, ALatchedTouchRecoloursWithoutFiringAndEveryExitFiresTouchOut) {
    const Vector3 at{0, 1, 0.4f};
    UIDashboardButton& button = Make("Button", at);
    world.Frames(1);
    Touch(at);
    // The finger leaves the touch volume but stays near, which fires the touch-out yet keeps the
    // latch. The second touch therefore sets _isTouching, and with it the colour, but adds no
    // "Button in".
    Near(at);
    Touch(at);
    EXPECT_TRUE(button._isTouching);
    EXPECT_EQ(heard, (std::vector<std::string>{"Button in", "Button out"}));
    // Leaving fires a touch-out even though the touch it ends was never announced, so listeners
    // must accept an out without an in. It also releases the latch.
    Away();
    EXPECT_EQ(heard, (std::vector<std::string>{"Button in", "Button out", "Button out"}));
    // After Away the next touch would be heard again; the forced latch is what keeps it silent.
    button.ForceTouchProtected();
    Touch(at);
    EXPECT_EQ(heard.size(), 3u) << "a forced latch holds until the finger has gone";
}

// The dashboard with its four areas (three tables and the controls), the solutions controller and
// its video, and the two rooms.
class Dashboard : public DashboardButtons {
protected:
    Dashboard() {
        GameObject& root = world.Create("Dashboard");
        dashboard = &root.AddComponent<UIDashboardController>();
        const char* names[] = {"Modifications", "Controls",    "Solutions", "RotateLeft",
                               "RotateRight",   "Environment", "SelectBed"};
        // Same order as the names above and the k constants below. All three must change together,
        // or a test would press a different button from the one it names.
        Ref<UIDashboardButton>* slots[] = {
            &dashboard->_modificationsButton,  &dashboard->_controlsButton,
            &dashboard->_solutionsButton,      &dashboard->_bedRotateLeftButton,
            &dashboard->_bedRotateRightButton, &dashboard->_toggleEnvironmentButton,
            &dashboard->_selectBedButton};
        for (int i = 0; i < 7; ++i) {
            // 0.2 apart along x, from 0 to 1.2, so that a finger at one button does not touch its
            // neighbour.
            buttonAt[i] = {0.2f * static_cast<float>(i), 1, 0.4f};
            *slots[i] = &Make(names[i], buttonAt[i]);
        }
        solutions = &Table("SolutionsTable", 3);
        modifications = &Table("ModificationsTable", 2);
        dashboard->_solutionsTable = solutions;
        dashboard->_modificationsTable = modifications;
        dashboard->_selectBedTable = &Table("SelectBedTable", 5);
        dashboard->_controlsPanel = &world.Create("ControlsPanel");
        UISolutionsController& controller = world.Create("Solutions").AddComponent<UISolutionsController>();
        // The controller and the dashboard share one table, so a cell selected through it is what
        // closing the solutions has to clear.
        controller._solutionsTable = solutions;
        video = &world.Create("SolutionVideo").AddComponent<UIStandalonePanel>();
        controller._videoPanel = video;
        dashboard->_solutionsController = &controller;
        dashboard->_roomCylynder = &world.Create("RoomCylinder");
        dashboard->_roomMed = &world.Create("RoomMed");
        dashboard->_cylinderSprite = SpriteRef::FromColor({1, 0, 0, 1});
        dashboard->_roomSprite = SpriteRef::FromColor({0, 1, 0, 1});
        // Run only after every reference is set, so the components start with a complete
        // dashboard. The areas are closed from here on, as the first check of the radio test
        // shows.
        world.Frames(1);
    }
    UIFeatureTable& Table(const std::string& name, int rows) {
        UIFeatureTable& table = world.Create(name).AddComponent<UIFeatureTable>();
        table._data.resize(static_cast<std::size_t>(rows));
        return table;
    }
    // Moving away afterwards releases the button's latch; without it a second press of the same
    // button would not fire.
    void Press(int button) {
        Touch(buttonAt[button]);
        Away();
    }
    // Which areas are open and which buttons are highlighted, as "areas|buttons".
    std::string Open() {
        // Letters and digits follow the same order: modifications, controls, solutions, bed
        // selection. With only the solutions open and highlighted the result is "S|0010", so one
        // comparison also proves that everything else is closed.
        std::string areas, buttons;
        if (dashboard->_modificationsTable->gameObject().activeSelf()) areas += "M";
        if (dashboard->_controlsPanel->activeSelf()) areas += "C";
        if (dashboard->_solutionsTable->gameObject().activeSelf()) areas += "S";
        if (dashboard->_selectBedTable->gameObject().activeSelf()) areas += "B";
        for (auto* button : {&dashboard->_modificationsButton, &dashboard->_controlsButton,
                             &dashboard->_solutionsButton, &dashboard->_selectBedButton})
            buttons += (*button)->isSelected() ? "1" : "0";
        return areas + "|" + buttons;
    }

    static constexpr int kModifications = 0, kControls = 1, kSolutions = 2, kRotateLeft = 3, kRotateRight = 4,
                         kEnvironment = 5, kSelectBed = 6;
    UIDashboardController* dashboard = nullptr;
    UIFeatureTable* solutions = nullptr;
    UIFeatureTable* modifications = nullptr;
    UIStandalonePanel* video = nullptr;
    Vector3 buttonAt[7];
};

TEST_F(Dashboard, AreasAndHighlightsAreOneRadioToggle) {
    // Each step checks a different rule: nothing is open at the start, a press opens an area,
    // another button moves both the area and the highlight, and a second press of the same button
    // closes it again.
    EXPECT_EQ(Open(), "|0000");
    Press(kSolutions);
    EXPECT_EQ(Open(), "S|0010");
    Press(kModifications);
    EXPECT_EQ(Open(), "M|1000");
    Press(kModifications);
    EXPECT_EQ(Open(), "|0000");
    Press(kControls);
    Press(kControls);
    EXPECT_EQ(Open(), "|0000");
    Press(kSelectBed);
    EXPECT_EQ(Open(), "B|0001");
}

TEST_F(Dashboard, LeavingTheSolutionsClearsTheirSelectionAndHidesTheirVideo) {
    Press(kSolutions);
    // Selection and video are set directly, so the test depends only on what closing does to them.
    solutions->SelectCell(1);
    video->Show();
    Press(kSolutions); // closing them has the same effect as opening another area
    EXPECT_FALSE(solutions->_data[1].isSelected);
    EXPECT_FALSE(video->gameObject().activeSelf());
    // Opens the solutions again for the second way out of them, pressing another area's button.
    Press(kSolutions);
    video->Show();
    Press(kModifications);
    EXPECT_FALSE(video->gameObject().activeSelf());
}

TEST_F(Dashboard, RotateButtonsSetTheDirectionWhileTouched) {
    Touch(buttonAt[kRotateLeft]);
    EXPECT_EQ(dashboard->_rotationDirection, 1);
    // Only the touch ends here while the finger stays near, and that alone must stop the rotation.
    // Waiting for the finger to go away would leave the bed turning.
    Near(buttonAt[kRotateLeft]); // slid off the touch volume
    EXPECT_EQ(dashboard->_rotationDirection, 0);
    // The latch belongs to each button, so the left one, still latched, does not keep the right
    // one from firing.
    Touch(buttonAt[kRotateRight]);
    EXPECT_EQ(dashboard->_rotationDirection, -1);
    Away();
    EXPECT_EQ(dashboard->_rotationDirection, 0);
}

TEST_F(Dashboard, TwoEnvironmentPressesComeBackToTheFirstRoomAndIcon) {
    GameObject& cylinder = *dashboard->_roomCylynder;
    GameObject& med = *dashboard->_roomMed;
    // Starts with exactly one room showing, so each press has to swap the two. Switching both the
    // same way would fail one of the checks.
    med.SetActive(false);
    Image& icon = *dashboard->_toggleEnvironmentButton->foregroundImage();
    Press(kEnvironment);
    EXPECT_FALSE(cylinder.activeSelf());
    EXPECT_TRUE(med.activeSelf());
    EXPECT_EQ(icon.sprite, dashboard->_cylinderSprite) << "the icon shows the room the next press brings";
    Press(kEnvironment);
    EXPECT_TRUE(cylinder.activeSelf());
    EXPECT_FALSE(med.activeSelf());
    EXPECT_EQ(icon.sprite, dashboard->_roomSprite);
}

TEST_F(Dashboard, WorksWithoutASolutionsController) {
    // Cleared after the dashboard has started, so the press itself has to cope with the missing
    // controller and still open the table and highlight its button.
    dashboard->_solutionsController = nullptr;
    Press(kSolutions);
    EXPECT_EQ(Open(), "S|0010");
}

} // namespace
} // namespace tavrel::test

/*
 * Builds a MainControlPanel by hand inside a TestWorld and checks its tablets' corners, its
 * radio-style selection, its events and sounds, and its bed logo. Build fills in the button data
 * and the container but generates no tablets: a test that reads them first calls
 * GenerateTabletButtons, or sets _generateOnStart and runs a frame. The click and deselect
 * listeners append to one shared list, `heard`, so a test compares the order of events as well as
 * their number.
 */
#include "ui/MainControlPanel.h"

#include "platform/audio/AudioSource.h"
#include "platform/canvas/PokeButtonColorVisual.h"
#include "platform/canvas/RoundedBoxVisual.h"
#include "platform/canvas/SpriteRenderer.h"
#include "platform/canvas/TextLabel.h"
#include "showroom/GameController.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace tavrel::test {
namespace {

using ui::ButtonData;
using ui::ButtonTablet;
using ui::MainControlPanel;

class MainColumn : public ::testing::Test {
protected:
    // A panel whose container holds `count` buttons, each with label, icon and rounded background.
    void Build(int count) {
        game = &world.Create("GameController").AddComponent<GameController>();
        GameObject& object = world.Create("MainPanel");
        // The fixture never assigns _buttonClicksAudioSource, so the panel has to obtain it
        // itself; this is the one source on its object. It must not start on its own, or
        // isPlaying() would say nothing about the panel's sounds.
        object.AddComponent<AudioSource>().playOnAwake = false;
        panel = &object.AddComponent<MainControlPanel>();
        GameObject& container = world.Create("Buttons", &object);
        panel->_buttonContainer = &container.transform();
        panel->_bedNameLogo = &world.Create("Logo", &object).AddComponent<SpriteRenderer>();
        for (int i = 0; i < count; ++i) {
            GameObject& button = world.Create("Button" + std::to_string(i), &container);
            auto& tablet = button.AddComponent<ButtonTablet>();
            tablet._text = &world.Create("Label", &button).AddComponent<TextLabel>();
            tablet._icon = &world.Create("Icon", &button).AddComponent<SpriteRenderer>();
            tablet._bgProperty = &world.Create("Background", &button).AddComponent<RoundedBoxVisual>();
            ButtonData data;
            data.ButtonName = "Button " + std::to_string(i);
            // Blue is i / 4, so three buttons get 0, 0.25 and 0.5 and an icon handed to the wrong
            // tablet shows up as a different colour.
            data.Icon = SpriteRef::FromColor({0, 0, static_cast<float>(i) / 4, 1});
            // `i` is captured by value because the listener runs long after the loop variable is
            // gone.
            data.OnClick.AddListener([this, i] { heard.push_back("click " + std::to_string(i)); });
            data.OnDeselect.AddListener([this, i] { heard.push_back("deselect " + std::to_string(i)); });
            panel->_buttonDatas.push_back(std::move(data));
        }
    }
    ButtonTablet& Button(int i) { return *panel->_buttonsInTablet.at(i); }
    std::vector<bool> Selected() {
        std::vector<bool> out;
        for (auto& button : panel->_buttonsInTablet)
            out.push_back(button->IsSelected());
        return out;
    }
    // The order is top left, top right, bottom left, bottom right: {0.3, 0.3, 0, 0} is a rounded
    // top edge and {0.3, 0, 0.3, 0} a rounded left one.
    std::array<float, 4> Radii(int i) {
        const RoundedBoxVisual& bg = *Button(i)._bgProperty;
        return {bg.topLeftRadius, bg.topRightRadius, bg.bottomLeftRadius, bg.bottomRightRadius};
    }

    TestWorld world;
    GameController* game = nullptr;
    MainControlPanel* panel = nullptr;
    std::vector<std::string> heard;
};

TEST_F(MainColumn, GeneratedColumnRoundsTheOuterCornersOnly) {
    Build(3);
    panel->GenerateTabletButtons();
    // An assertion rather than an expectation: the lines below index tablets 0 to 2 and make no
    // sense with fewer.
    ASSERT_EQ(panel->_buttonsInTablet.size(), 3u);
    EXPECT_EQ(Radii(0), (std::array<float, 4>{0.3f, 0.3f, 0, 0}));
    EXPECT_EQ(Radii(1), (std::array<float, 4>{0, 0, 0, 0}));
    EXPECT_EQ(Radii(2), (std::array<float, 4>{0, 0, 0.3f, 0.3f}));
    EXPECT_EQ(Button(1)._text->text, "Button 1");
    EXPECT_TRUE(Button(2)._icon->sprite == panel->_buttonDatas[2].Icon);
}

// A lone button is both first and last in the column. The rule for the first wins, so the bottom
// corners stay square instead of all four being rounded.
TEST_F(MainColumn, ASingleButtonGetsTheTopCorners) {
    Build(1);
    panel->GenerateTabletButtons();
    EXPECT_EQ(Radii(0), (std::array<float, 4>{0.3f, 0.3f, 0, 0}));
}

TEST_F(MainColumn, RoundedCornersFollowTheTableAndUnknownValuesChangeNothing) {
    Build(1);
    panel->GenerateTabletButtons();
    struct Case {
        ui::ButtonRoundedCorners corners;
        std::array<float, 4> radii;
    };
    // All cases run on the same button, so each must also clear what the one before it set. The
    // order matters at the end: 9 is no known value and has to leave DOWN's radii {0, 0, 0.3, 0.3}
    // standing.
    for (const Case& c : {Case{ui::ButtonRoundedCorners::LEFT, {0.3f, 0, 0.3f, 0}},
                          Case{ui::ButtonRoundedCorners::RIGHT, {0, 0.3f, 0, 0.3f}},
                          Case{ui::ButtonRoundedCorners::NONE, {0, 0, 0, 0}},
                          Case{ui::ButtonRoundedCorners::DOWN, {0, 0, 0.3f, 0.3f}},
                          Case{static_cast<ui::ButtonRoundedCorners>(9), {0, 0, 0.3f, 0.3f}}}) {
        Button(0).SetButton(panel->_buttonDatas[0], c.corners);
        EXPECT_EQ(Radii(0), c.radii) << static_cast<int>(c.corners);
    }
}

TEST_F(MainColumn, SelectionIsARadioToggle) {
    Build(3);
    panel->GenerateTabletButtons();
    panel->SelectButton(2);
    EXPECT_EQ(Selected(), (std::vector<bool>{false, false, true}));
    panel->SelectButton(0);
    EXPECT_EQ(Selected(), (std::vector<bool>{true, false, false}));
    // Button 0 is selected here, so the first call moves the selection to 2 and the second clears
    // it.
    panel->SelectButton(2);
    panel->SelectButton(2);
    EXPECT_EQ(Selected(), (std::vector<bool>{false, false, false})) << "pressing the selected one again";
    panel->SelectButton(1);
    // With three buttons there is no index 7. The call is not ignored: it drops the selection of
    // button 1 and selects nothing.
    panel->SelectButton(7);
    EXPECT_EQ(Selected(), (std::vector<bool>{false, false, false}));
}

TEST_F(MainColumn, PressingFiresTheButtonsEventsAndSounds) {
    Build(3);
    panel->_generateOnStart = true;
    panel->_selectAudioClip = AssetRef<AudioClip>("select.wav", AudioClip::Silence("select", 0.2));
    panel->_unselectAudioClip = AssetRef<AudioClip>("unselect.wav", AudioClip::Silence("unselect", 0.2));
    // Generation happens in this frame, through _generateOnStart; the test never asks for it
    // directly.
    world.Frames(1);
    ASSERT_EQ(panel->_buttonsInTablet.size(), 3u);

    panel->PressButton(0);
    panel->PressButton(2);
    panel->PressButton(2);
    // Moving from 0 to 2 reports the old button's deselect before the new button's click. The
    // third press hits the selected button, so it adds a deselect and no second click.
    EXPECT_EQ(heard, (std::vector<std::string>{"click 0", "deselect 0", "click 2", "deselect 2"}));
    // No frame has run since the last press, so the 0.2 s clip cannot have ended yet.
    EXPECT_TRUE(panel->_buttonClicksAudioSource->isPlaying());
}

// The clips differ in length, so how long the source sounds tells which one it played.
TEST_F(MainColumn, EachSoundPlaysItsOwnClip) {
    Build(1);
    panel->_selectAudioClip = AssetRef<AudioClip>("select.wav", AudioClip::Silence("select", 0.1));
    panel->_unselectAudioClip = AssetRef<AudioClip>("unselect.wav", AudioClip::Silence("unselect", 0.5));
    world.Frames(1);
    // Plain calls rather than member-function pointers: GCC 12's vptr check misreads a `->*` call
    // inside a test body as an access to the fixture and fails the sanitizer build.
    struct Case {
        void (*sound)(MainControlPanel&);
        bool playingAfterQuarterSecond;
    };
    const Case cases[] = {{[](MainControlPanel& p) { p.SelectSound(); }, false},
                          {[](MainControlPanel& p) { p.UnselectSound(); }, true}};
    for (const Case& c : cases) {
        // Silences whatever an earlier case left sounding, so the check after the call can only be
        // met by this case's sound.
        panel->_buttonClicksAudioSource->Stop();
        c.sound(*panel);
        EXPECT_TRUE(panel->_buttonClicksAudioSource->isPlaying());
        // 0.25 s lies between the two lengths: the 0.1 s select clip is over, the 0.5 s unselect
        // clip still sounds.
        world.runtime.RunFor(0.25);
        EXPECT_EQ(panel->_buttonClicksAudioSource->isPlaying(), c.playingAfterQuarterSecond);
    }
}

TEST_F(MainColumn, LogoShowsTheCurrentBedAndStaysForABedWithoutAnIcon) {
    Build(0);
    panel->_bedIcons = {SpriteRef::FromColor({1, 0, 0, 1}), SpriteRef::FromColor({0, 1, 0, 1}),
                        SpriteRef::FromColor({0, 0, 1, 1})};
    game->_currentBedEnum = Beds::TRAMO200;
    panel->ChangeTableBedName();
    EXPECT_TRUE(panel->_bedNameLogo->sprite == panel->_bedIcons[2]);
    // The first bed put icon 2 on the logo, which gives it a known sprite to keep. This bed has no
    // entry among the three icons, so the logo must neither change nor go blank.
    game->_currentBedEnum = Beds::FENLA;
    panel->ChangeTableBedName();
    EXPECT_TRUE(panel->_bedNameLogo->sprite == panel->_bedIcons[2]);
}

} // namespace
} // namespace tavrel::test

// Screen switching of the tablet: NewTablet, its onboarding and the compact three-model switcher.
#include "platform/canvas/UIRect.h"
#include "showroom/GameController.h"
#include "support/TestWorld.h"
#include "ui/NewTablet.h"
#include "ui/OnboardingPanel.h"
#include "ui/OpenableWindow.h"
#include "ui/TabletController.h"
#include "ui/TabletScreensController.h"
#include "ui/VideoPlayerPanel.h"

#include <gtest/gtest.h>

#include <vector>

namespace tavrel::test {
namespace {

// A tablet under its controller, with a showroom controller for the current bed and the video panel.
class TabletScreens : public ::testing::Test {
protected:
    // Builds and wires the objects but runs no frame. Tests can therefore still choose the current
    // bed or turn on the onboarding before the first frame, when the tablet picks its opening
    // screen.
    TabletScreens() {
        game = &world.Create("GameController").AddComponent<GameController>();
        video = &world.Create("VideoPanel");
        game->_videoPlayerPanel = &video->AddComponent<VideoPlayerPanel>();
        GameObject& system = world.Create("TabletSystem");
        tabletController = &system.AddComponent<TabletController>();
        tabletController->set_enabled(false); // only its stand operations are under test here
        stand = &world.Create("Stand", &system);
        tabletController->_tabletHolders = {stand};
        GameObject& screen = world.Create("Screen", &system);
        for (int i = 0; i < 5; ++i)
            controls.push_back(&world.Create("Controls" + std::to_string(i), &screen));
        chooser = &world.Create("ChooseBed", &screen);
        for (int i = 0; i < 5; ++i)
            names.push_back(&world.Create("Name" + std::to_string(i), chooser));
        GameObject& onboardingObject = world.Create("Onboarding", &screen);
        onboarding = &onboardingObject.AddComponent<OnboardingPanel>();
        for (int i = 0; i < 3; ++i)
            onboarding->_onboardingScreens.emplace_back(
                &world.Create("Step" + std::to_string(i), &onboardingObject));
        for (int i = 0; i < 2; ++i) {
            solutions.push_back(Window("Solution" + std::to_string(i), screen));
            modifications.push_back(Window("Modification" + std::to_string(i), screen));
        }
        tablet = &screen.AddComponent<NewTablet>();
        // The order of these assignments gives meaning to the index returned by ShownControls: 0
        // Corvia X, 1 Serinto 4, 2 Tramo 200, 3 Ivra 2, 4 Fenla. The chooser's names are expected
        // in the same order.
        tablet->_corviaXTablet = controls[0];
        tablet->_serinto4Tablet = controls[1];
        tablet->_tramo200Tablet = controls[2];
        tablet->_ivra2Tablet = controls[3];
        tablet->_fenlaTablet = controls[4];
        tablet->_chooseBedWindow = chooser;
        for (auto* name : names)
            tablet->_chooseBedNamesTexts.emplace_back(name);
        for (auto* window : solutions)
            tablet->_openanbleSolutions.emplace_back(window);
        for (auto* window : modifications)
            tablet->_openanbleModifications.emplace_back(window);
        tablet->_onboardingPanel = onboarding;
        game->_newTablet = tablet;
    }

    OpenableWindow* Window(const std::string& name, GameObject& parent) {
        GameObject& object = world.Create(name, &parent);
        // The full height of 300 is well above the minimum of 30, so the open and closed states
        // differ in size as well as in content.
        object.AddComponent<UIRect>().size = {200, 300};
        GameObject& content = world.Create("Content", &object);
        auto& window = object.AddComponent<OpenableWindow>();
        window._minHeight = 30;
        window._contents = {&content};
        return &window;
    }

    // Index of the only active control screen; -1 for none, -2 for several.
    int ShownControls() const {
        // The first active screen stores its index and any further one turns the result into -2,
        // where it stays. With screens 1 and 3 active it goes -1, 1, -2.
        int shown = -1;
        for (std::size_t i = 0; i < controls.size(); ++i)
            if (controls[i]->activeSelf()) shown = shown == -1 ? static_cast<int>(i) : -2;
        return shown;
    }
    // Checks that every window is in the given state, so AllOpen(w, false) means all are closed.
    // That is stronger than !AllOpen(w, true), which also holds when one window is open and the
    // other closed. An empty list gives true.
    bool AllOpen(const std::vector<OpenableWindow*>& windows, bool open) const {
        for (auto* window : windows)
            if (window->IsOpen() != open) return false;
        return true;
    }

    // The pointers below refer to objects created in this world and do not own them.
    TestWorld world;
    GameController* game = nullptr;
    GameObject* video = nullptr;
    TabletController* tabletController = nullptr;
    GameObject* stand = nullptr;
    std::vector<GameObject*> controls, names;
    GameObject* chooser = nullptr;
    OnboardingPanel* onboarding = nullptr;
    std::vector<OpenableWindow*> solutions, modifications;
    NewTablet* tablet = nullptr;
};

TEST_F(TabletScreens, StartWithoutOnboardingShowsTheCurrentBedControls) {
    // The bed has to be set before the first frame, because that frame selects the controls to
    // show.
    game->_currentBedEnum = Beds::TRAMO200;
    world.Frames(1);
    EXPECT_EQ(ShownControls(), 2);
    EXPECT_FALSE(chooser->activeSelf());
    EXPECT_FALSE(onboarding->gameObject().activeSelf());
    EXPECT_TRUE(AllOpen(solutions, false) && AllOpen(modifications, false));
    EXPECT_FALSE(video->activeSelf());
}

TEST_F(TabletScreens, OnboardingStepsToTheEndAndThenShowsTheControls) {
    tablet->_showOnboarding = true;
    game->_currentBedEnum = Beds::SERINTO_4;
    world.Frames(1);
    EXPECT_EQ(ShownControls(), -1);
    EXPECT_TRUE(onboarding->gameObject().activeSelf());
    // Returns the highest active step, or -1 when none is active. A result of 0 therefore also
    // proves that the later steps are hidden.
    const auto shownStep = [&] {
        int shown = -1;
        for (std::size_t i = 0; i < onboarding->_onboardingScreens.size(); ++i)
            if (onboarding->_onboardingScreens[i]->activeSelf()) shown = static_cast<int>(i);
        return shown;
    };
    EXPECT_EQ(shownStep(), 0);
    onboarding->NextStep();
    onboarding->NextStep();
    EXPECT_EQ(shownStep(), 2);
    EXPECT_TRUE(onboarding->gameObject().activeSelf());
    // The third call steps past the last of three screens (0, 1, 2). That hides the panel and,
    // through the tablet, brings up the controls of the current bed, which were held back until
    // now.
    onboarding->NextStep();
    EXPECT_EQ(shownStep(), -1);
    EXPECT_FALSE(onboarding->gameObject().activeSelf());
    EXPECT_EQ(ShownControls(), 1);
}

TEST_F(TabletScreens, SkippingTheOnboardingShowsTheControlsAtOnce) {
    tablet->_showOnboarding = true;
    world.Frames(1);
    // No bed was chosen here, so the controls expected below are those for the controller's
    // initial bed, index 0.
    onboarding->SkipOnboarding();
    EXPECT_FALSE(onboarding->gameObject().activeSelf());
    EXPECT_EQ(ShownControls(), 0);
}

TEST_F(TabletScreens, OnboardingWithoutACallbackShowsNothingPastTheLastScreenAndSkipChangesNothing) {
    OnboardingPanel& panel = *onboarding;
    // The panel is used directly, without the tablet and without a frame. With no callback given,
    // skipping must leave screen 1 and the panel as they are, unlike the skip in the test above.
    panel.ShowOnboarding(nullptr);
    panel.NextStep();
    panel.SkipOnboarding();
    EXPECT_TRUE(panel._onboardingScreens[1]->activeSelf())
        << "skip without a callback leaves the screen shown";
    EXPECT_TRUE(panel.gameObject().activeSelf());

    // Starting from screen 1, the three calls go to screen 2, then past the end, then once more
    // while already past it. The last one checks that extra steps do no harm.
    for (std::size_t i = 0; i < panel._onboardingScreens.size(); ++i)
        panel.NextStep();
    for (auto& screen : panel._onboardingScreens)
        EXPECT_FALSE(screen->activeSelf());
}

TEST_F(TabletScreens, ChooserShowsOnlyTheCurrentBedNameAndClosingShowsItsControls) {
    game->_currentBedEnum = Beds::IVRA2;
    world.Frames(1);
    // The tablet controller is disabled in this fixture, so its permission to show the stand is
    // set by hand. The stand is switched off first so that finding it active later proves that
    // OpenChooseBed turned it on.
    tabletController->_holderCanBeShown = true;
    stand->SetActive(false);

    tablet->OpenChooseBed();
    EXPECT_TRUE(chooser->activeSelf());
    EXPECT_EQ(ShownControls(), -1);
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(names[i]->activeSelf(), i == 3) << i;
    EXPECT_TRUE(stand->activeSelf());

    // The bed changes while the chooser is open. Closing must read the bed at that moment and show
    // controls 4, not the 3 that was current when the chooser opened.
    game->_currentBedEnum = Beds::FENLA;
    tablet->CloseChooseBed();
    EXPECT_FALSE(chooser->activeSelf());
    EXPECT_EQ(ShownControls(), 4);

    game->_currentBedEnum = static_cast<Beds>(9);
    // The Fenla controls are showing at this point, so an unknown bed must also hide what was
    // visible before, not merely skip showing something new. The same goes for the names, where
    // Ivra 2 was lit earlier.
    tablet->CloseChooseBed();
    EXPECT_EQ(ShownControls(), -1) << "a bed outside the models shows no controls";
    tablet->OpenChooseBed();
    for (auto* name : names)
        EXPECT_FALSE(name->activeSelf());
}

TEST_F(TabletScreens, SolutionsToggleAndModificationsExcludeEachOther) {
    world.Frames(1);
    // The video panel is hidden after the first frame, so it is switched on by hand to see which
    // calls leave it alone and which hide it.
    video->SetActive(true);

    tablet->OpenSolution();
    EXPECT_TRUE(AllOpen(solutions, true));
    EXPECT_TRUE(solutions[0]->_contents[0]->activeSelf());
    EXPECT_TRUE(video->activeSelf());
    tablet->OpenSolution();
    EXPECT_TRUE(AllOpen(solutions, false));
    EXPECT_FALSE(solutions[1]->_contents[0]->activeSelf());
    EXPECT_FALSE(video->activeSelf()) << "closing the solutions hides the video";

    tablet->OpenSolution();
    video->SetActive(true);
    // Opening the modifications while the solutions are open must close the solutions, and the
    // video goes with them.
    tablet->OpenModification();
    EXPECT_TRUE(AllOpen(modifications, true));
    EXPECT_TRUE(AllOpen(solutions, false));
    EXPECT_FALSE(video->activeSelf());

    tablet->OpenSolution();
    EXPECT_TRUE(AllOpen(solutions, true));
    EXPECT_TRUE(AllOpen(modifications, false));
    // The first call swaps the solutions for the modifications and the second toggles the
    // modifications off. Closing one group does not reopen the other, so both end up closed.
    tablet->OpenModification();
    tablet->OpenModification();
    EXPECT_TRUE(AllOpen(modifications, false) && AllOpen(solutions, false));
}

TEST(OpenableWindowTest, OpensToFullHeightAndShrinksToItsMinimum) {
    TestWorld world;
    GameObject& object = world.Create("Window");
    auto& rect = object.AddComponent<UIRect>();
    // The rect needs its full size before Awake runs, because opening the window is expected to
    // return to this 320.
    rect.size = {200, 320};
    GameObject& content = world.Create("Content", &object);
    auto& window = object.AddComponent<OpenableWindow>();
    window._minHeight = 40;
    window._contents = {&content};
    window.Awake(); // as the loader would, with the fields of the scene data in place

    // After Awake the window is already closed: its height is down from 320 to 40 and its content
    // is hidden. The full height must have been remembered, since the rect no longer holds it.
    EXPECT_FLOAT_EQ(rect.size.y, 40);
    EXPECT_FALSE(content.activeSelf());
    window.OpenWindow();
    EXPECT_FLOAT_EQ(rect.size.y, 320);
    EXPECT_TRUE(content.activeSelf());
    EXPECT_TRUE(window.IsOpen());
    window.CloseWindow();
    EXPECT_FLOAT_EQ(rect.size.y, 40);
    EXPECT_FALSE(content.activeSelf());
}

// The compact layout for three models.
class CompactTablet : public ::testing::Test {
protected:
    CompactTablet() {
        game = &world.Create("GameController").AddComponent<GameController>();
        video = &world.Create("VideoPanel");
        game->_videoPlayerPanel = &video->AddComponent<VideoPlayerPanel>();
        GameObject& root = world.Create("Compact");
        screens = &root.AddComponent<TabletScreensController>();
        auto child = [&](const std::string& name) { return &world.Create(name, &root); };
        screens->_handles = {&child("Handle0")->transform(), &child("Handle1")->transform()};
        screens->_corviaXTablet = child("Corvia");
        screens->_serinto4Tablet = child("Serinto");
        screens->_tramo200Tablet = child("Tramo");
        screens->_handControlsButton = child("HandControls");
        screens->_tabletPanelBG = &child("Background")->transform();
        screens->_tabletPanelOffset = &child("Offset")->transform();
        screens->_chooseBedTablet = child("Choose");
        screens->_solutionsTablet = child("Solutions");
        screens->_modificationsTablet = child("Modifications");
        // There are two entries for three models: index 0 is for Corvia X and index 1 for Tramo
        // 200. Serinto 4 has none, which the solutions test relies on.
        screens->_solutionsBedScreens = {child("CorviaSolutions"), child("TramoSolutions")};
        // Differs from the usual handle distance of 0.11, so a test can tell whether the Tramo
        // offset was applied.
        screens->_tramoHandleOffset = 0.2f;
    }
    // The handles sit on opposite sides along local z, the first at a positive value and the
    // second at a negative one.
    float Handle(int i) const { return screens->_handles[i]->localPosition().z; }

    TestWorld world;
    GameController* game = nullptr;
    GameObject* video = nullptr;
    TabletScreensController* screens = nullptr;
};

TEST_F(CompactTablet, ControlsToggleWithTheLargerBackgroundAndHandles) {
    game->_currentBedEnum = Beds::TRAMO200;
    world.Frames(1);
    // The first frame leaves the controls closed and puts the first handle at 0.11, although the
    // fixture gave the handles no position.
    EXPECT_FALSE(screens->_tramo200Tablet->activeSelf());
    EXPECT_FLOAT_EQ(Handle(0), 0.11f);

    screens->OpenControls();
    EXPECT_TRUE(screens->_tramo200Tablet->activeSelf());
    EXPECT_TRUE(screens->_handControlsButton->activeSelf());
    EXPECT_FLOAT_EQ(screens->_tabletPanelBG->localScale().y, 1.15f);
    EXPECT_FLOAT_EQ(screens->_tabletPanelOffset->localPosition().y, 0.0479f);
    // With the Tramo controls open the first handle moves out to the configured 0.2, while the
    // second stays at -0.11.
    EXPECT_FLOAT_EQ(Handle(0), 0.2f);
    EXPECT_FLOAT_EQ(Handle(1), -0.11f);

    // The same call closes the controls again and must restore the background scale, the panel
    // offset and the handle, or the larger layout would remain behind the next screen.
    screens->OpenControls();
    EXPECT_FALSE(screens->_tramo200Tablet->activeSelf());
    EXPECT_FALSE(screens->_handControlsButton->activeSelf());
    EXPECT_FLOAT_EQ(screens->_tabletPanelBG->localScale().y, 1.0f);
    EXPECT_FLOAT_EQ(screens->_tabletPanelOffset->localPosition().y, 0.08130002f);
    EXPECT_FLOAT_EQ(Handle(0), 0.11f);
}

TEST_F(CompactTablet, ModelsWithoutAScreenLeaveEverythingAsItIs) {
    world.Frames(1);
    // The chooser is opened first to give OpenControls something it could wrongly close. Fenla has
    // no screen in this layout, so the call must change nothing, neither the chooser nor the
    // handle.
    screens->OpenChooseBed();
    game->_currentBedEnum = Beds::FENLA;
    screens->OpenControls();
    EXPECT_TRUE(screens->_chooseBedTablet->activeSelf());
    EXPECT_FLOAT_EQ(Handle(0), 0.11f);
}

TEST_F(CompactTablet, SolutionsShowTheCurrentModelsContent) {
    struct Case {
        Beds bed;
        bool corvia, tramo;
    };
    world.Frames(1);
    // Serinto 4 still opens the solutions screen, but with neither content object active. It comes
    // after Tramo 200, so it also checks that the previous model's content is cleared.
    for (const Case& c : {Case{Beds::CORVIA_X, true, false}, Case{Beds::TRAMO200, false, true},
                          Case{Beds::SERINTO_4, false, false}}) {
        game->_currentBedEnum = c.bed;
        // Switched on again for each case because opening the solutions hides the video here,
        // whereas NewTablet leaves it visible when they open.
        video->SetActive(true);
        screens->OpenSolution();
        EXPECT_TRUE(screens->_solutionsTablet->activeSelf());
        EXPECT_FALSE(video->activeSelf());
        EXPECT_FLOAT_EQ(Handle(0), 0.394f);
        EXPECT_EQ(screens->_solutionsBedScreens[0]->activeSelf(), c.corvia);
        EXPECT_EQ(screens->_solutionsBedScreens[1]->activeSelf(), c.tramo);
        // The second call closes the screen. Without it the next case would begin with the
        // solutions open, and its first call would close them instead of opening them.
        screens->OpenSolution();
        EXPECT_FALSE(screens->_solutionsTablet->activeSelf());
    }
    screens->TabletGrabByLeftHand(false);
    // The flag is logged as the capitalized word False, so the text has to match in case too.
    EXPECT_TRUE(world.Logged("grabbed by left hand False"));
    EXPECT_FALSE(screens->_lastHandWasLeft);
}

} // namespace
} // namespace tavrel::test

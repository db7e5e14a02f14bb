/*
 * Screens are switched by clearing the area and then activating the one wanted, so the result does
 * not depend on what showed before. CloseChooseBed is the common way back to the controls:
 * OpenCurrentTablet and leaving the onboarding both go through it. The current bed is read from
 * the showroom controller at each switch and not stored here, so a bed change appears at the next
 * such call. The solution and modification windows are separate lists, and opening one closes the
 * other.
 */
#include "ui/NewTablet.h"

#include "platform/core/Scene.h"
#include "platform/reflect/Reflect.h"
#include "showroom/GameController.h"
#include "ui/OnboardingPanel.h"
#include "ui/OpenableWindow.h"
#include "ui/TabletController.h"

namespace tavrel {

namespace {
// The current bed as an index; -1 when the scene has no showroom controller.
int CurrentBed() {
    GameController* controller = GameController::Instance();
    return controller ? static_cast<int>(controller->CurrentBedEnum()) : -1;
}
} // namespace

void NewTablet::Start() {
    if (_showOnboarding)
        ShowOnboarding();
    else
        OpenCurrentTablet();
}

GameObject* NewTablet::ControlScreenOf(int bed) const {
    switch (bed) {
    case static_cast<int>(Beds::CORVIA_X):
        return &*_corviaXTablet;
    case static_cast<int>(Beds::SERINTO_4):
        return &*_serinto4Tablet;
    case static_cast<int>(Beds::TRAMO200):
        return &*_tramo200Tablet;
    case static_cast<int>(Beds::IVRA2):
        return &*_ivra2Tablet;
    case static_cast<int>(Beds::FENLA):
        return &*_fenlaTablet;
    default:
        return nullptr;
    }
}

void NewTablet::HideControlScreens() {
    _corviaXTablet->SetActive(false);
    _serinto4Tablet->SetActive(false);
    _tramo200Tablet->SetActive(false);
    _ivra2Tablet->SetActive(false);
    _fenlaTablet->SetActive(false);
}

// CloseChooseBed does the actual switch back to the current bed's controls; the calls after it
// shut both window lists and the video.
void NewTablet::OpenCurrentTablet() {
    CloseChooseBed();
    CloseSolution();
    CloseModification();
    CloseOnboarding();
}

void NewTablet::ShowOnboarding() {
    // Run first because it closes the windows and the video. It also activates the current bed's
    // controls, so HideControlScreens has to follow it.
    OpenCurrentTablet();
    HideControlScreens();
    _chooseBedWindow->SetActive(false);
    _onboardingPanel->gameObject().SetActive(true);
    // The panel keeps the callback after this call returns, so it holds a Ref and checks it; a
    // bare this could dangle once the tablet is gone.
    Ref<NewTablet> self(this);
    _onboardingPanel->ShowOnboarding([self] {
        if (NewTablet* tablet = self.get()) tablet->OpenCurrentTablet();
    });
}

void NewTablet::LeaveOnboarding() {
    // The windows open over a bed's controls; during the onboarding there are none to open over.
    if (_onboardingPanel->gameObject().activeSelf()) CloseChooseBed();
}

void NewTablet::CloseOnboarding() {
    _onboardingPanel->gameObject().SetActive(false);
}

void NewTablet::CloseChooseBed() {
    // The screen area shows one thing at a time: controls replace the onboarding as well.
    CloseOnboarding();
    HideControlScreens();
    _chooseBedWindow->SetActive(false);
    // A bed without a control screen gives nullptr, and the area then stays empty.
    if (GameObject* screen = ControlScreenOf(CurrentBed())) screen->SetActive(true);
    // Searched across the scene, since a tablet in the hand is no longer a child of its
    // controller; the controller itself keeps the stand hidden in that case.
    if (auto* controller = gameObject().scene().FindObjectOfType<TabletController>())
        controller->SelectCorrectTableHolder();
}

void NewTablet::OpenChooseBed() {
    CloseOnboarding();
    HideControlScreens();
    _chooseBedWindow->SetActive(true);
    for (auto& label : _chooseBedNamesTexts)
        label->SetActive(false);
    // The list is indexed by the bed's value; -1 or a value past its end leaves all the names
    // hidden.
    const int bed = CurrentBed();
    if (bed >= 0 && bed < static_cast<int>(_chooseBedNamesTexts.size()))
        _chooseBedNamesTexts[bed]->SetActive(true);
    // A tablet held in the hand has left its controller; there is no stand to place then.
    if (auto* controller = gameObject().GetComponentInParent<TabletController>())
        controller->SelectHolderForChooseBed();
}

void NewTablet::OpenSolution() {
    // The first window stands for the whole list, so a second call closes them all. An empty list
    // never counts as open.
    if (!_openanbleSolutions.empty() && _openanbleSolutions[0]->IsOpen()) {
        CloseSolution();
        return;
    }
    LeaveOnboarding();
    for (auto& window : _openanbleSolutions)
        window->OpenWindow();
    CloseModification();
}

void NewTablet::CloseSolution() {
    for (auto& window : _openanbleSolutions)
        window->CloseWindow();
    // Hidden even if the windows were already shut, so OpenModification, which ends in this
    // method, takes the video away too.
    if (GameController* controller = GameController::Instance()) controller->HideVideo();
}

void NewTablet::OpenModification() {
    if (!_openanbleModifications.empty() && _openanbleModifications[0]->IsOpen()) {
        CloseModification();
        return;
    }
    LeaveOnboarding();
    for (auto& window : _openanbleModifications)
        window->OpenWindow();
    CloseSolution();
}

void NewTablet::CloseModification() {
    for (auto& window : _openanbleModifications)
        window->CloseWindow();
}

TAVREL_REGISTER(NewTablet) {
    registry.Component<NewTablet>("NewTablet")
        .Summary("Switches the tablet's screens")
        .TAVREL_FIELD(_corviaXTablet)
        .TAVREL_FIELD(_serinto4Tablet)
        .TAVREL_FIELD(_tramo200Tablet)
        .TAVREL_FIELD(_ivra2Tablet)
        .TAVREL_FIELD(_fenlaTablet)
        .TAVREL_FIELD(_chooseBedWindow)
        .TAVREL_FIELD(_openanbleSolutions)
        .TAVREL_FIELD(_openanbleModifications)
        .TAVREL_FIELD(_chooseBedNamesTexts)
        .TAVREL_FIELD(_showOnboarding)
        .TAVREL_FIELD(_onboardingPanel)
        .Method("OpenCurrentTablet", &NewTablet::OpenCurrentTablet)
        .Method("OpenChooseBed", &NewTablet::OpenChooseBed)
        .Method("CloseChooseBed", &NewTablet::CloseChooseBed)
        .Method("OpenSolution", &NewTablet::OpenSolution)
        .Method("CloseSolution", &NewTablet::CloseSolution)
        .Method("OpenModification", &NewTablet::OpenModification)
        .Method("CloseModification", &NewTablet::CloseModification)
        .Method("ShowOnboarding", &NewTablet::ShowOnboarding)
        .Method("CloseOnboarding", &NewTablet::CloseOnboarding);
}

} // namespace tavrel

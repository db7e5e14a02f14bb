/*
 * The open operations go through ToggleScreen, which returns the tablet to its rest layout with
 * HidePanels and then shows the requested screen unless it was already up. Whatever a screen needs
 * beyond its handle offset is added only after ToggleScreen returns true, because HidePanels would
 * undo it. Start applies the rest layout once, so a screen left active in the scene data does not
 * stay open.
 */
#include "ui/TabletScreensController.h"

#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/reflect/Reflect.h"
#include "showroom/GameController.h"

namespace tavrel {

void TabletScreensController::Start() {
    HidePanels();
}

void TabletScreensController::HidePanels() {
    _serinto4Tablet->SetActive(false);
    _tramo200Tablet->SetActive(false);
    _corviaXTablet->SetActive(false);
    _chooseBedTablet->SetActive(false);
    _solutionsTablet->SetActive(false);
    _modificationsTablet->SetActive(false);
    _handControlsButton->SetActive(false);
    _tabletPanelBG->set_localScale({1, 1, 1});
    _tabletPanelOffset->set_localPosition(kRestOffset);
    if (GameController* controller = GameController::Instance()) controller->HideVideo();
    // at() throws std::out_of_range with fewer than two handles, and Start comes through here, so
    // the scene has to supply both.
    _handles.at(0)->set_localPosition({0, 0, _defaultHandleOffset});
    _handles.at(1)->set_localPosition({0, 0, -_defaultHandleOffset});
}

// Only the positive end moves out. With the default 0.11 and the solutions' 0.394 the handles lie
// at 0.394 and -0.11, which is 0.504 apart against 0.22 at rest.
void TabletScreensController::OpenScreenOnCertainSize(Ref<GameObject> /*obj*/, float offset) {
    _handles.at(0)->set_localPosition({0, 0, offset});
    _handles.at(1)->set_localPosition({0, 0, -_defaultHandleOffset});
}

bool TabletScreensController::ToggleScreen(GameObject& screen, float offset) {
    // Has to be read before HidePanels, which switches the screen off. A screen under an inactive
    // parent counts as not showing, so it is opened.
    const bool wasShowing = screen.activeInHierarchy();
    HidePanels();
    if (wasShowing) return false;
    screen.SetActive(true);
    OpenScreenOnCertainSize(Ref<GameObject>(&screen), offset);
    return true;
}

void TabletScreensController::OpenControls() {
    GameController* controller = GameController::Instance();
    if (!controller) return;
    GameObject* screen = nullptr;
    float offset = 0;
    switch (controller->CurrentBedEnum()) {
    case Beds::CORVIA_X:
        screen = &*_corviaXTablet;
        offset = _corviaXHandleOffset;
        break;
    case Beds::SERINTO_4:
        screen = &*_serinto4Tablet;
        offset = _serintoHandleOffset;
        break;
    case Beds::TRAMO200:
        screen = &*_tramo200Tablet;
        offset = _tramoHandleOffset;
        break;
    default:
        // Leaves before ToggleScreen, so whatever screen is up stays up.
        return; // this layout has no controls for the other models
    }
    if (!ToggleScreen(*screen, offset)) return;
    _handControlsButton->SetActive(true);
    _tabletPanelBG->set_localScale(kControlsScale);
    _tabletPanelOffset->set_localPosition(kControlsOffset);
}

void TabletScreensController::OpenChooseBed() {
    ToggleScreen(*_chooseBedTablet, _chooseBedHandleOffset);
}

void TabletScreensController::OpenModifications() {
    // Shares the solutions' handle offset, so changing _solutionHandleOffset affects both screens.
    ToggleScreen(*_modificationsTablet, _solutionHandleOffset);
}

void TabletScreensController::OpenSolution() {
    if (!ToggleScreen(*_solutionsTablet, _solutionHandleOffset)) return;
    // HidePanels does not touch these, so without this loop the screen of an earlier bed would
    // still be active.
    for (auto& screen : _solutionsBedScreens)
        screen->SetActive(false);
    GameController* controller = GameController::Instance();
    if (!controller) return;
    // The size serves as "none". With two screens TRAMO200 picks 1, while SERINTO_4 keeps 2 and
    // fails the check below; a list too short for its bed is caught the same way.
    std::size_t index = _solutionsBedScreens.size();
    if (controller->CurrentBedEnum() == Beds::CORVIA_X) index = 0;
    if (controller->CurrentBedEnum() == Beds::TRAMO200) index = 1;
    if (index < _solutionsBedScreens.size()) _solutionsBedScreens[index]->SetActive(true);
}

void TabletScreensController::TabletGrabByLeftHand(bool grabLeft) {
    Debug::Log(std::string("grabbed by left hand ") + (grabLeft ? "True" : "False"));
    // Only recorded; a grab changes neither the screens nor the handles.
    _lastHandWasLeft = grabLeft;
}

TAVREL_REGISTER(TabletScreensController) {
    registry.Component<TabletScreensController>("TabletScreensController")
        .Summary("Screen switcher of the compact three-model tablet")
        .TAVREL_FIELD(_handles)
        .TAVREL_FIELD(_lastHandWasLeft)
        .TAVREL_FIELD(_defaultHandleOffset)
        .TAVREL_FIELD(_corviaXHandleOffset)
        .TAVREL_FIELD(_serintoHandleOffset)
        .TAVREL_FIELD(_tramoHandleOffset)
        .TAVREL_FIELD(_chooseBedHandleOffset)
        .TAVREL_FIELD(_solutionHandleOffset)
        .TAVREL_FIELD(_corviaXTablet)
        .TAVREL_FIELD(_serinto4Tablet)
        .TAVREL_FIELD(_tramo200Tablet)
        .TAVREL_FIELD(_handControlsButton)
        .TAVREL_FIELD(_tabletPanelBG)
        .TAVREL_FIELD(_tabletPanelOffset)
        .TAVREL_FIELD(_chooseBedTablet)
        .TAVREL_FIELD(_solutionsTablet)
        .TAVREL_FIELD(_modificationsTablet)
        .TAVREL_FIELD(_solutionsBedScreens)
        .Method("OpenControls", &TabletScreensController::OpenControls)
        .Method("OpenChooseBed", &TabletScreensController::OpenChooseBed)
        .Method("OpenSolution", &TabletScreensController::OpenSolution)
        .Method("OpenModifications", &TabletScreensController::OpenModifications)
        .Method("HidePanels", &TabletScreensController::HidePanels)
        .Method("OpenScreenOnCertainSize", &TabletScreensController::OpenScreenOnCertainSize)
        .Method("TabletGrabByLeftHand", &TabletScreensController::TabletGrabByLeftHand);
}

} // namespace tavrel

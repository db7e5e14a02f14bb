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
    _handles.at(0)->set_localPosition({0, 0, _defaultHandleOffset});
    _handles.at(1)->set_localPosition({0, 0, -_defaultHandleOffset});
}

void TabletScreensController::OpenScreenOnCertainSize(Ref<GameObject> /*obj*/, float offset) {
    _handles.at(0)->set_localPosition({0, 0, offset});
    _handles.at(1)->set_localPosition({0, 0, -_defaultHandleOffset});
}

bool TabletScreensController::ToggleScreen(GameObject& screen, float offset) {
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
    ToggleScreen(*_modificationsTablet, _solutionHandleOffset);
}

void TabletScreensController::OpenSolution() {
    if (!ToggleScreen(*_solutionsTablet, _solutionHandleOffset)) return;
    for (auto& screen : _solutionsBedScreens)
        screen->SetActive(false);
    GameController* controller = GameController::Instance();
    if (!controller) return;
    std::size_t index = _solutionsBedScreens.size();
    if (controller->CurrentBedEnum() == Beds::CORVIA_X) index = 0;
    if (controller->CurrentBedEnum() == Beds::TRAMO200) index = 1;
    if (index < _solutionsBedScreens.size()) _solutionsBedScreens[index]->SetActive(true);
}

void TabletScreensController::TabletGrabByLeftHand(bool grabLeft) {
    Debug::Log(std::string("grabbed by left hand ") + (grabLeft ? "True" : "False"));
    _lastHandWasLeft = grabLeft;
}

TAVREL_REGISTER(TabletScreensController) {
    registry.Component<TabletScreensController>("TabletScreensController")
        .Summary("Screen switcher of the compact three-model tablet")
        .Field("_handles", &TabletScreensController::_handles)
        .Field("_lastHandWasLeft", &TabletScreensController::_lastHandWasLeft)
        .Field("_defaultHandleOffset", &TabletScreensController::_defaultHandleOffset)
        .Field("_corviaXHandleOffset", &TabletScreensController::_corviaXHandleOffset)
        .Field("_serintoHandleOffset", &TabletScreensController::_serintoHandleOffset)
        .Field("_tramoHandleOffset", &TabletScreensController::_tramoHandleOffset)
        .Field("_chooseBedHandleOffset", &TabletScreensController::_chooseBedHandleOffset)
        .Field("_solutionHandleOffset", &TabletScreensController::_solutionHandleOffset)
        .Field("_corviaXTablet", &TabletScreensController::_corviaXTablet)
        .Field("_serinto4Tablet", &TabletScreensController::_serinto4Tablet)
        .Field("_tramo200Tablet", &TabletScreensController::_tramo200Tablet)
        .Field("_handControlsButton", &TabletScreensController::_handControlsButton)
        .Field("_tabletPanelBG", &TabletScreensController::_tabletPanelBG)
        .Field("_tabletPanelOffset", &TabletScreensController::_tabletPanelOffset)
        .Field("_chooseBedTablet", &TabletScreensController::_chooseBedTablet)
        .Field("_solutionsTablet", &TabletScreensController::_solutionsTablet)
        .Field("_modificationsTablet", &TabletScreensController::_modificationsTablet)
        .Field("_solutionsBedScreens", &TabletScreensController::_solutionsBedScreens)
        .Method("OpenControls", &TabletScreensController::OpenControls)
        .Method("OpenChooseBed", &TabletScreensController::OpenChooseBed)
        .Method("OpenSolution", &TabletScreensController::OpenSolution)
        .Method("OpenModifications", &TabletScreensController::OpenModifications)
        .Method("HidePanels", &TabletScreensController::HidePanels)
        .Method("OpenScreenOnCertainSize", &TabletScreensController::OpenScreenOnCertainSize)
        .Method("TabletGrabByLeftHand", &TabletScreensController::TabletGrabByLeftHand);
}

} // namespace tavrel

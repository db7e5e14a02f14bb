#include "ui/UIBedPanels.h"

#include "platform/reflect/Reflect.h"
#include "showroom/GameController.h"

namespace tavrel {

void UIBedPanels::ShowBed(Beds bed) {
    shown_ = static_cast<int>(bed);
    for (const BedPanel& entry : _panels)
        if (GameObject* panel = entry._panel.get()) panel->SetActive(entry._bed == bed);
}

void UIBedPanels::OnEnable() {
    shown_ = -1; // the bed may have changed while the panels were hidden
    Update();
}

void UIBedPanels::Update() {
    // The showroom controller has no change notice; comparing one int per frame is all it costs.
    const GameController* game = GameController::Instance();
    if (game && static_cast<int>(game->CurrentBedEnum()) != shown_) ShowBed(game->CurrentBedEnum());
}

TAVREL_REGISTER(UIBedPanels) {
    registry.Record<UIBedPanels::BedPanel>("UIBedPanels.BedPanel").TAVREL_FIELD(_bed).TAVREL_FIELD(_panel);
    registry.Component<UIBedPanels>("UIBedPanels")
        .Summary("Shows only the current bed's panel of a set of per-model panels")
        .TAVREL_FIELD(_panels)
        .Method("ShowBed", &UIBedPanels::ShowBed);
}

} // namespace tavrel

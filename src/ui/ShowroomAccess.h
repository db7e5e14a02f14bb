#pragma once
// What the panels reach through the showroom controller, with none when the scene has no
// showroom controller.
#include "showroom/GameController.h"

namespace tavrel {

inline NewBedsController* CurrentShowroomBed() {
    GameController* game = GameController::Instance();
    return game ? game->CurrentBedController() : nullptr;
}

inline HandsController* ShowroomHands() {
    GameController* game = GameController::Instance();
    return game ? game->handsController() : nullptr;
}

} // namespace tavrel

/*
 * Registers the names of the hand and fingertip objects as fields, so that a scene can replace the
 * defaults; HandsController reads PravyPrst from here.
 */
#include "showroom/GameDirector.h"

#include "platform/reflect/Reflect.h"

namespace tavrel {

TAVREL_REGISTER(GameDirector) {
    registry.Component<GameDirector>("GameDirector")
        .Summary("Names of the hand and fingertip objects")
        .TAVREL_FIELD(DefaultRightHandGOName)
        .TAVREL_FIELD(DefaultLeftHandGOName)
        .TAVREL_FIELD(PravyPalec)
        .TAVREL_FIELD(PravyPrst)
        .TAVREL_FIELD(LevyPalec)
        .TAVREL_FIELD(LevyPrst);
}

} // namespace tavrel

#include "showroom/GameDirector.h"

#include "platform/reflect/Reflect.h"

namespace tavrel {

TAVREL_REGISTER(GameDirector) {
    registry.Component<GameDirector>("GameDirector")
        .Summary("Names of the hand and fingertip objects")
        .Field("DefaultRightHandGOName", &GameDirector::DefaultRightHandGOName)
        .Field("DefaultLeftHandGOName", &GameDirector::DefaultLeftHandGOName)
        .Field("PravyPalec", &GameDirector::PravyPalec)
        .Field("PravyPrst", &GameDirector::PravyPrst)
        .Field("LevyPalec", &GameDirector::LevyPalec)
        .Field("LevyPrst", &GameDirector::LevyPrst);
}

} // namespace tavrel

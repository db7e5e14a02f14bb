/*
 * Turns the object once per call and does nothing per frame, so a caller has to repeat
 * LookAtPlayer to follow a moving player.
 */
#include "ui/TabletLookAtPlayer.h"

#include "platform/core/Transform.h"
#include "platform/reflect/Reflect.h"

namespace tavrel {

void TabletLookAtPlayer::LookAtPlayer() {
    transform().LookAt(_player->position());
}

TAVREL_REGISTER(TabletLookAtPlayer) {
    registry.Component<TabletLookAtPlayer>("TabletLookAtPlayer")
        .Summary("Turns its object toward the player")
        .TAVREL_FIELD(_player)
        .Method("LookAtPlayer", &TabletLookAtPlayer::LookAtPlayer);
}

} // namespace tavrel

#pragma once
// Turns its object so that it faces the player.
#include "platform/core/Component.h"

namespace tavrel {

class TabletLookAtPlayer : public Component {
public:
    Ref<Transform> _player;

    // Points this object's forward axis at the player, with world up.
    void LookAtPlayer();
};

} // namespace tavrel

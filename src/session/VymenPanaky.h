#pragma once
// Swaps one figure for another: Vymena deactivates Panak1 and activates Panak2.
#include "platform/core/Component.h"

namespace tavrel {

class VymenPanaky : public Component {
public:
    Ref<GameObject> Panak1;
    Ref<GameObject> Panak2;

    void Vymena();
};

} // namespace tavrel

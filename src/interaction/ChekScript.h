#pragma once
// Remembers that a hand has touched this object: `check` is set on the first touch and stays set.
// Scene files name the type by this exact spelling: do not correct it.
#include "platform/core/Component.h"

namespace tavrel {

class ChekScript : public Component {
public:
    bool check = false;

    void OnTriggerEnter(Collider& other) override;
};

} // namespace tavrel

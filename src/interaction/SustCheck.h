#pragma once
// When a hand touches this object: activates `check` and fires eventik.
#include "platform/core/Component.h"
#include "platform/core/EventList.h"

namespace tavrel {

class SustCheck : public Component {
public:
    Ref<GameObject> check;
    EventList eventik;

    void OnTriggerEnter(Collider& other) override;
};

} // namespace tavrel

#pragma once
// Fires eventik when a hand touches this object, but only once the hand has touched the object of
// `checking` first.
#include "interaction/ChekScript.h"
#include "platform/core/EventList.h"

namespace tavrel {

class HandTrigger : public Component {
public:
    Ref<ChekScript> checking;
    EventList eventik;

    // Fires eventik, touched or not.
    void Spust();

    void OnTriggerEnter(Collider& other) override;
};

} // namespace tavrel

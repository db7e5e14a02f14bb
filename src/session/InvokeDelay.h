#pragma once
// Fires Spustit once, Delay seconds after the component starts.
#include "platform/core/Component.h"
#include "platform/core/EventList.h"

namespace tavrel {

class InvokeDelay : public Component {
public:
    EventList Spustit;
    float Delay = 4.0f; // seconds

    void zapni();
    void Start() override;
};

} // namespace tavrel

#pragma once
// Fires AfterFewSeconds once, TimeToInit seconds after the component is created.
#include "platform/core/Component.h"
#include "platform/core/EventList.h"

namespace tavrel {

class StreamingServerSetup : public Component {
public:
    EventList AfterFewSeconds;
    float TimeToInit = 0.0f; // seconds

    void Awake() override;
    void LateEvents();
};

} // namespace tavrel

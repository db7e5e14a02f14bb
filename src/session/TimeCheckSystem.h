#pragma once
// A repeating timer: fires timeEvent each time more than controlTime seconds of frame time have
// added up since the last firing, for as long as the component is enabled.
#include "platform/core/Component.h"
#include "platform/core/EventList.h"

namespace tavrel {

class TimeCheckSystem : public Component {
public:
    float controlTime = 0.0f; // seconds between firings
    EventList timeEvent;
    float time = 0.0f; // seconds added up since the last firing

    void Start() override;
    void Update() override;
};

} // namespace tavrel

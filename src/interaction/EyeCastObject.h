#pragma once
// A gaze target: once an EyeCast has looked at it for activatedTime seconds, `events` fires, once.
#include "platform/core/Component.h"
#include "platform/core/EventList.h"

namespace tavrel {

class EyeCastObject : public Component {
public:
    float activatedTime = 0; // dwell needed, seconds
    bool activated = false;  // set by EyeCast
    EventList events;
    bool done = false; // set once events has fired

    void Start() override;
    void Update() override;
};

} // namespace tavrel

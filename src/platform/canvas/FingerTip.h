#pragma once
// The fingertip that presses world-space panels. `activeLayer` is the lowest UI layer that answers
// its touches: 0 lets every panel answer; a modal message raises it so that only the volumes of
// its own layer (and above) do, and lowers it again once the finger has left the message.
#include "platform/core/Component.h"

namespace tavrel {

class FingerTip : public Component {
public:
    int _activeLayer = 0;

    int activeLayer() const { return _activeLayer; }
    void set_activeLayer(int layer) { _activeLayer = layer; }
};

} // namespace tavrel

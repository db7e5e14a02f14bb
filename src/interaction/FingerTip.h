#pragma once
// A layer number carried by a fingertip for scene use; no behaviour of its own.
#include "platform/core/Component.h"

namespace tavrel {

class FingerTip : public Component {
public:
    int _activeLayer = 0;

    int activeLayer() const { return _activeLayer; }
    void set_activeLayer(int layer) { _activeLayer = layer; }
};

} // namespace tavrel

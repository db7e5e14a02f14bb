#pragma once
// Desktop keys for moving between the structure scenes: 1 loads "Structure_01", 2 loads
// "Structure_02", Escape quits. Loads and the quit take effect at the end of the frame.
#include "platform/core/Component.h"

namespace tavrel {

class SceneSwitch : public Component {
public:
    void Update() override;
};

} // namespace tavrel

#pragma once
// Lets scene data remove an object: ZnicitObj destroys this component's object at the end of the frame.
#include "platform/core/Component.h"

namespace tavrel {

class DestroyObj : public Component {
public:
    void ZnicitObj();
};

} // namespace tavrel

#pragma once
// What the showroom asks of the tablet's window stack: close the open solution and modification
// windows when the bed or the room changes. The tablet implements it; the controller's field takes
// the tablet component as it is named in scene data.
#include "platform/core/Component.h"

namespace tavrel {

class TabletWindows : public Component {
public:
    virtual void CloseSolution() = 0;
    virtual void CloseModification() = 0;
};

} // namespace tavrel

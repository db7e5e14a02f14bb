#pragma once
// What the showroom asks of the tablet's screens: show the controls of the current bed, or hide every
// panel. The tablet's screen controller implements it.
#include "platform/core/Component.h"

namespace tavrel {

class TabletScreens : public Component {
public:
    virtual void OpenControls() = 0;
    virtual void HidePanels() = 0;
};

} // namespace tavrel

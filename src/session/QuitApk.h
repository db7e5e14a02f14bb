#pragma once
// Lets a control quit the application.
#include "platform/core/Component.h"

namespace tavrel {

class QuitApk : public Component {
public:
    // Quits at the end of the frame.
    void VypniApk();
};

} // namespace tavrel

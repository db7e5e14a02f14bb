#pragma once
// The desktop's stand-in for a headset's focus. A headset taken off is what ends a training session
// unfinished; a desktop window losing focus (a click into another window) is not that, so while a
// session runs the window's focus changes are ignored and H takes the headset off and puts it back
// on. Outside a session the window's focus is the application's, as before.
#include "platform/input/DesktopEvent.h"

#include <optional>

namespace tavrel {

class HeadsetFocus {
public:
    // The focus the application takes after `event`, or nothing when it keeps its focus.
    std::optional<bool> Handle(const DesktopEvent& event, bool sessionRunning);
    bool headsetOn() const { return headsetOn_; }
    // A window focus change has been ignored because a session runs.
    bool ignoredWindowFocus() const { return ignored_; }

private:
    bool headsetOn_ = true;
    bool ignored_ = false;
};

} // namespace tavrel

/*
 * Maps a window event to the application's new focus, or to no change.
 */
#include "app/sim/HeadsetFocus.h"

namespace tavrel {

std::optional<bool> HeadsetFocus::Handle(const DesktopEvent& event, bool sessionRunning) {
    using Type = DesktopEvent::Type;
    if (event.type == Type::FocusGained || event.type == Type::FocusLost) {
        if (!sessionRunning) return event.type == Type::FocusGained;
        // Stays set from here on, so the overlay keeps its note.
        ignored_ = true;
        return std::nullopt;
    }
    // The toggle works with or without a running session.
    if (event.type == Type::KeyDown && event.key == KeyCode::H) {
        headsetOn_ = !headsetOn_;
        return headsetOn_;
    }
    return std::nullopt;
}

} // namespace tavrel

#pragma once
// One keyboard, mouse or focus event of the desktop window, free of the window library's types, so
// the rig driver can be fed by the window and by tests alike.
#include "platform/input/Input.h"

namespace tavrel {

struct DesktopEvent {
    enum class Type { KeyDown, KeyUp, MouseMove, ButtonDown, ButtonUp, Wheel, FocusGained, FocusLost };
    enum class Button { Left, Right, Middle };
    // Keys the runtime's key codes do not have.
    enum class Special { None, F1, F12 };

    Type type = Type::MouseMove;
    KeyCode key = KeyCode::None;
    Special special = Special::None;
    Button button = Button::Left;
    float x = 0.5f, y = 0.5f; // cursor in the view: 0..1 from the top-left corner
    float wheel = 0;          // notches, positive away from the user

    static DesktopEvent Key(KeyCode key, bool down) {
        DesktopEvent event;
        event.type = down ? Type::KeyDown : Type::KeyUp;
        event.key = key;
        return event;
    }
    static DesktopEvent SpecialKey(Special special) {
        DesktopEvent event;
        event.type = Type::KeyDown;
        event.special = special;
        return event;
    }
    static DesktopEvent Move(float x, float y) {
        DesktopEvent event;
        event.x = x;
        event.y = y;
        return event;
    }
    static DesktopEvent Click(Button button, bool down) {
        DesktopEvent event;
        event.type = down ? Type::ButtonDown : Type::ButtonUp;
        event.button = button;
        return event;
    }
    static DesktopEvent Scroll(float notches) {
        DesktopEvent event;
        event.type = Type::Wheel;
        event.wheel = notches;
        return event;
    }
};

} // namespace tavrel

#pragma once
// The input facade component code reads: keys pressed this frame, held keys, the axes "Horizontal"
// and "Vertical". Headless runs press keys from scenario steps; the desktop window from the keyboard.
#include <string_view>

namespace tavrel {

enum class KeyCode {
    None,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Space,
    Return,
    Escape,
    Tab,
    Backspace,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    LeftShift,
    RightShift,
    Count
};

// "Alpha1", "Escape", "A"...; KeyCode::None when unknown.
KeyCode ParseKeyCode(std::string_view name);
std::string_view KeyCodeName(KeyCode key);

class Input {
public:
    static bool GetKeyDown(KeyCode key); // pressed in this frame
    static bool GetKey(KeyCode key);     // held
    static bool GetKeyUp(KeyCode key);   // released in this frame
    // "Horizontal" or "Vertical", in [-1, 1]; 0 for unknown names.
    static float GetAxis(std::string_view name);

    // Fed by the input source (scenario, desktop window).
    static void PressKey(KeyCode key); // down this frame, up at the end of it
    static void SetKeyHeld(KeyCode key, bool held);
    // Returns false for an unknown axis name.
    static bool SetAxis(std::string_view name, float value);
    // Called at the end of every frame: this frame's presses and releases are over.
    static void EndFrame();
    static void Reset();
};

} // namespace tavrel

#pragma once
// Key codes and one runtime's input state, which components read through input(). Headless runs
// press keys from scenario steps; the desktop window from the keyboard.
#include <bitset>
#include <cstddef>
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

// One runtime's input: keys pressed this frame, held keys, the axes "Horizontal" and "Vertical".
class InputState {
public:
    bool GetKeyDown(KeyCode key) const; // pressed in this frame
    bool GetKey(KeyCode key) const;     // held
    bool GetKeyUp(KeyCode key) const;   // released in this frame
    // "Horizontal" or "Vertical", in [-1, 1]; 0 for unknown names.
    float GetAxis(std::string_view name) const;

    // Fed by the input source (scenario, desktop window).
    void PressKey(KeyCode key); // down this frame, up at the end of it
    void SetKeyHeld(KeyCode key, bool held);
    // Returns false for an unknown axis name.
    bool SetAxis(std::string_view name, float value);
    // Called at the end of every frame: this frame's presses and releases are over.
    void EndFrame();
    void Reset();

private:
    static constexpr std::size_t kKeys = static_cast<std::size_t>(KeyCode::Count);
    std::bitset<kKeys> held_, down_, up_, pressedOnly_; // pressedOnly: tapped keys released at frame end
    float horizontal_ = 0, vertical_ = 0;
};

} // namespace tavrel

/*
 * Keeps one bit per key for pressed, held and released, plus two axis values, with the key code as
 * the bit index. The feeding calls set bits during a frame and the getters only read them.
 * EndFrame has to run after the frame's readers, or the same press would be seen again in the next
 * frame. Axis values outlast the frame until they are set again or reset.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <string>

namespace tavrel {

namespace {
constexpr std::size_t kKeys = static_cast<std::size_t>(KeyCode::Count);

// The position is the key code, so the order must follow the enum: "A" stands at 11, the value of
// KeyCode::A.
constexpr std::array<std::string_view, kKeys> kNames = {
    "None",   "Alpha0",    "Alpha1",    "Alpha2",     "Alpha3",  "Alpha4",    "Alpha5",    "Alpha6",
    "Alpha7", "Alpha8",    "Alpha9",    "A",          "B",       "C",         "D",         "E",
    "F",      "G",         "H",         "I",          "J",       "K",         "L",         "M",
    "N",      "O",         "P",         "Q",          "R",       "S",         "T",         "U",
    "V",      "W",         "X",         "Y",          "Z",       "Space",     "Return",    "Escape",
    "Tab",    "Backspace", "LeftArrow", "RightArrow", "UpArrow", "DownArrow", "LeftShift", "RightShift"};

std::size_t Index(KeyCode key) {
    return static_cast<std::size_t>(key);
}
} // namespace

KeyCode ParseKeyCode(std::string_view name) {
    for (std::size_t i = 1; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<KeyCode>(i);
    return KeyCode::None;
}

std::string_view KeyCodeName(KeyCode key) {
    return kNames[Index(key)];
}

bool InputState::GetKeyDown(KeyCode key) const {
    return down_[Index(key)];
}
bool InputState::GetKey(KeyCode key) const {
    return held_[Index(key)];
}
bool InputState::GetKeyUp(KeyCode key) const {
    return up_[Index(key)];
}

float InputState::GetAxis(std::string_view name) const {
    if (name == "Horizontal") return horizontal_;
    if (name == "Vertical") return vertical_;
    return 0.0f;
}

void InputState::PressKey(KeyCode key) {
    if (key == KeyCode::None) return;
    down_[Index(key)] = true;
    held_[Index(key)] = true;
    pressedOnly_[Index(key)] = true;
}

void InputState::SetKeyHeld(KeyCode key, bool held) {
    // Without a change nothing is recorded, so repeated calls for a held key do not raise down
    // again.
    if (key == KeyCode::None || held_[Index(key)] == held) return;
    held_[Index(key)] = held;
    (held ? down_ : up_)[Index(key)] = true;
}

bool InputState::SetAxis(std::string_view name, float value) {
    value = std::clamp(value, -1.0f, 1.0f);
    if (name == "Horizontal")
        horizontal_ = value;
    else if (name == "Vertical")
        vertical_ = value;
    else
        return false;
    return true;
}

// A key tapped in frame 5 is down and held there, only up in frame 6, and clear in frame 7.
void InputState::EndFrame() {
    down_.reset();
    up_ = pressedOnly_; // a tapped key reads as released in the next frame
    held_ &= ~pressedOnly_;
    pressedOnly_.reset();
}

void InputState::Reset() {
    *this = InputState{};
}

} // namespace tavrel

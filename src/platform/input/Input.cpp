#include "platform/input/Input.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <string>

namespace tavrel {

namespace {
constexpr std::size_t kKeys = static_cast<std::size_t>(KeyCode::Count);

struct InputState {
    std::bitset<kKeys> held, down, up, pressedOnly; // pressedOnly: tapped keys released at frame end
    float horizontal = 0, vertical = 0;
};
InputState g_input;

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

bool Input::GetKeyDown(KeyCode key) {
    return g_input.down[Index(key)];
}
bool Input::GetKey(KeyCode key) {
    return g_input.held[Index(key)];
}
bool Input::GetKeyUp(KeyCode key) {
    return g_input.up[Index(key)];
}

float Input::GetAxis(std::string_view name) {
    if (name == "Horizontal") return g_input.horizontal;
    if (name == "Vertical") return g_input.vertical;
    return 0.0f;
}

void Input::PressKey(KeyCode key) {
    if (key == KeyCode::None) return;
    g_input.down[Index(key)] = true;
    g_input.held[Index(key)] = true;
    g_input.pressedOnly[Index(key)] = true;
}

void Input::SetKeyHeld(KeyCode key, bool held) {
    if (key == KeyCode::None || g_input.held[Index(key)] == held) return;
    g_input.held[Index(key)] = held;
    (held ? g_input.down : g_input.up)[Index(key)] = true;
}

bool Input::SetAxis(std::string_view name, float value) {
    value = std::clamp(value, -1.0f, 1.0f);
    if (name == "Horizontal")
        g_input.horizontal = value;
    else if (name == "Vertical")
        g_input.vertical = value;
    else
        return false;
    return true;
}

void Input::EndFrame() {
    g_input.down.reset();
    g_input.up = g_input.pressedOnly; // a tapped key reads as released in the next frame
    g_input.held &= ~g_input.pressedOnly;
    g_input.pressedOnly.reset();
}

void Input::Reset() {
    g_input = InputState{};
}

} // namespace tavrel

#pragma once
// What the simulated headset does, read from a JSON file named by TAVREL_XR_TEST_SCRIPT (every key
// optional). Poses are in OpenXR's stage space (metres, right-handed, -Z forward, +Y up; yaw turns
// to the left, pitch up, in degrees); times are seconds of display time since the first frame.
//
//   { "system": "Tavrel test headset", "period": 0.05, "pace": "wall" | "none",
//     "eye": [64, 48], "ipd": 0.063, "fov": [-45, 40, 44, -46],   // left eye: left right up down
//     "hands": true, "stage": true,
//     "head":  [[t, x, y, z, yaw, pitch], ...],
//     "left":  [[t, x, y, z, yaw, pinch], ...],   // the palm; pinch 0 open .. 1 thumb on index
//     "right": [[t, x, y, z, yaw, pinch], ...],
//     "events": [{ "at": 3, "do": "headset-off" }, ...] }
//
// Poses between keyframes are interpolated; before the first and after the last they hold. Events:
// headset-off / headset-on (FOCUSED -> VISIBLE -> SYNCHRONIZED and back), menu-open / menu-close
// (FOCUSED <-> VISIBLE), exit (the runtime ends the session: STOPPING, then EXITING after
// xrEndSession), lose-session (LOSS_PENDING), lose-instance (instance loss pending). Without hands
// the same poses come as /interaction_profiles/khr/simple_controller grip and aim, pinch above 0.5
// as select.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace xrtest {

struct Keyframe {
    double t;
    std::array<double, 5> values;
};

struct Track {
    std::vector<Keyframe> keys;
    bool empty() const { return keys.empty(); }
    // The values at `t`, interpolated.
    std::array<double, 5> At(double t, const std::array<double, 5>& fallback) const;
};

struct ScriptEvent {
    double at;
    std::string action;
};

struct Script {
    std::string system = "Tavrel test headset";
    double period = 1.0 / 72.0;
    bool pacedToWallClock = true;
    int eyeWidth = 64, eyeHeight = 48;
    double ipd = 0.063;
    std::array<double, 4> fov{-45, 40, 44, -46};
    bool hands = true;
    bool stage = true;
    Track head, left, right;
    std::vector<ScriptEvent> events; // by time

    // Reads TAVREL_XR_TEST_SCRIPT when set; problems go to `error` (the defaults stay).
    static Script Load(std::string& error);
};

} // namespace xrtest

#pragma once
// Mouse and keyboard standing in for head and hands. Right button held turns the head (pitch
// clamped); W/A/S/D walk the rig and feed the "Horizontal" and "Vertical" axes; Q/E lower and raise
// the head; R recentres. The cursor hand's index tip sits on the view ray at arm's reach (the wheel
// changes the reach); a left click pushes it along the ray and back, so buttons are pressed through
// their own trigger volumes; Space closes that hand's thumb onto its index tip, which is what every
// pinch reader measures; Shift held moves the cursor to the left hand; T turns the left palm to the
// face. F1 and F12 are left to the window: the overlay and the screenshot.
//
// The rig is the object holding "CenterEyeAnchor", with "LeftHand" / "RightHand" and their tips
// ("Finger1" right thumb, "Finger2" right index, "Finger3" left thumb, "Finger4" left index). Every
// pose is computed from the driver's own state at the fixed frame time, never read back from the
// scene, so a session is a pure function of its events.
#include "platform/core/Ref.h"
#include "platform/input/DesktopEvent.h"
#include "platform/math/Math.h"

#include <functional>
#include <string_view>
#include <vector>

namespace tavrel {

class GameObject;
class Scene;

class RigDriver {
public:
    struct Settings {
        float turnDegreesPerView = 180; // a drag across the whole view turns this far
        float pitchLimit = 85;          // degrees up or down
        float walkSpeed = 1.4f;         // metres per second
        float liftSpeed = 0.5f;         // metres per second
        float reach = 0.45f, minReach = 0.15f, maxReach = 1.2f, reachStep = 0.05f; // metres
        float pokeDepth = 0.12f, pokeSeconds = 0.3f;                               // past the reach and back
        float fieldOfView = 90;  // vertical, degrees: the main camera's
        float aspect = 16.f / 9; // the view's width over height
        float pinchGap = 0.01f;  // thumb to index tip while pinching, metres
    };
    using KeySink = std::function<void(KeyCode key, bool held)>;
    using AxisSink = std::function<void(std::string_view axis, float value)>;

    RigDriver() = default;
    explicit RigDriver(Settings settings) : settings_(settings) {}

    // Keys that reach the scene (all but the driver's own function keys) and the walking axes.
    void SetSinks(KeySink keys, AxisSink axes);
    Settings& settings() { return settings_; }
    // Metres from the eye to the cursor hand's index tip, within the settings' bounds.
    void set_reach(float metres);

    void Queue(const DesktopEvent& event) { pending_.push_back(event); }
    // Takes the queued events and poses the rig of `scene` for a frame of `dt` seconds. A scene
    // without a rig is left alone.
    void Apply(Scene& scene, float dt);

    bool overlayVisible() const { return overlay_; }
    // True once after F12.
    bool TakeScreenshotRequest();
    bool leftHandActive() const { return leftActive_; }
    bool pinching() const { return pinch_; }
    bool palmToFace() const { return palmToFace_; }
    // The view ray through the cursor, from the head, in world space (after the last Apply).
    Vector3 rayOrigin() const { return head_; }
    Vector3 rayDirection() const { return ray_; }

private:
    struct Part {
        Ref<GameObject> object;
        Vector3 restPosition{0, 0, 0};
        Quaternion restRotation = math::Identity();
    };
    struct Rig {
        Ref<GameObject> root;
        Part head, left, right, rightThumb, rightIndex, leftThumb, leftIndex, leftPalm;
        Vector3 rootStart{0, 0, 0};
    };
    static Part PartOf(GameObject* object);
    bool FindRig(Scene& scene);
    void Handle(const DesktopEvent& event);
    void PoseHand(Part& hand, Part& thumb, Part& index, bool cursor, bool pinch, const Quaternion& yaw,
                  float pokeOffset);

    Settings settings_;
    KeySink keys_;
    AxisSink axes_;
    std::vector<DesktopEvent> pending_;
    Rig rig_;
    const Scene* rigScene_ = nullptr;

    float yaw_ = 0, pitch_ = 0, lift_ = 0;
    Vector3 walked_{0, 0, 0};
    float cursorX_ = 0.5f, cursorY_ = 0.5f;
    float dragX_ = 0.5f, dragY_ = 0.5f;
    bool turning_ = false;
    float reach_ = -1;       // set from the settings on first use
    float pokeElapsed_ = -1; // seconds into the current poke; negative: none
    bool forward_ = false, back_ = false, leftward_ = false, rightward_ = false, down_ = false, up_ = false;
    bool pinch_ = false, leftActive_ = false, palmToFace_ = false;
    bool overlay_ = true, screenshot_ = false;
    Vector3 head_{0, 0, 0}, ray_{0, 0, 1};
};

} // namespace tavrel

#pragma once
// Mouse and keyboard standing in for head and hands. Right button held turns the head (pitch
// clamped); W/A/S/D walk the rig and feed the "Horizontal" and "Vertical" axes; Q/E lower and raise
// the head; R recentres. The cursor hand's index tip rests on the view ray at arm's reach (the wheel
// changes the reach). A left click pokes what is under the cursor: the first button the view ray
// meets within arm's reach, to which the fingertip travels and which it presses through its face
// along the face's normal, holding it while the button is held, so every button is pressed through
// its own trigger volume as a real finger would press it; with no button in reach the tip pushes
// along the ray and back. Space closes that hand's thumb onto its index tip, which is what every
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
#include "platform/physics/PhysicsWorld.h"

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
        float armReach = 0.9f;   // metres from the eye a click still reaches a button
        float fieldOfView = 90;  // vertical, degrees: the view the cursor is read in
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
    // What the view ray meets first outside the rig (after the last Apply), where, and the button a
    // click would press (within arm's reach); nullptr for none.
    GameObject* pointedAt() const { return pointed_.get(); }
    Vector3 pointedPoint() const { return pointedPoint_; }
    GameObject* buttonInReach() const { return button_.get(); }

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
    void Aim(Scene& scene);
    // Where the cursor hand's index tip is this frame: on the ray at the reach, or on a poke's way.
    Vector3 CursorTip(float dt);
    void PoseHand(Part& hand, Part& thumb, Part& index, bool cursor, bool pinch, const Quaternion& yaw,
                  const Vector3& cursorTip);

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
    bool clickHeld_ = false;
    Ref<GameObject> pokeTarget_; // the button the current poke presses; empty: straight along the ray
    Ref<GameObject> pointed_, button_;
    Vector3 pointedPoint_{0, 0, 0};
    std::vector<RaycastHit> hits_;
    bool forward_ = false, back_ = false, leftward_ = false, rightward_ = false, down_ = false, up_ = false;
    bool pinch_ = false, leftActive_ = false, palmToFace_ = false;
    bool overlay_ = true, screenshot_ = false;
    Vector3 head_{0, 0, 0}, ray_{0, 0, 1};
};

} // namespace tavrel

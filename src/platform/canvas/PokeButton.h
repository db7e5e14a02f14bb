#pragma once
// A button pressed with a fingertip. Its touch volume is a trigger box on the button's own object,
// centred on it, pressed through its face on the `pressNormal` side (in the object's axes; -Z, the
// side a canvas reads from, unless the scene says otherwise); a fingertip is a FingerTip on an
// object tagged "UITouchCollider" (the right index tip of the rig). A fingertip presses when it
// crosses that face from the front between two frames (platform/canvas/PokeFace.h) and keeps the
// button pressed while it stays behind the face: `onPress` fires when the first one presses,
// `whileHeld` once every frame while pressed (hold-to-play and rotate controls) and `onRelease` when
// the last one comes back out. A button under a CanvasGroup that is not interactable ignores
// touches, and hover can be set by a pointer (ray or desktop mouse).
//
// A fingertip that is already inside the volume when the button appears (a screen switched under
// the finger that pressed the previous screen's button) does not press it: it has to leave and
// come back, as a real finger has to approach a button to press it.
//
// When the button is disabled or its object deactivated while pressed, the press is dropped without
// `onRelease`: the control it belonged to is going away, and its release action (often "stop") must
// not run on a hidden screen.
#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/math/Math.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tavrel {

enum class PokeState { Normal = 0, Hover = 1, Select = 2 };

class PokeButton : public Component {
public:
    EventList onPress;
    EventList onRelease;
    EventList whileHeld;
    std::string touchTag = "UITouchCollider"; // tag of the fingertips that press the button
    Vector3 pressNormal{0, 0, -1};            // the pressed face's outward side, in the object's axes

    // Every change of state(), with the new state.
    Callback<PokeState> whenStateChanged;

    bool isPressed() const { return !touching_.empty(); }
    bool isHovered() const { return hovered_; }
    PokeState state() const;
    // Hover from a pointer; touches need no hover.
    void SetHover(bool hovered);
    // Presses and releases from code (a desktop click, a test); fire the same events as a touch.
    void Press();
    void Release();

    void FixedUpdate() override; // presses and releases, where contacts are taken
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Changed(PokeState before);
    // Whether `point` (world) lies in one of this object's trigger volumes, grown by `margin`.
    bool InsideVolume(const Vector3& point, float margin) const;

    std::vector<std::uint64_t> touching_; // fingertips pressing; a code press is id 0
    std::vector<std::uint64_t> blocked_;  // fingertips that were inside when the button appeared
    bool hovered_ = false;
};

} // namespace tavrel

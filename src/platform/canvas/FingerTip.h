#pragma once
// The fingertip that presses world-space panels. `activeLayer` is the lowest UI layer that answers
// its touches: 0 lets every panel answer; a modal message raises it so that only the volumes of
// its own layer (and above) do, and lowers it again once the finger has left the message.
//
// It also remembers where it was at the last fixed step, which is what a button sweeps against in
// the next one to see whether the tip crossed its face (presses are taken in the fixed step, where
// contacts are), and keeps the drawn tip (`drawn`, when set) on the face of whatever it presses, so
// a finger pushed past a button is seen resting on it while the tracked tip itself stays where
// tracking put it.
#include "platform/core/Component.h"
#include "platform/core/SceneSystem.h"
#include "platform/math/Math.h"

#include <optional>
#include <vector>

namespace tavrel {

class PokeFace;
class Scene;

class FingerTip : public Component {
public:
    int _activeLayer = 0;
    Ref<Transform> drawn; // what is shown as the tip; empty: nothing is drawn

    int activeLayer() const { return _activeLayer; }
    void set_activeLayer(int layer) { _activeLayer = layer; }

    // World position now, and at the last fixed step (now, before its first).
    Vector3 position() const;
    Vector3 lastPosition() const;
    // A scripted move that skips the frames between: the tip came from `world`.
    void SweepFrom(const Vector3& world) { last_ = world; }
    // Metres: the radius of the tip's own sphere volume, 0 without one.
    float radius() const;
    // From a press on `button` (its face on the `localNormal` side) until its release, the drawn
    // tip stays on that face.
    void PressedOn(const GameObject& button, const Vector3& localNormal);
    void ReleasedFrom(const GameObject& button);
    // Where the tip is drawn this frame.
    Vector3 drawnPosition() const { return drawnPosition_; }

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    friend class FingerTips;
    std::optional<Vector3> last_;
    Ref<GameObject> pressed_;
    Vector3 pressedNormal_{0, 0, -1};
    Vector3 drawnPosition_{0, 0, 0};
};

// The scene's enabled fingertips, for the buttons that sweep them; each fixed step ends by taking
// where every tip is as the start of the next sweep.
class FingerTips : public SceneSystem {
public:
    explicit FingerTips(Scene&) {}
    const std::vector<FingerTip*>& all() const { return tips_; }
    void OnFixedStep() override;

private:
    friend class FingerTip;
    std::vector<FingerTip*> tips_;
};

} // namespace tavrel

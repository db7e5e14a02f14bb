#pragma once
// The headset's tracking drives the scene's rig. Poses are relative to the rig root (the tracking
// space's origin on the floor, which the application may move and turn):
// - the head pose sets the centre-eye anchor;
// - tracked hands set "LeftHand" / "RightHand" from the palm joint, their fingertips from the tip
//   joints ("Finger1" right thumb, "Finger2" right index, "Finger3" left thumb, "Finger4" left
//   index, "Finger5" left middle), and every joint gets an object of its own under its hand, named
//   after it ("Wrist", "IndexTip", ...), made when the hand is first tracked;
// - without hand tracking, controllers: the grip pose sets the hand, the index tip sits on the aim
//   ray at a fingertip's reach, and select closes the thumb onto it, which is what pinch readers
//   measure.
// A hand that is not tracked stays where it was. A scene without a rig is left alone. Runs in each
// frame's input phase, so a scenario's `set` on a tracked part lasts until the next tracked pose.
#include "platform/core/Ref.h"
#include "platform/xr/Headset.h"

#include <array>

namespace tavrel {

class GameObject;
class Scene;

class TrackedRig {
public:
    void Apply(Scene& scene, xr::Headset& headset, const xr::HeadsetFrame& frame);
    // World pose of eye `eye` for the frame last applied: the anchor's world pose carried by the
    // eye's offset from the head, so whatever moved the rig this frame moves the eyes with it.
    // False when the scene has no rig.
    bool EyeInWorld(const xr::HeadsetFrame& frame, int eye, xr::Pose& world) const;

private:
    struct Hand {
        Ref<GameObject> object, thumb, index, middle;
        Vector3 thumbRest{0, 0, 0}, indexRest{0, 0, 0};
        std::array<Ref<GameObject>, xr::kHandJointCount> joints;
    };
    bool Find(Scene& scene);
    void PoseFromJoints(Scene& scene, Hand& hand, const xr::HandJoints& joints);
    void PoseFromController(Hand& hand, const xr::ControllerState& controller);

    const Scene* scene_ = nullptr;
    Ref<GameObject> root_, head_;
    std::array<Hand, 2> hands_; // left, right
    xr::HandJoints joints_;
    std::array<xr::ControllerState, 2> controllers_;
};

} // namespace tavrel

#pragma once
// Lets a hand pick an object up. The grab volume is a trigger collider on this object; a hand is a
// collider on an object tagged with one of `handTags`, or below one (fingertips, palms). A hand
// inside the volume that pinches selects the interactable (`WhenSelect`); opening the pinch releases
// it (`WhenUnselect`). While selected, `target` keeps the pose it had relative to the grabbing hand,
// so the object is carried around.
//
// The pinch is the hand's fingertip distance (platform/canvas/HandPinch.h), held through a latch
// once it has picked the object up; SetPinch closes it regardless, for scenarios and tests. Selection changes
// are taken in Update, not inside the physics step, so what WhenSelect does (re-parenting the object) never
// happens while the trigger calls are being delivered.
#include "platform/canvas/HandPinch.h"
#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/math/Math.h"

#include <string>
#include <vector>

namespace tavrel {

class HandGrabInteractable : public Component {
public:
    EventList WhenSelect;
    EventList WhenUnselect;
    std::vector<std::string> handTags{"ruka", "rukaLeva"};
    Ref<Transform> target; // what follows the hand; empty: this object
    bool followHand = true;

    // Closes (true) or opens (false) the pinch of the hand that reaches into the volume.
    void SetPinch(bool pinching);
    bool isPinching() const { return pinching_; }
    bool isSelected() const { return selected_; }
    // The hand holding the object; nullptr while not selected.
    GameObject* grabbingHand() const { return hand_.get(); }
    // Whether a hand is inside the grab volume now.
    bool HandInside() const { return !inside_.empty(); }
    // Releases at once, as an opened pinch would.
    void ForceRelease();

    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    GameObject* HandOf(const Collider& other) const;
    Transform& Target() const;
    void Select(GameObject& hand);
    void Unselect();

    struct Inside {
        const Collider* collider;
        Ref<GameObject> hand;
    };
    std::vector<Inside> inside_;
    bool pinching_ = false;
    bool selected_ = false;
    Ref<GameObject> hand_;
    PinchLatch pinch_;                // the holding hand's
    Vector3 offsetPosition_{0, 0, 0}; // target pose in the hand's frame at the grab
    Quaternion offsetRotation_ = math::Identity();
};

} // namespace tavrel

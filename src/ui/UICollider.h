#pragma once
// A trigger volume of the hand-menu panel kit. It answers the fingertip (the collider tagged
// "UITouchCollider") when its `_layer` is at least the fingertip's active layer, so a modal
// message can silence everything below it. Contacts of other colliders, and contacts while the
// scene has no fingertip to ask, are ignored.
//
// A volume that presses (a button's touch volume, marked so by the button that listens to it)
// does not answer an overlap: it enters when the fingertip crosses its face on the `_pressNormal`
// side from the front, between two fixed steps, and leaves when the tip comes back out
// (platform/canvas/PokeFace.h). Proximity volumes answer overlaps, as they only highlight and re-arm.
//
// Every answered enter gets its leave: when the fingertip goes out (even if a modal raised the
// layer meanwhile), or when this volume is switched off or its object hidden while the fingertip
// is inside (not when it is destroyed). So no button of the kit stays latched behind a hidden menu or a
// closed message.
#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/math/Math.h"

#include <functional>
#include <vector>

namespace tavrel {

class FingerTip;
class HandsController;

class UICollider : public Component {
public:
    static constexpr const char* kTouchColliderTag = "UITouchCollider";

    int _layer = 0;
    Vector3 _pressNormal{0, 0, -1}; // a pressing volume's face, in the object's axes
    Callback<> onEnter;
    Callback<> onLeave;

    // The showroom controller's hands controller; nullptr without a showroom controller.
    HandsController* _hands() const;
    // The fingertip that presses panels (the FingerTip on the hands controller's right index tip);
    // nullptr while there is none.
    static FingerTip* ActiveFingerTip();

    // Makes this a pressing volume (see above).
    void PressFromFront() { pressing_ = true; }
    bool pressesFromFront() const { return pressing_; }
    bool pressed() const { return pressed_; }

    void FixedUpdate() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void OnDisable() override;

private:
    bool Answers(const Collider& other) const;

    bool pressing_ = false;
    bool pressed_ = false;
    std::vector<const Collider*> inside_; // fingertips whose enter was answered
};

// One owner's pair of listeners on a volume's enter and leave, removed together; a volume that is
// gone by then is skipped.
class UIColliderSubscription {
public:
    void Subscribe(const Ref<UICollider>& volume, std::function<void()> enter, std::function<void()> leave);
    // The same on a volume that presses (a touch volume).
    void SubscribePress(const Ref<UICollider>& volume, std::function<void()> enter,
                        std::function<void()> leave);
    void Unsubscribe();

private:
    Ref<UICollider> volume_;
    int enter_ = 0;
    int leave_ = 0;
};

} // namespace tavrel

/*
 * Turns fingertip contact into paired enter and leave events for panel listeners. Overlap volumes
 * react in the trigger callbacks and list what is inside in inside_, while pressing volumes ignore
 * new overlaps and test the tip against their face in FixedUpdate, keeping pressed_. OnDisable
 * closes whatever either way left open. UIColliderSubscription ties one owner's two listeners to a
 * volume and switches it to pressing when asked.
 */
#include "ui/UICollider.h"

#include "platform/canvas/FingerTip.h"
#include "platform/canvas/PokeFace.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/reflect/Reflect.h"
#include "showroom/HandsController.h"
#include "ui/ShowroomAccess.h"

#include <algorithm>
#include <utility>

namespace tavrel {

HandsController* UICollider::_hands() const {
    return ShowroomHands();
}

FingerTip* UICollider::ActiveFingerTip() {
    HandsController* hands = ShowroomHands();
    if (!hands) return nullptr;
    Transform* tip = hands->RightIndexTip().get();
    return tip ? tip->gameObject().GetComponent<FingerTip>() : nullptr;
}

bool UICollider::Answers(const Collider& other) const {
    if (!other.gameObject().CompareTag(kTouchColliderTag)) return false;
    const FingerTip* tip = ActiveFingerTip();
    // With an active layer of 1, a volume on layer 0 is silent and one on layer 1 still answers.
    return tip && _layer >= tip->activeLayer();
}

void UICollider::OnTriggerEnter(Collider& other) {
    if (pressing_ || !Answers(other) || std::find(inside_.begin(), inside_.end(), &other) != inside_.end())
        return;
    inside_.push_back(&other);
    onEnter.Invoke();
}

void UICollider::OnTriggerExit(Collider& other) {
    const auto it = std::find(inside_.begin(), inside_.end(), &other);
    // Only the list is consulted, not the tag or layer, so an enter that was ignored gets no
    // leave.
    if (it == inside_.end()) return;
    inside_.erase(it);
    onLeave.Invoke();
}

void UICollider::FixedUpdate() {
    if (!pressing_) return;
    FingerTip* tip = ActiveFingerTip();
    const std::optional<PokeFace> face = PokeFace::Of(gameObject(), _pressNormal);
    if (!pressed_) {
        // The layer is checked only when a press starts; raising it later does not by itself end a
        // press already held.
        if (!tip || !face || !tip->isActiveAndEnabled() || _layer < tip->activeLayer() ||
            !face->CrossedFromFront(tip->lastPosition(), tip->position(), tip->radius()))
            return;
        // Set before the listeners run, so pressed() already tells them the new state.
        pressed_ = true;
        tip->PressedOn(gameObject(), _pressNormal);
        onEnter.Invoke();
    } else if (!tip || !face || !face->HoldsPress(tip->position(), tip->radius())) {
        pressed_ = false;
        if (tip) tip->ReleasedFrom(gameObject());
        onLeave.Invoke();
    }
}

void UICollider::OnDisable() {
    // Counts and clears first, so the listeners find the volume empty. Two colliders inside give
    // two leaves.
    const std::size_t count = inside_.size() + (std::exchange(pressed_, false) ? 1 : 0);
    inside_.clear();
    // A volume being destroyed tells no one: its listeners may be going with it (a scene ending).
    if (destroying()) return;
    for (std::size_t i = 0; i < count; ++i)
        onLeave.Invoke();
}

void UIColliderSubscription::Subscribe(const Ref<UICollider>& volume, std::function<void()> enter,
                                       std::function<void()> leave) {
    // Drops the earlier pair first, since there is room for one volume and its two ids.
    Unsubscribe();
    UICollider* live = volume.get();
    if (!live) return;
    volume_ = volume;
    enter_ = live->onEnter.Subscribe(std::move(enter));
    leave_ = live->onLeave.Subscribe(std::move(leave));
}

void UIColliderSubscription::SubscribePress(const Ref<UICollider>& volume, std::function<void()> enter,
                                            std::function<void()> leave) {
    // The pressing mark stays on the volume after Unsubscribe.
    if (UICollider* live = volume.get()) live->PressFromFront();
    Subscribe(volume, std::move(enter), std::move(leave));
}

void UIColliderSubscription::Unsubscribe() {
    if (UICollider* live = volume_.get()) {
        live->onEnter.Unsubscribe(enter_);
        live->onLeave.Unsubscribe(leave_);
    }
    volume_.reset();
}

TAVREL_REGISTER(UICollider) {
    registry.Component<UICollider>("UICollider")
        .Summary("Panel trigger volume answering the fingertip at or above its UI layer")
        .TAVREL_FIELD(_layer)
        .TAVREL_FIELD(_pressNormal);
}

} // namespace tavrel

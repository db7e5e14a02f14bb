/*
 * Carries an object with a pinching hand. The trigger callbacks just keep the list of hand
 * colliders inside; Update turns that list and the pinch into Select or Unselect, and LateUpdate
 * writes the target's pose from the hand's. Select stores the offset that LateUpdate replays, so
 * it has to run first. Losing the hand object, a disable or ForceRelease also ends the hold,
 * through the same Unselect.
 */
#include "platform/canvas/HandGrabInteractable.h"

#include "platform/canvas/HandPinch.h"
#include "platform/core/Clock.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/reflect/Reflect.h"

#include <algorithm>

namespace tavrel {

// Walks from the collider's object up through its parents, so a fingertip resolves to its nearest
// tagged ancestor.
GameObject* HandGrabInteractable::HandOf(const Collider& other) const {
    for (GameObject* object = &other.gameObject(); object; object = object->parent())
        for (const std::string& tag : handTags)
            if (object->CompareTag(tag)) return object;
    return nullptr;
}

Transform& HandGrabInteractable::Target() const {
    if (Transform* chosen = target.get()) return *chosen;
    return transform();
}

void HandGrabInteractable::SetPinch(bool pinching) {
    pinching_ = pinching;
}

void HandGrabInteractable::OnTriggerEnter(Collider& other) {
    GameObject* hand = HandOf(other);
    if (!hand) return;
    // Entries are per collider, not per hand: two fingertips of one hand make two entries, and
    // HandInside stays true until both have left.
    const bool known = std::any_of(inside_.begin(), inside_.end(),
                                   [&](const Inside& entry) { return entry.collider == &other; });
    if (!known) inside_.push_back({&other, Ref<GameObject>(hand)});
}

void HandGrabInteractable::OnTriggerExit(Collider& other) {
    std::erase_if(inside_, [&](const Inside& entry) { return entry.collider == &other; });
}

void HandGrabInteractable::Select(GameObject& hand) {
    const Transform& handTransform = hand.transform();
    const Quaternion inverse = glm::inverse(handTransform.rotation());
    offsetPosition_ = inverse * (Target().position() - handTransform.position());
    offsetRotation_ = inverse * Target().rotation();
    hand_ = Ref<GameObject>(&hand);
    selected_ = true;
    pinch_.Set(IsPinching(hand)); // a grab by SetPinch alone ends with it
    WhenSelect.Invoke();
}

void HandGrabInteractable::Unselect() {
    // Cleared before the event, so a listener that calls ForceRelease finds nothing selected and
    // WhenUnselect does not fire again.
    selected_ = false;
    hand_.reset();
    WhenUnselect.Invoke();
}

void HandGrabInteractable::ForceRelease() {
    pinching_ = false;
    if (selected_) Unselect();
}

void HandGrabInteractable::Update() {
    if (selected_) {
        GameObject* hand = hand_.get();
        // While pinching_ is set the latch is not advanced, as the || stops early.
        if (!hand || !(pinching_ || pinch_.Update(FingertipGap(*hand), clock().deltaTime()))) Unselect();
        return;
    }
    for (const Inside& entry : inside_)
        if (GameObject* hand = entry.hand.get(); hand && (pinching_ || IsPinching(*hand))) {
            Select(*hand);
            // Stopping here takes one hand at most and keeps the loop off inside_ after the
            // WhenSelect listeners ran, which may have emptied it through OnDisable.
            break;
        }
}

void HandGrabInteractable::LateUpdate() {
    if (!selected_ || !followHand) return;
    GameObject* hand = hand_.get();
    if (!hand) return;
    const Transform& handTransform = hand->transform();
    // Undoes the inverse taken in Select: an offset of (0, 0, 1) under a hand turned 90 degrees
    // about Y lands at (1, 0, 0) from it.
    Target().set_position(handTransform.position() + handTransform.rotation() * offsetPosition_);
    Target().set_rotation(handTransform.rotation() * offsetRotation_);
}

void HandGrabInteractable::OnDisable() {
    inside_.clear();
    // A hidden object cannot stay in the hand; its owner hears of the release.
    if (selected_) Unselect();
    pinching_ = false;
}

TAVREL_REGISTER(HandGrabInteractable) {
    registry.Component<HandGrabInteractable>("HandGrabInteractable")
        .Summary("Picked up by a pinching hand inside its trigger volume; carried while held")
        .TAVREL_FIELD(WhenSelect)
        .TAVREL_FIELD(WhenUnselect)
        .TAVREL_FIELD(handTags)
        .TAVREL_FIELD(target)
        .TAVREL_FIELD(followHand)
        .Property("isPinching", &HandGrabInteractable::isPinching)
        .Property("isSelected", &HandGrabInteractable::isSelected)
        .Property("HandInside", &HandGrabInteractable::HandInside)
        .Method("SetPinch", &HandGrabInteractable::SetPinch)
        .Method("ForceRelease", &HandGrabInteractable::ForceRelease);
}

} // namespace tavrel

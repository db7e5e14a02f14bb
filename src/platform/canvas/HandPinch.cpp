#include "platform/canvas/HandPinch.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

#include <limits>

namespace tavrel {

float FingertipGap(const GameObject& hand) {
    const GameObject* thumb = hand.FindChild("Finger1");
    const GameObject* index = hand.FindChild("Finger2");
    if (!thumb || !index) {
        thumb = hand.FindChild("Finger3");
        index = hand.FindChild("Finger4");
    }
    if (!thumb || !index) return std::numeric_limits<float>::infinity();
    return glm::length(thumb->transform().position() - index->transform().position());
}

bool IsPinching(const GameObject& hand) {
    return FingertipGap(hand) < kPinchDistance;
}

} // namespace tavrel

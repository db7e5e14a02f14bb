#pragma once
// The tags on the trigger volumes of the hands, which the contact triggers react to.
#include "platform/core/GameObject.h"

namespace tavrel {

inline constexpr const char* kRightHandTag = "ruka";
inline constexpr const char* kLeftHandTag = "rukaLeva";

inline bool IsHand(const GameObject& object) {
    return object.CompareTag(kRightHandTag) || object.CompareTag(kLeftHandTag);
}

} // namespace tavrel

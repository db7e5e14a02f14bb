#pragma once
// Names under which the grabbing code finds the user's hands and fingertip colliders.
#include "platform/core/Component.h"

#include <string>

namespace tavrel {

class GameDirector : public Component {
public:
    std::string DefaultRightHandGOName = "RightHand";
    std::string DefaultLeftHandGOName = "LeftHand";
    std::string PravyPalec = "Finger1"; // right thumb
    std::string PravyPrst = "Finger2";  // right index
    std::string LevyPalec = "Finger3";  // left thumb
    std::string LevyPrst = "Finger4";   // left index
};

} // namespace tavrel

#pragma once
// Lifts its object by 0.28 m: 0.0008 m a frame for 350 frames.
#include "session/FrameLift.h"

namespace tavrel {

class JedNahoru2 final : public FrameLift<350> {};

} // namespace tavrel

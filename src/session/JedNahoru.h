#pragma once
// Lifts its object by 0.2 m: 0.0008 m a frame for 250 frames.
#include "session/FrameLift.h"

namespace tavrel {

class JedNahoru final : public FrameLift<250> {};

} // namespace tavrel

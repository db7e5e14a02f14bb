#pragma once
// Darkens the view: when switched on, fades the fade object from clear to opaque.
#include "session/Fader.h"

namespace tavrel {

class SceneFaderIN final : public Fader<0> {};

} // namespace tavrel

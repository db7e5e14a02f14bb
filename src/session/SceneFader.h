#pragma once
// Lightens the view: when switched on, fades the fade object from opaque to clear.
#include "session/Fader.h"

namespace tavrel {

class SceneFader final : public Fader<1> {};

} // namespace tavrel

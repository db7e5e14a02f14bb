#pragma once
// The face a fingertip presses on an object: a PokeButton's, or a panel-kit touch volume's; none
// for anything else. Scenario pokes approach it from the front and the desktop click pushes
// through it.
#include "platform/canvas/PokeFace.h"

#include <optional>

namespace tavrel {

class GameObject;

std::optional<PokeFace> PressFaceOf(const GameObject& object);

} // namespace tavrel

/*
 * Finds the component that makes an object pressable and builds the face from its press normal.
 */
#include "app/sim/PressFace.h"

#include "platform/canvas/PokeButton.h"
#include "platform/core/GameObject.h"
#include "ui/UICollider.h"

namespace tavrel {

std::optional<PokeFace> PressFaceOf(const GameObject& object) {
    // Asked first, so a PokeButton wins over a UICollider on the same object.
    if (const auto* button = object.GetComponent<PokeButton>())
        return PokeFace::Of(object, button->pressNormal);
    if (const auto* volume = object.GetComponent<UICollider>(); volume && volume->pressesFromFront())
        return PokeFace::Of(object, volume->_pressNormal);
    return std::nullopt;
}

} // namespace tavrel

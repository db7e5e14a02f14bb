#pragma once
// Run-time copies of an object: its subtree, its components and their registered field values. A
// reference inside the copy that pointed into the original's subtree points at the matching object
// or component of the copy; references to anything outside stay as they were. Copies get the
// original's name, tag, layer, local pose and active flags, and run their lifecycle as any object
// added to a running scene (Awake and OnEnable once their fields are set).
//
// Components whose type is not registered cannot be copied; Instantiate throws std::invalid_argument
// naming them, before it has created anything.
#include "platform/core/GameObject.h"

namespace tavrel {

GameObject& Instantiate(const GameObject& original, GameObject* parent);

// The same, returning the copy's component that corresponds to `component`.
template <class T> T& Instantiate(const T& component, GameObject* parent) {
    GameObject& copy = Instantiate(component.gameObject(), parent);
    std::size_t index = 0;
    const auto& originals = component.gameObject().components();
    while (originals[index].get() != &component)
        ++index;
    return static_cast<T&>(*copy.components()[index]);
}

} // namespace tavrel

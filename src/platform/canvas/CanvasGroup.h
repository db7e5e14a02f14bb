#pragma once
// Fades and locks a whole UI subtree: the alphas of all groups from an object up to the root (or
// up to a group that ignores its parents) multiply, and interaction needs every group to allow it.
#include "platform/core/Component.h"

namespace tavrel {

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;         // 0..1
    bool interactable = true;   // controls below take input
    bool blocksRaycasts = true; // controls below can be hit by pointer rays
    bool ignoreParentGroups = false;

    void set_alpha(float value) { alpha = value; }
    void set_interactable(bool value) { interactable = value; }
    void set_blocksRaycasts(bool value) { blocksRaycasts = value; }

    // Product of the enabled groups' alphas that apply to `object`; 1 when there are none.
    static float EffectiveAlpha(const GameObject& object);
    // False when an enabled group that applies to `object` is not interactable.
    static bool EffectiveInteractable(const GameObject& object);
};

} // namespace tavrel

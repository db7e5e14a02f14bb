/*
 * Answers what a UI object inherits from the groups above it by walking its parents on every
 * query; nothing is cached, so a changed group or hierarchy shows in the next answer. For drawing,
 * the hook attached at registration carries alpha down the tree instead.
 */
#include "platform/canvas/CanvasGroup.h"

#include "platform/canvas/CanvasDrawing.h"
#include "platform/reflect/Reflect.h"

#include <algorithm>

namespace tavrel {

namespace {
// Calls `visit` for every enabled group that applies to `object`, nearest first.
template <class Visit> void ForEachGroup(const GameObject& object, Visit visit) {
    for (const GameObject* current = &object; current; current = current->parent()) {
        bool stop = false;
        for (CanvasGroup* group : current->GetComponents<CanvasGroup>()) {
            // A disabled group is skipped whole, so its ignoreParentGroups does not end the walk
            // either.
            if (!group->enabled()) continue;
            visit(*group);
            stop = stop || group->ignoreParentGroups;
        }
        // Tested after the object's last group: an ignoring group cuts off the ancestors, not its
        // neighbours on the same object.
        if (stop) return;
    }
}
} // namespace

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
    float alpha = 1.0f;
    // Clamped before multiplying, so 0.5 under 2.0 gives 0.5, not 1.
    ForEachGroup(object, [&](const CanvasGroup& group) { alpha *= std::clamp(group.alpha, 0.0f, 1.0f); });
    return alpha;
}

bool CanvasGroup::EffectiveInteractable(const GameObject& object) {
    bool interactable = true;
    ForEachGroup(object,
                 [&](const CanvasGroup& group) { interactable = interactable && group.interactable; });
    return interactable;
}

TAVREL_REGISTER(CanvasGroup) {
    registry.Component<CanvasGroup>("CanvasGroup")
        .With(DrawHooks{.enter = &EnterCanvasGroup})
        .Summary("Alpha and interaction switch for a UI subtree")
        .TAVREL_FIELD(alpha)
        .TAVREL_FIELD(interactable)
        .TAVREL_FIELD(blocksRaycasts)
        .TAVREL_FIELD(ignoreParentGroups)
        .Method("set_alpha", &CanvasGroup::set_alpha)
        .Method("set_interactable", &CanvasGroup::set_interactable)
        .Method("set_blocksRaycasts", &CanvasGroup::set_blocksRaycasts);
}

} // namespace tavrel

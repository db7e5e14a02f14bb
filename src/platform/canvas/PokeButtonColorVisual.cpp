/*
 * Paints a button's state onto an Image, a Renderer or both. OnEnable finds the button, subscribes
 * to its state changes and paints once; later changes arrive through Apply until OnDisable
 * unsubscribes.
 */
#include "platform/canvas/PokeButtonColorVisual.h"

#include "platform/canvas/Image.h"
#include "platform/reflect/Reflect.h"
#include "platform/render/Renderer.h"

namespace tavrel {

Color PokeButtonColorVisual::ColorOf(PokeState state) const {
    switch (state) {
    case PokeState::Hover:
        return hoverColor;
    case PokeState::Select:
        return selectColor;
    case PokeState::Normal:
        break;
    }
    return normalColor;
}

void PokeButtonColorVisual::Apply(PokeState state) {
    const Color color = ColorOf(state);
    if (Image* target = image.get()) target->set_color(color);
    if (Renderer* target = renderer.get()) target->set_color(color);
}

void PokeButtonColorVisual::OnEnable() {
    PokeButton* target = button.get();
    if (!target) target = gameObject().GetComponentInParent<PokeButton>();
    if (!target) {
        // Without a button the normal colour stays, and subscribed_ remains empty so OnDisable has
        // nothing to undo.
        Apply(PokeState::Normal);
        return;
    }
    subscribed_ = target;
    // The callback holds a Ref and checks it on each call, so it does nothing once this component
    // is gone.
    Ref<PokeButtonColorVisual> self(this);
    subscription_ = target->whenStateChanged.Subscribe([self](PokeState state) {
        if (PokeButtonColorVisual* visual = self.get()) visual->Apply(state);
    });
    // The subscription reports changes only, so the present state has to be painted here.
    Apply(target->state());
}

void PokeButtonColorVisual::OnDisable() {
    // Goes by subscribed_, as the button field may have been reassigned since OnEnable.
    if (PokeButton* target = subscribed_.get()) target->whenStateChanged.Unsubscribe(subscription_);
    subscribed_.reset();
    subscription_ = 0;
}

TAVREL_REGISTER(PokeButtonColorVisual) {
    registry.Component<PokeButtonColorVisual>("PokeButtonColorVisual")
        .Summary("Tints an Image or Renderer by a PokeButton's normal, hover and select states")
        .TAVREL_FIELD(button)
        .TAVREL_FIELD(image)
        .TAVREL_FIELD(renderer)
        .TAVREL_FIELD(normalColor)
        .TAVREL_FIELD(hoverColor)
        .TAVREL_FIELD(selectColor);
}

} // namespace tavrel

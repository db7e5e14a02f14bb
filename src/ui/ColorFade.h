#pragma once
// The colour fades of the panel kit: a graphic's colour tweened from where it is now, with sine
// ease-in-out, by a tween that belongs to the graphic's object (so cancelling that object's tweens
// stops it). A missing graphic is skipped: optional decorations are common in panel data.
#include "platform/anim/Tween.h"
#include "platform/core/GameObject.h"

namespace tavrel {

template <class Graphic> void FadeColor(const Ref<Graphic>& graphic, Color to, float duration) {
    Graphic* live = graphic.get();
    if (!live) return;
    Tween::ColorTo(live->gameObject(), live->color, to, duration, [graphic](Color color) {
        if (Graphic* target = graphic.get()) target->color = color;
    });
}

template <class Graphic> void CancelColorFades(const Ref<Graphic>& graphic) {
    if (Graphic* live = graphic.get()) Tween::CancelAll(live->gameObject());
}

template <class Graphic> void SetShown(const Ref<Graphic>& graphic, bool shown) {
    if (Graphic* live = graphic.get()) live->gameObject().SetActive(shown);
}

} // namespace tavrel

#pragma once
// The colour fades of the panel kit: a graphic's colour tweened from where it is now, with sine
// ease-in-out, by a tween that belongs to the graphic itself, so cancelling its fades leaves the
// other tweens of its object running. A missing graphic is skipped: optional decorations are
// common in panel data.
#include "platform/anim/Tween.h"
#include "platform/core/GameObject.h"

namespace tavrel {

template <class Graphic> void FadeColor(const Ref<Graphic>& graphic, Color to, float duration) {
    Graphic* live = graphic.get();
    if (!live) return;
    // Owner and target are one, so the tween ends before the graphic dies.
    Tween::ColorTo(*live, live->color, to, duration, [live](Color color) { live->color = color; });
}

template <class Graphic> void CancelColorFades(const Ref<Graphic>& graphic) {
    if (Graphic* live = graphic.get()) Tween::CancelAll(*live);
}

template <class Graphic> void SetShown(const Ref<Graphic>& graphic, bool shown) {
    if (Graphic* live = graphic.get()) live->gameObject().SetActive(shown);
}

} // namespace tavrel

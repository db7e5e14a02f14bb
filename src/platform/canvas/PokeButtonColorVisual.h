#pragma once
// Tints a button's background by its interaction state: `normalColor`, `hoverColor` or
// `selectColor` on an Image and/or a Renderer. Follows the button's state changes while enabled and
// shows the current state as soon as it is enabled.
#include "platform/canvas/PokeButton.h"
#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace tavrel {

class Image;
class Renderer;

class PokeButtonColorVisual : public Component {
public:
    Ref<PokeButton> button; // empty: the PokeButton on this object or a parent
    Ref<Image> image;       // tinted when set
    Ref<Renderer> renderer; // tinted when set
    Color normalColor{0.22f, 0.25f, 0.3f, 1};
    Color hoverColor{0.3f, 0.36f, 0.45f, 1};
    Color selectColor{0.1f, 0.55f, 0.9f, 1};

    Color ColorOf(PokeState state) const;
    // Paints the colour of `state` now.
    void Apply(PokeState state);

    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<PokeButton> subscribed_;
    int subscription_ = 0;
};

} // namespace tavrel

#pragma once
// A sprite drawn as a flat quad in the world, tinted by `color` (logos and icons outside canvases).
// Without a sprite it draws a plain rectangle of `color`.
#include "platform/assets/Sprite.h"
#include "platform/core/Component.h"

namespace tavrel {

class SpriteRenderer : public Component {
public:
    SpriteRef sprite;
    Color color{1, 1, 1, 1};

    void set_sprite(SpriteRef value) { sprite = std::move(value); }
    void set_color(Color value) { color = value; }
};

} // namespace tavrel

#pragma once
// A UI image on a canvas: a sprite tinted by `color` (and faded by CanvasGroup alpha above it).
// Without a sprite it draws a plain rectangle of `color`.
#include "platform/assets/Sprite.h"
#include "platform/core/Component.h"

namespace tavrel {

class Image : public Component {
public:
    SpriteRef sprite;
    Color color{1, 1, 1, 1};

    void set_sprite(SpriteRef value) { sprite = std::move(value); }
    void set_color(Color value) { color = value; }
};

} // namespace tavrel

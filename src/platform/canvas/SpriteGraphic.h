#pragma once
// A sprite tinted by `color`; without a sprite, a plain rectangle of `color`. What UI images and
// world sprites have in common, so code and scene data can take either.
#include "platform/assets/Sprite.h"
#include "platform/core/Component.h"

namespace tavrel {

class SpriteGraphic : public Component {
public:
    SpriteRef sprite;
    Color color{1, 1, 1, 1};

    void set_sprite(SpriteRef value) { sprite = std::move(value); }
    void set_color(Color value) { color = value; }

protected:
    SpriteGraphic() = default;
};

} // namespace tavrel

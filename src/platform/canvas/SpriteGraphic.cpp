/*
 * Registers the shared sprite and color fields with their setters; it attaches no draw hook, which
 * SpriteRenderer does in its own registration.
 */
#include "platform/canvas/SpriteGraphic.h"

#include "platform/reflect/Reflect.h"

namespace tavrel {

TAVREL_REGISTER(SpriteGraphic) {
    registry.Component<SpriteGraphic>("SpriteGraphic")
        .Summary("A tinted sprite (base of Image and SpriteRenderer)")
        .TAVREL_FIELD(sprite)
        .TAVREL_FIELD(color)
        .Method("set_sprite", &SpriteGraphic::set_sprite)
        .Method("set_color", &SpriteGraphic::set_color);
}

} // namespace tavrel

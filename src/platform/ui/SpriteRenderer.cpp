/*
 * Registers SpriteRenderer under the same field and method names as Image, although the two
 * classes have only Component as a shared base.
 */
#include "platform/ui/SpriteRenderer.h"

#include "platform/reflect/Reflect.h"

namespace tavrel {

TAVREL_REGISTER(SpriteRenderer) {
    registry.Component<SpriteRenderer>("SpriteRenderer")
        .Summary("A tinted sprite drawn as a quad in the world")
        .Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Method("set_sprite", &SpriteRenderer::set_sprite)
        .Method("set_color", &SpriteRenderer::set_color);
}

} // namespace tavrel

/*
 * Registers SpriteRenderer with its draw hook and names SpriteGraphic as base, where the sprite
 * and color fields are registered.
 */
#include "platform/canvas/SpriteRenderer.h"

#include "platform/canvas/CanvasDrawing.h"
#include "platform/reflect/Reflect.h"

namespace tavrel {

TAVREL_REGISTER(SpriteRenderer) {
    registry.Component<SpriteRenderer>("SpriteRenderer")
        .With(DrawHooks{.collect = &CollectSpriteRenderer})
        .Base<SpriteGraphic>()
        .Summary("A tinted sprite drawn as a quad in the world");
}

} // namespace tavrel

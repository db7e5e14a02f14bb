#include "platform/canvas/SpriteRenderer.h"

#include "platform/reflect/Reflect.h"

namespace tavrel {

TAVREL_REGISTER(SpriteRenderer) {
    registry.Component<SpriteRenderer>("SpriteRenderer")
        .Base<SpriteGraphic>()
        .Summary("A tinted sprite drawn as a quad in the world");
}

} // namespace tavrel

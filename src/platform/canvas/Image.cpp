/*
 * Registers Image with the reflection registry, attaching CollectImage as its draw hook and
 * SpriteGraphic as its base.
 */
#include "platform/canvas/Image.h"

#include "platform/canvas/CanvasDrawing.h"
#include "platform/reflect/Reflect.h"

namespace tavrel {

TAVREL_REGISTER(Image) {
    registry.Component<Image>("Image")
        .With(DrawHooks{.collect = &CollectImage})
        .Base<SpriteGraphic>()
        .Summary("UI image: a tinted sprite on a canvas");
}

} // namespace tavrel

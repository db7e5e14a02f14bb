/*
 * Registers the panel root with EnterCanvas as its draw hook, which is how `scale` reaches the
 * subtree's drawing.
 */
#include "platform/canvas/Canvas.h"

#include "platform/canvas/CanvasDrawing.h"
#include "platform/reflect/Reflect.h"

namespace tavrel {

TAVREL_REGISTER(Canvas) {
    registry.Component<Canvas>("Canvas")
        .With(DrawHooks{.enter = &EnterCanvas})
        .Summary("Root of a world-space panel: metres per canvas unit for the sizes below it")
        .TAVREL_FIELD(scale);
}

} // namespace tavrel

/*
 * Stores the corner radii and registers the component, its fields and setters by name, with
 * CollectRoundedBox as the draw hook.
 */
#include "platform/canvas/RoundedBoxVisual.h"

#include "platform/canvas/CanvasDrawing.h"
#include "platform/reflect/Reflect.h"

namespace tavrel {

// The order goes by rows, top pair then bottom pair, left before right, not clockwise; the values
// are stored as given, without clamping.
void RoundedBoxVisual::SetRadii(float topLeft, float topRight, float bottomLeft, float bottomRight) {
    topLeftRadius = topLeft;
    topRightRadius = topRight;
    bottomLeftRadius = bottomLeft;
    bottomRightRadius = bottomRight;
}

TAVREL_REGISTER(RoundedBoxVisual) {
    registry.Component<RoundedBoxVisual>("RoundedBoxVisual")
        .With(DrawHooks{.collect = &CollectRoundedBox})
        .Summary("Rounded rectangle with four corner radii")
        .TAVREL_FIELD(size)
        .TAVREL_FIELD(color)
        .TAVREL_FIELD(topLeftRadius)
        .TAVREL_FIELD(topRightRadius)
        .TAVREL_FIELD(bottomLeftRadius)
        .TAVREL_FIELD(bottomRightRadius)
        .Method("SetRadii", &RoundedBoxVisual::SetRadii)
        .Method("set_color", &RoundedBoxVisual::set_color);
}

} // namespace tavrel

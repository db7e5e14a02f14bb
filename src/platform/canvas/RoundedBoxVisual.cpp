#include "platform/canvas/RoundedBoxVisual.h"

#include "platform/reflect/Reflect.h"

namespace tavrel {

void RoundedBoxVisual::SetRadii(float topLeft, float topRight, float bottomLeft, float bottomRight) {
    topLeftRadius = topLeft;
    topRightRadius = topRight;
    bottomLeftRadius = bottomLeft;
    bottomRightRadius = bottomRight;
}

TAVREL_REGISTER(RoundedBoxVisual) {
    registry.Component<RoundedBoxVisual>("RoundedBoxVisual")
        .Summary("Rounded rectangle with four corner radii")
        .Field("size", &RoundedBoxVisual::size)
        .Field("color", &RoundedBoxVisual::color)
        .Field("topLeftRadius", &RoundedBoxVisual::topLeftRadius)
        .Field("topRightRadius", &RoundedBoxVisual::topRightRadius)
        .Field("bottomLeftRadius", &RoundedBoxVisual::bottomLeftRadius)
        .Field("bottomRightRadius", &RoundedBoxVisual::bottomRightRadius)
        .Method("SetRadii", &RoundedBoxVisual::SetRadii)
        .Method("set_color", &RoundedBoxVisual::set_color);
}

} // namespace tavrel

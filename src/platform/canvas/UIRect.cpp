/*
 * Registers UIRect with the reflection registry: size and pivot as fields, set_size as a method
 * callable by name.
 */
#include "platform/canvas/UIRect.h"

#include "platform/reflect/Reflect.h"

namespace tavrel {

TAVREL_REGISTER(UIRect) {
    registry.Component<UIRect>("UIRect")
        .Summary("Size and pivot of a UI element")
        .TAVREL_FIELD(size)
        .TAVREL_FIELD(pivot)
        .Method("set_size", &UIRect::set_size);
}

} // namespace tavrel

/*
 * Registers Image with its two fields and the setters that assign them, so both can be reached by
 * name.
 */
#include "platform/ui/Image.h"

#include "platform/reflect/Reflect.h"

namespace tavrel {

TAVREL_REGISTER(Image) {
    registry.Component<Image>("Image")
        .Summary("UI image: a tinted sprite on a canvas")
        .Field("sprite", &Image::sprite)
        .Field("color", &Image::color)
        .Method("set_sprite", &Image::set_sprite)
        .Method("set_color", &Image::set_color);
}

} // namespace tavrel

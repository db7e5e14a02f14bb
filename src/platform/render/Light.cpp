/*
 * Registers Light with its three editable fields and two callable setters, and attaches
 * CollectLight as its draw hook, which is how the component is connected to the draw list.
 */
#include "platform/render/Light.h"

#include "platform/reflect/Reflect.h"
#include "platform/render/DrawList.h"

namespace tavrel {

TAVREL_REGISTER(Light) {
    registry.Component<Light>("Light")
        .With(DrawHooks{.collect = &CollectLight})
        .Summary("Directional light along the object's forward axis, with an ambient term")
        .TAVREL_FIELD(color)
        .TAVREL_FIELD(intensity)
        .TAVREL_FIELD(ambient)
        .Method("set_intensity", &Light::set_intensity)
        .Method("set_color", &Light::set_color);
}

} // namespace tavrel

#include "showroom/Element.h"

#include "platform/reflect/Reflect.h"

namespace tavrel {

TAVREL_REGISTER(Element) {
    registry.Record<Element>("Element")
        .Field("elementName", &Element::elementName)
        .Field("elementObject", &Element::elementObject);
}

} // namespace tavrel

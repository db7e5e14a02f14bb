/*
 * Registers a variant's name and object as one record for reflection.
 */
#include "showroom/Element.h"

#include "platform/reflect/Reflect.h"

namespace tavrel {

TAVREL_REGISTER(Element) {
    registry.Record<Element>("Element").TAVREL_FIELD(elementName).TAVREL_FIELD(elementObject);
}

} // namespace tavrel

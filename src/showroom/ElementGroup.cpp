#include "showroom/ElementGroup.h"

#include "platform/reflect/Reflect.h"

namespace tavrel {

TAVREL_REGISTER(ElementGroup) {
    registry.Record<ElementGroup>("ElementGroup")
        .Field("groupName", &ElementGroup::groupName)
        .Field("elements", &ElementGroup::elements);
}

} // namespace tavrel

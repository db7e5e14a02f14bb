/*
 * Shows one variant of a bed part by comparing names across its group, hiding the rest in the same
 * pass.
 */
#include "showroom/ElementGroup.h"

#include "platform/reflect/Reflect.h"

namespace tavrel {

void ShowElement(std::vector<ElementGroup>& groups, std::string_view groupName,
                 std::string_view elementName) {
    for (ElementGroup& group : groups) {
        if (group.groupName != groupName) continue;
        // Elements without an object are skipped; several elements sharing the name are shown
        // together.
        for (Element& element : group.elements)
            if (GameObject* object = element.elementObject.get())
                object->SetActive(element.elementName == elementName);
        return;
    }
}

TAVREL_REGISTER(ElementGroup) {
    registry.Record<ElementGroup>("ElementGroup").TAVREL_FIELD(groupName).TAVREL_FIELD(elements);
}

} // namespace tavrel

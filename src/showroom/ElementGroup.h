#pragma once
// A set of variants of one bed part, of which one is shown.
#include "showroom/Element.h"

#include <string>
#include <string_view>
#include <vector>

namespace tavrel {

struct ElementGroup {
    std::string groupName;
    std::vector<Element> elements;
};

// In the first group of that name, shows the element of that name and hides the others (all of them
// when none matches); an unknown group changes nothing.
void ShowElement(std::vector<ElementGroup>& groups, std::string_view groupName, std::string_view elementName);

} // namespace tavrel

#pragma once
// A set of variants of one bed part, of which one is shown.
#include "showroom/Element.h"

#include <string>
#include <vector>

namespace tavrel {

struct ElementGroup {
    std::string groupName;
    std::vector<Element> elements;
};

} // namespace tavrel

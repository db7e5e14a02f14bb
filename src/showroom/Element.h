#pragma once
// One interchangeable variant of a bed part.
#include "platform/core/GameObject.h"

#include <string>

namespace tavrel {

struct Element {
    std::string elementName;
    Ref<GameObject> elementObject;
};

} // namespace tavrel

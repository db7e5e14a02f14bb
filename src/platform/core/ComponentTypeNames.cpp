#include "platform/core/ComponentTypeNames.h"

#include <unordered_map>

namespace tavrel {

namespace {
// Filled while the process starts (registration runs before main), read afterwards.
std::unordered_map<std::type_index, std::string>& Names() {
    static std::unordered_map<std::type_index, std::string> names;
    return names;
}
} // namespace

void SetComponentTypeName(std::type_index type, std::string name) {
    Names()[type] = std::move(name);
}

const std::string* FindComponentTypeName(std::type_index type) {
    auto found = Names().find(type);
    return found == Names().end() ? nullptr : &found->second;
}

} // namespace tavrel

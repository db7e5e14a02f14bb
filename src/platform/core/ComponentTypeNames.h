#pragma once
// The names component types are known by in scene data, for messages written below the registry:
// the registry enters each component type here as it registers it.
#include <string>
#include <typeindex>

namespace tavrel {

void SetComponentTypeName(std::type_index type, std::string name);
// The registered name, or nullptr for a type never registered (test components).
const std::string* FindComponentTypeName(std::type_index type);

} // namespace tavrel

#pragma once
// Paths into a component's data: names and indexes, "_bedMovements[0]._sliderValue". The first
// name may also be a registered property. Scenario steps read and write values through these.
#include "platform/reflect/Registry.h"

#include <string>
#include <string_view>

namespace tavrel {

class Component;

// Reads the value at `path` as JSON; throws std::invalid_argument naming the failing segment.
Json ReadFieldPath(Component& component, std::string_view path);
// Writes `value` at `path` (a field, or a property with a setter); reading errors are thrown.
void WriteFieldPath(Component& component, std::string_view path, const Json& value, ReadContext& context);

} // namespace tavrel

#pragma once
// Paths into a component's data: names, indexes and entry names, "_bedMovements[0]._sliderValue" or
// "_bedMovements[Height]._sliderValue". A name in brackets picks the first entry of a list of records
// whose name field (`_name`, `Name` or `name`) equals it. The first name may also be a registered
// property, or `enabled` for the component's own switch. Scenario steps and prefab overrides read
// and write values through these.
#include "platform/reflect/Registry.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace tavrel {

class Component;

// Reads the value at `path` as JSON; throws std::invalid_argument naming the failing segment.
Json ReadFieldPath(Component& component, std::string_view path);
// Writes `value` at `path` (a field, or a property with a setter); reading errors are thrown.
void WriteFieldPath(Component& component, std::string_view path, const Json& value, ReadContext& context);

// Reads the fields of a prefab override into data that is already there. A key is a field name or a
// field path ("_bedMovements[Height]._sliderValue": 0.5, "_bedMovements[Height]": { fields }), and
// `"list[Name]": null` removes the named entry. Errors go through the context, under the key.
void ReadFieldOverrides(const TypeInfo& type, void* instance, const Json& fields, ReadContext& context,
                        std::initializer_list<std::string_view> alsoAllowed = {});

// True when `key` is a path rather than one field name.
bool IsFieldPath(std::string_view key);

} // namespace tavrel

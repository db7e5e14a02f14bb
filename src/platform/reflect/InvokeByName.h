#pragma once
// Calls a component's registered operation by name after a delay: how scene data and scenarios
// schedule an operation they can only name.
#include <string_view>

namespace tavrel {

class Component;

// Calls `component`'s operation `method` (no arguments) after `seconds`, as Component::Invoke does;
// an operation the type does not have is logged as an error and nothing is scheduled.
void InvokeByName(Component& component, std::string_view method, double seconds);

} // namespace tavrel

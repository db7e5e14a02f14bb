/*
 * Finds an operation through the component's registered type and hands Component::Invoke a closure
 * that calls it.
 */
#include "platform/reflect/InvokeByName.h"

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/reflect/Registry.h"

namespace tavrel {

void InvokeByName(Component& component, std::string_view method, double seconds) {
    const TypeInfo* type = Registry::Instance().FindByType(typeid(component));
    const MethodInfo* info = type ? type->FindMethod(method, 0) : nullptr;
    if (!info) {
        Debug::LogError("Invoke: " + component.TypeName() + " has no operation " + std::string(method) +
                        "() to call");
        return;
    }
    // The lookup is already done here, so an unknown name is logged at once, not after the delay.
    component.Invoke([&component, info] { info->Call(component, Json::array()); }, seconds);
}

} // namespace tavrel

#include "platform/reflect/EventListValue.h"

#include "platform/core/Component.h"

namespace tavrel {

namespace {
const Json kCallKeys = {"target", "method", "args"};
}

void ValueTraits<EventList>::Read(void* target, const Json& value, ReadContext& context) const {
    if (!ExpectKind(value, Json::value_t::array, "an array of calls", context)) return;
    EventList list;
    for (std::size_t i = 0; i < value.size(); ++i) {
        ReadContext::Scope scope(context, i);
        const Json& entry = value[i];
        if (!ExpectKind(entry, Json::value_t::object, "a call {target, method, args}", context)) continue;
        for (auto& item : entry.items())
            if (std::find(kCallKeys.begin(), kCallKeys.end(), item.key()) == kCallKeys.end()) {
                ReadContext::Scope keyScope(context, item.key());
                context.Error("unknown key '" + item.key() + "' in an event call");
            }
        Ref<Component> component;
        {
            ReadContext::Scope targetScope(context, "target");
            if (!entry.contains("target")) {
                context.Error("an event call needs a target");
                continue;
            }
            const int before = context.errorCount;
            ValueOf<Ref<Component>>().Read(&component, entry["target"], context);
            if (!component) {
                if (context.errorCount == before) context.Error("an event call needs a target");
                continue;
            }
        }
        std::string method;
        {
            ReadContext::Scope methodScope(context, "method");
            if (!entry.contains("method") || !entry["method"].is_string()) {
                context.Error("an event call needs a method name");
                continue;
            }
            method = entry["method"].get<std::string>();
        }
        const Json args = entry.value("args", Json::array());
        const TypeInfo* type = Registry::Instance().FindByType(typeid(*component.get()));
        if (!type) {
            context.Error(component->TypeName() + " has no registered operations");
            continue;
        }
        const auto candidates = type->FindMethods(method);
        if (candidates.empty()) {
            ReadContext::Scope methodScope(context, "method");
            context.Error(type->name + " has no operation '" + method + "'");
            continue;
        }
        const MethodInfo* chosen = type->FindMethod(method, args.is_array() ? args.size() : 0);
        if (!chosen) {
            ReadContext::Scope methodScope(context, "args");
            std::string known;
            for (auto* candidate : candidates) known += (known.empty() ? "" : " or ") + candidate->Signature();
            context.Error(type->name + "." + method + " takes " + known);
            continue;
        }
        ReadContext::Scope argsScope(context, "args");
        BoundCall call = chosen->bind(args, context);
        if (!call) continue;
        list.AddPersistentCall({Ref<Object>(component.get()), type->name + "." + method, std::move(call)});
    }
    *static_cast<EventList*>(target) = std::move(list);
}

Json ValueTraits<EventList>::Write(const void* source) const {
    Json out = Json::array();
    for (auto& call : static_cast<const EventList*>(source)->persistentCalls()) out.push_back(call.method);
    return out;
}

Json ValueTraits<EventList>::Schema() const {
    return {{"type", "array"},
            {"items",
             {{"type", "object"},
              {"required", Json::array({"target", "method"})},
              {"additionalProperties", false},
              {"properties",
               {{"target", {{"type", "string"}, {"pattern", "^@"}}},
                {"method", {{"type", "string"}}},
                {"args", {{"type", "array"}}}}}}}};
}

} // namespace tavrel

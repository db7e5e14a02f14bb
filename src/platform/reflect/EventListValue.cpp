/*
 * Turns a JSON array of calls into bound persistent calls on an EventList. For each entry, Read
 * checks the keys, resolves the target component, picks the overload by argument count and binds
 * the arguments, so a wrong name or count is reported while reading and not when the event fires.
 * A faulty entry is reported and left out, and reading goes on with the next, so one pass gathers
 * the errors of the whole list.
 */
#include "platform/reflect/EventListValue.h"

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace tavrel {

namespace {
const Json kCallKeys = {"target", "method", "args"};

// "@Path#Type" names the component; "@Path" takes the first component that has the operation.
Component* ResolveTarget(const Json& target, const std::string& method, ReadContext& context) {
    ReadContext::Scope scope(context, "target");
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test.
    if (!target.is_string() || target.get<std::string>().rfind('@', 0) != 0) {
        context.Error("expected a reference \"@Path\" or \"@Path#Type\", got " + JsonKindName(target));
        return nullptr;
    }
    // The view points into the JSON string itself, which outlives it; a view of the copy made by
    // get would dangle.
    std::string_view text = target.get_ref<const std::string&>();
    text.remove_prefix(1);
    const auto hash = text.find('#');
    GameObject* object = context.ResolveObject(text.substr(0, hash));
    if (!object) return nullptr;
    // With a type given, the method is not checked here; Read does that, and can then name the
    // type in its error.
    if (hash != std::string_view::npos) {
        const std::string_view typeName = text.substr(hash + 1);
        for (auto& component : object->components())
            if (component->TypeName() == typeName) return component.get();
        context.Error(object->path() + " has no " + std::string(typeName) + " component");
        return nullptr;
    }
    // Component order decides when several have the operation, and components of unregistered
    // types are passed over.
    for (auto& component : object->components())
        if (const TypeInfo* type = Registry::Instance().FindByType(typeid(*component)))
            if (!type->FindMethods(method).empty()) return component.get();
    context.Error("no component on " + object->path() + " has an operation '" + method + "'");
    return nullptr;
}
} // namespace

// The target is replaced as a whole at the end, so calls it held before do not survive, except
// when the value is not an array: then it is left untouched.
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
                // An unknown key is an error but does not drop the entry, so its other mistakes
                // are still reported.
                context.Error("unknown key '" + item.key() + "' in an event call");
            }
        if (!entry.contains("target")) {
            context.Error("an event call needs a target");
            continue;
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
        // Leaving out args means the same as an empty array, which selects an overload without
        // parameters.
        const Json args = entry.value("args", Json::array());
        Component* component = ResolveTarget(entry["target"], method, context);
        if (!component) continue;
        const TypeInfo* type = Registry::Instance().FindByType(typeid(*component));
        if (!type) {
            ReadContext::Scope targetScope(context, "target");
            context.Error(component->TypeName() + " has no registered operations");
            continue;
        }
        // Looked up by name alone first, so that an unknown operation and a wrong number of
        // arguments get different messages.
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
            // Lists each overload's signature, joined by " or ", to show which argument lists
            // would fit.
            for (auto* candidate : candidates)
                known += (known.empty() ? "" : " or ") + candidate->Signature();
            context.Error(type->name + "." + method + " takes " + known);
            continue;
        }
        ReadContext::Scope argsScope(context, "args");
        BoundCall call = chosen->bind(args, context);
        // An empty call means the arguments could not be bound, so there is nothing to add.
        if (!call) continue;
        list.AddPersistentCall({Ref<Object>(component), type->name + "." + method, std::move(call)});
    }
    *static_cast<EventList*>(target) = std::move(list);
}

Json ValueTraits<EventList>::Write(const void* source) const {
    Json out = Json::array();
    for (auto& call : static_cast<const EventList*>(source)->persistentCalls())
        out.push_back(call.method);
    return out;
}

// Mirrors the checks in Read: target and method are required, args may be missing, other keys are
// refused and a target starts with @.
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

/*
 * Does the work on enums, float vectors, references and records that needs no knowledge of their
 * C++ type. Enum and record types are held as type_info and looked up in the Registry on use, so
 * they must be registered before values are read, not before the readers are created. Bad data
 * becomes a context error and reading carries on, while reading an unregistered type throws.
 * Records recurse: each field is read by its own ValueType, with the context's pointer following.
 */
#include "platform/reflect/Values.h"

#include "platform/core/Component.h"

#include <algorithm>

namespace tavrel {

// ---- enums -----------------------------------------------------------------------------------

const EnumInfo& EnumValueBase::Info() const {
    // Name, Schema, Parse and Named all come through here, so an unregistered enum throws from
    // each of them, not just on reading.
    const EnumInfo* info = Registry::Instance().FindEnum(type_);
    if (!info) throw std::logic_error("enumeration not registered: " + DemangledTypeName(type_));
    return *info;
}

std::string EnumValueBase::Name() const {
    return Info().name;
}

bool EnumValueBase::Parse(const Json& value, ReadContext& context, long long& out) const {
    const EnumInfo& info = Info();
    if (value.is_string()) {
        const auto name = value.get<std::string>();
        if (const long long* number = info.ValueOf(name)) {
            out = *number;
            return true;
        }
        std::string known;
        for (auto& [label, number] : info.values)
            known += (known.empty() ? "" : ", ") + label;
        context.Error("'" + name + "' is not a " + info.name + " (one of " + known + ")");
        return false;
    }
    // A float does not pass, so 2.0 falls through to the last error where 2 is looked up. `out` is
    // written only for a number that has a name.
    if (value.is_number_integer()) {
        const auto number = value.get<long long>();
        if (info.NameOf(number)) {
            out = number;
            return true;
        }
        context.Error(std::to_string(number) + " is not a value of " + info.name);
        return false;
    }
    context.Error("expected a " + info.name + " name, got " + JsonKindName(value));
    return false;
}

Json EnumValueBase::Named(long long value) const {
    if (const std::string* name = Info().NameOf(value)) return *name;
    return value;
}

Json EnumValueBase::Schema() const {
    Json names = Json::array();
    Json numbers = Json::array();
    for (auto& [label, number] : Info().values) {
        names.push_back(label);
        numbers.push_back(number);
    }
    // Both accepted forms are listed: with Open = 0 and Closed = 1 the schema takes "Open",
    // "Closed", 0 or 1.
    return {{"oneOf", Json::array({Json{{"enum", names}}, Json{{"enum", numbers}}})}};
}

// ---- vectors ---------------------------------------------------------------------------------

bool ReadFloats(const Json& value, float* out, std::size_t count, std::string_view what,
                ReadContext& context) {
    const bool shapeOk = value.is_array() && value.size() == count &&
                         std::all_of(value.begin(), value.end(), [](const Json& v) { return v.is_number(); });
    if (!shapeOk) {
        context.Error("expected " + std::string(what) + " of " + std::to_string(count) + " numbers, got " +
                      JsonKindName(value));
        return false;
    }
    // Every element is range-checked before the first is stored, so `out` is never half written:
    // [1, 2, 1e39] reports at index 2 and stores nothing.
    for (std::size_t i = 0; i < count; ++i) {
        ReadContext::Scope scope(context, i);
        if (!FitsFloat<float>(value[i], context)) return false;
    }
    for (std::size_t i = 0; i < count; ++i)
        out[i] = value[i].get<float>();
    return true;
}

Json FloatsSchema(std::size_t count) {
    return {{"type", "array"}, {"items", {{"type", "number"}}}, {"minItems", count}, {"maxItems", count}};
}

// ---- references ------------------------------------------------------------------------------

Json RefValueBase::Schema() const {
    return {
        {"anyOf", Json::array({Json{{"type", "string"}, {"pattern", "^(@.*)?$"}}, Json{{"type", "null"}}})}};
}

bool RefValueBase::ResolveTarget(const Json& value, ReadContext& context, GameObject*& object,
                                 std::string& typeName) const {
    // Null and "" mean no target and report nothing, so false alone does not signal an error.
    // Leaving here also keeps front() below off an empty string.
    if (value.is_null() || (value.is_string() && value.get<std::string>().empty())) return false;
    if (!value.is_string() || value.get<std::string>().front() != '@') {
        context.Error("expected a reference \"@Path/To/Object\" or \"@Path#Type\", got " +
                      (value.is_string() ? "\"" + value.get<std::string>() + "\"" : JsonKindName(value)));
        return false;
    }
    // get_ref, not get: the view must point into the JSON's own string, since a copy would be gone
    // after this statement.
    std::string_view text = value.get_ref<const std::string&>();
    text.remove_prefix(1);
    const auto hash = text.find('#');
    if (hash != std::string_view::npos) typeName = std::string(text.substr(hash + 1));
    // Without a '#', hash is npos and substr takes the whole text; "@Yard/Gate#Door" gives path
    // "Yard/Gate" and type "Door".
    object = context.ResolveObject(text.substr(0, hash));
    return object != nullptr;
}

Component* RefValueBase::PickComponent(GameObject& object, const std::string& typeName,
                                       std::string_view wanted, bool (*accepts)(Component&),
                                       ReadContext& context) const {
    // A given type name settles on the first component with that name, and if it is not acceptable
    // the search ends in an error. Without one, the first acceptable component wins.
    for (auto& component : object.components()) {
        if (!typeName.empty() && component->TypeName() != typeName) continue;
        if (accepts(*component)) return component.get();
        if (!typeName.empty()) {
            context.Error(typeName + " on " + object.path() + " is not a " + std::string(wanted));
            return nullptr;
        }
    }
    context.Error(object.path() + " has no " + (typeName.empty() ? std::string(wanted) : typeName) +
                  " component");
    return nullptr;
}

Json RefValueBase::WriteTarget(const Object* target) const {
    if (!target) return nullptr;
    // GameObject is tested first because whatever is left is cast to Component unchecked; another
    // kind of Object would need its own branch.
    if (auto* object = dynamic_cast<const GameObject*>(target)) return "@" + object->path();
    auto* component = static_cast<const Component*>(target);
    return "@" + component->gameObject().path() + "#" + component->TypeName();
}

// ---- records ---------------------------------------------------------------------------------

const TypeInfo* RecordValueBase::Record() const {
    return Registry::Instance().FindByType(type_);
}

std::string RecordValueBase::Name() const {
    const TypeInfo* info = Record();
    return info ? info->name : DemangledTypeName(type_);
}

void ReadFields(const TypeInfo& type, void* instance, const Json& fields, ReadContext& context,
                std::initializer_list<std::string_view> alsoAllowed) {
    if (!ExpectKind(fields, Json::value_t::object, "an object of fields", context)) return;
    for (auto& [key, value] : fields.items()) {
        ReadContext::Scope scope(context, key);
        // Skipped keys are neither read nor reported here, so handling them is up to the caller.
        if (std::find(alsoAllowed.begin(), alsoAllowed.end(), key) != alsoAllowed.end()) continue;
        ReadField(type, instance, key, value, context);
    }
}

void ReadField(const TypeInfo& type, void* instance, const std::string& name, const Json& value,
               ReadContext& context) {
    if (const FieldInfo* field = type.FindField(name))
        field->type->Read(field->Address(instance), value, context);
    else
        context.Error("unknown field '" + name + "' of " + type.name);
}

void RecordValueBase::Read(void* target, const Json& value, ReadContext& context) const {
    const TypeInfo* info = Record();
    if (!info) throw std::logic_error("record type not registered: " + DemangledTypeName(type_));
    ReadFields(*info, target, value, context);
    // Runs even when some fields failed to read, so a validator can meet old values beside new
    // ones.
    if (info->validate) info->validate(target, context);
}

Json RecordValueBase::Write(const void* source) const {
    const TypeInfo* info = Record();
    Json out = Json::object();
    if (!info) return out;
    for (const FieldInfo* field : info->AllFields())
        out[field->name] = field->type->Write(field->Address(const_cast<void*>(source)));
    return out;
}

Json RecordValueBase::Schema() const {
    const TypeInfo* info = Record();
    if (!info) return Json::object();
    // Points at a shared definition instead of inlining the fields, so a record holding a list of
    // its own type does not recurse forever. The schema document must define this name under
    // $defs.
    return {{"$ref", "#/$defs/" + info->name}};
}

} // namespace tavrel

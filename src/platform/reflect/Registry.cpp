/*
 * Stores what registration chains describe and answers lookups by name or by C++ type. Member
 * lookups start at a type's own entry and climb to its bases through the registry, so the nearest
 * definition wins. The pointers handed out lead into the stored entries themselves, so a type's
 * lists must be complete before a caller keeps one. Argument reading is here too: a wrapping
 * context rewords each argument's errors before the caller's context receives them, and a direct
 * call turns the collected errors into one exception.
 */
#include "platform/reflect/Registry.h"

#include "platform/core/Component.h"
#include "platform/core/ComponentTypeNames.h"

#include <algorithm>
#include <stdexcept>

namespace tavrel {

namespace {
// Thrown by MethodInfo::Call when the arguments do not fit.
class ThrowingContext final : public ReadContext {
public:
    // Messages so far, joined with "; ", so that one exception can report several bad arguments.
    std::string errors;
    GameObject* ResolveObject(std::string_view path) override {
        Error("references (@" + std::string(path) + ") cannot be resolved here");
        return nullptr;
    }
    std::string ResolveAsset(std::string_view relative) override {
        Error("assets (" + std::string(relative) + ") cannot be resolved here");
        return {};
    }

protected:
    void Report(const std::string& message) override {
        if (!errors.empty()) errors += "; ";
        errors += (pointer.empty() ? std::string() : pointer + ": ") + message;
    }
};

// Rewrites the errors of one argument so they name the operation and the argument's position; the
// outer context keeps the pointer, the count and the references.
class ArgumentContext final : public ReadContext {
public:
    // Copies the outer pointer, so `outer` must already be scoped to the argument. `operation` is
    // kept by reference and must outlive this object. Positions are shown from 1: index 0 reads
    // "argument 1".
    ArgumentContext(ReadContext& outer, const std::string& operation, std::size_t index, std::string meaning)
        : outer_(outer), operation_(operation), argument_("argument " + std::to_string(index + 1)),
          meaning_(std::move(meaning)) {
        pointer = outer.pointer;
    }
    GameObject* ResolveObject(std::string_view path) override {
        const AtOwnPointer guard(*this);
        return outer_.ResolveObject(path);
    }
    std::string ResolveAsset(std::string_view relative) override {
        const AtOwnPointer guard(*this);
        return outer_.ResolveAsset(relative);
    }

protected:
    void Report(const std::string& message) override {
        // "expected an integer, got a string" becomes "X takes an integer (Beds) as argument 1, got a
        // string".
        static constexpr std::string_view kExpected = "expected ";
        // In "expected an integer, got a string" the prefix takes 9 characters and ", got " starts
        // at 19, so the 10 characters between them are "an integer". A message of another shape
        // keeps its wording after the operation and argument.
        const auto got = message.find(", got ");
        const AtOwnPointer guard(*this);
        if (message.rfind(kExpected, 0) == 0 && got != std::string::npos)
            outer_.Error(operation_ + " takes " + message.substr(kExpected.size(), got - kExpected.size()) +
                         (meaning_.empty() ? "" : " (" + meaning_ + ")") + " as " + argument_ +
                         message.substr(got));
        else
            outer_.Error(operation_ + " " + argument_ + ": " + message);
    }

private:
    // Lends this context's pointer (deeper inside the argument) to the outer one.
    struct AtOwnPointer {
        explicit AtOwnPointer(ArgumentContext& self) : outer(self.outer_), saved(outer.pointer) {
            outer.pointer = self.pointer;
        }
        // Runs on exceptions too, so the outer context gets its own pointer back even when
        // resolving throws.
        ~AtOwnPointer() { outer.pointer = saved; }
        // Declared before `saved`, whose initialiser reads through it.
        ReadContext& outer;
        std::string saved;
    };
    ReadContext& outer_;
    const std::string& operation_;
    std::string argument_;
    std::string meaning_;
};
} // namespace

// `args` must be an array that holds `index`; the binder checks the count before it calls this.
void ReadArgument(const ValueType& type, void* target, const Json& args, std::size_t index,
                  const std::string& operation, const std::string& meaning, ReadContext& context) {
    // Opened first, because ArgumentContext copies the pointer when it is built.
    ReadContext::Scope scope(context, index);
    ArgumentContext argument(context, operation, index, meaning);
    type.Read(target, args[index], argument);
}

std::string MethodInfo::Signature() const {
    std::string out = name + "(";
    for (std::size_t i = 0; i < params.size(); ++i)
        out += (i ? ", " : "") + params[i]->Name();
    return out + ")";
}

// Null arguments count as an empty list. An empty result from `bind` is the sign of failure, and
// then the target is not touched.
void MethodInfo::Call(Object& target, const Json& args) const {
    ThrowingContext context;
    BoundCall call = bind(args.is_null() ? Json::array() : args, context);
    if (!call) throw std::invalid_argument(Signature() + ": " + context.errors);
    call(target);
}

// A root type names itself as its base, which ends the climb; a base that is not registered ends
// it as well.
const TypeInfo* TypeInfo::Base() const {
    return base == type ? nullptr : Registry::Instance().FindByIndex(base);
}

const FieldInfo* TypeInfo::FindField(std::string_view wanted) const {
    for (const TypeInfo* t = this; t; t = t->Base())
        for (auto& field : t->fields)
            if (field.name == wanted) return &field;
    return nullptr;
}

const PropertyInfo* TypeInfo::FindProperty(std::string_view wanted) const {
    for (const TypeInfo* t = this; t; t = t->Base())
        for (auto& property : t->properties)
            if (property.name == wanted) return &property;
    return nullptr;
}

// Overloads are told apart by argument count alone. A derived overload with another count does not
// hide the base's: a lookup for 0 arguments passes over a derived one-argument method and goes on
// to the base.
const MethodInfo* TypeInfo::FindMethod(std::string_view wanted, std::size_t argumentCount) const {
    for (const TypeInfo* t = this; t; t = t->Base())
        for (auto& method : t->methods)
            if (method.name == wanted && method.params.size() == argumentCount) return &method;
    return nullptr;
}

std::vector<const MethodInfo*> TypeInfo::FindMethods(std::string_view wanted) const {
    std::vector<const MethodInfo*> out;
    for (const TypeInfo* t = this; t; t = t->Base())
        for (auto& method : t->methods)
            if (method.name == wanted) out.push_back(&method);
    return out;
}

// For C over B over A the chain is collected as C, B, A, and walking it backwards puts A's fields
// first. A name used in both base and derived type appears twice.
std::vector<const FieldInfo*> TypeInfo::AllFields() const {
    std::vector<const TypeInfo*> chain;
    for (const TypeInfo* t = this; t; t = t->Base())
        chain.push_back(t);
    std::vector<const FieldInfo*> out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        for (auto& field : (*it)->fields)
            out.push_back(&field);
    return out;
}

// Compares entry addresses, so `other` must be the registry's own entry, not a copy. A type counts
// as deriving from itself.
bool TypeInfo::DerivesFrom(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->Base())
        if (t == &other) return true;
    return false;
}

// When several labels share a number, the first one listed is returned.
const std::string* EnumInfo::NameOf(long long value) const {
    for (auto& [label, number] : values)
        if (number == value) return &label;
    return nullptr;
}

const long long* EnumInfo::ValueOf(std::string_view wanted) const {
    for (auto& [label, number] : values)
        if (label == wanted) return &number;
    return nullptr;
}

Registry& Registry::Instance() {
    static Registry registry;
    return registry;
}

// The name is checked before anything changes, so a duplicate leaves the registry as it was. Each
// entry has its own allocation, which keeps the returned reference valid while `types_` grows. If
// a C++ type is added under a second name, `emplace` keeps the first entry for lookups by type.
TypeInfo& Registry::Add(TypeInfo info) {
    if (byName_.count(info.name)) throw std::logic_error("type registered twice: " + info.name);
    types_.push_back(std::make_unique<TypeInfo>(std::move(info)));
    TypeInfo& added = *types_.back();
    byName_[added.name] = &added;
    byType_.emplace(added.type, &added);
    if (added.isComponent) SetComponentTypeName(added.type, added.name);
    return added;
}

bool Registry::EnterModule(std::string_view module) {
    return modules_.emplace(module).second;
}

// Registering the same enumeration again replaces its entry, which ends the life of pointers to
// the earlier one.
void Registry::AddEnum(const std::type_info& type, EnumInfo info) {
    enums_[std::type_index(type)] = std::make_unique<EnumInfo>(std::move(info));
}

const TypeInfo* Registry::Find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* Registry::FindByType(const std::type_info& type) const {
    return FindByIndex(type);
}

const TypeInfo* Registry::FindByIndex(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

const EnumInfo* Registry::FindEnum(const std::type_info& type) const {
    auto it = enums_.find(std::type_index(type));
    return it == enums_.end() ? nullptr : it->second.get();
}

const EnumInfo* Registry::FindEnumByName(std::string_view name) const {
    for (auto& [type, info] : enums_)
        if (info->name == name) return info.get();
    return nullptr;
}

std::vector<const TypeInfo*> Registry::Types() const {
    std::vector<const TypeInfo*> out;
    for (auto& type : types_)
        out.push_back(type.get());
    std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->name < b->name; });
    return out;
}

// The map has no fixed order; sorting by name makes the listing repeatable.
std::vector<const EnumInfo*> Registry::Enums() const {
    std::vector<const EnumInfo*> out;
    for (auto& [type, info] : enums_)
        out.push_back(info.get());
    std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->name < b->name; });
    return out;
}

} // namespace tavrel

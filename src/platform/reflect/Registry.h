#pragma once
// The one registry of component types, records, enumerations, their fields, properties and
// operations. Scene loading, event lists, Invoke by name, scenario steps, `tavrel-vr components` and
// the JSON Schema all read it. Each type's registration is written beside its class:
//
//   TAVREL_REGISTER(GameController) {
//       registry.Component<GameController>("GameController")
//           .TAVREL_FIELD(_currentBedEnum)
//           .Method("ChangeBed", &GameController::ChangeBed);
//   }
//
// and listed in its module's Module.cpp (`TAVREL_REGISTERS(GameController);`), whose one entry,
// Register<Module>Module(registry), registers the module after the modules it builds on. Programs
// call the entry of the module they run (tavrel-vr: RegisterAppModule) before they read a scene.
#include "platform/reflect/ValueType.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace tavrel {

class Component;
class Object;

struct FieldInfo {
    std::string name;
    const ValueType* type;
    std::function<void*(void*)> accessFn; // instance: the record, or the Component*
    // Assigns the field of `source` to the field of `target` (same type); copies made at run time.
    std::function<void(void* target, const void* source)> copy = {};
    void* Address(void* instance) const { return accessFn(instance); }
};

struct PropertyInfo {
    std::string name;
    const ValueType* type;
    std::function<Json(Object&)> get;
    std::function<void(Object&, const Json&, ReadContext&)> set; // empty when read-only
};

// Reads argument `index` of `operation`; its errors name the operation and the argument
// ("ChangeBed takes an integer (Beds) as argument 1, got a string"). `meaning` may be empty.
void ReadArgument(const ValueType& type, void* target, const Json& args, std::size_t index,
                  const std::string& operation, const std::string& meaning, ReadContext& context);

// An operation bound to arguments checked at load time.
using BoundCall = std::function<void(Object&)>;

struct MethodInfo {
    std::string name;
    std::vector<const ValueType*> params;
    // Converts `args` (a JSON array) to the parameter types; an empty result after a context error.
    std::function<BoundCall(const Json& args, ReadContext& context)> bind;
    std::string Signature() const;
    // Binds and calls at once; throws std::invalid_argument when the arguments do not fit.
    void Call(Object& target, const Json& args) const;
};

struct TypeInfo {
    std::string name;
    std::type_index type;
    bool isComponent = false;
    std::type_index base;                               // own type when there is none
    std::function<std::unique_ptr<Component>()> create; // components only
    std::vector<FieldInfo> fields;
    std::vector<PropertyInfo> properties;
    std::vector<MethodInfo> methods;
    std::string summary;
    // What other layers attach to the type, one of each kind (the renderer's DrawHooks); see Facet.
    std::vector<std::pair<std::type_index, std::shared_ptr<const void>>> facets = {};
    // Checks a whole instance after its fields are read (records: right after; components: once the
    // whole scene is read, so references resolve). Errors go through context.Error under the
    // pointer of the offending field (open a ReadContext::Scope per token, relative to the instance).
    std::function<void(const void* instance, ReadContext& context)> validate = {};
    // For components that make objects of their own while the scene loads (a model's nodes): its
    // fields are read as soon as it is created, then this runs, before the rest of its object is
    // built, so the scene's paths and a prefab's overrides reach what it made. Such a component's
    // fields are read that early and so may not refer to objects.
    std::function<void(void* instance, ReadContext& context)> construct = {};

    const TypeInfo* Base() const;
    // Looks through base types too.
    const FieldInfo* FindField(std::string_view name) const;
    const PropertyInfo* FindProperty(std::string_view name) const;
    const MethodInfo* FindMethod(std::string_view name, std::size_t argumentCount) const;
    std::vector<const MethodInfo*> FindMethods(std::string_view name) const;
    std::vector<const FieldInfo*> AllFields() const; // bases first
    bool DerivesFrom(const TypeInfo& other) const;
    // The facet of kind F of this type or of its nearest base that has one; nullptr when none has.
    template <class F> const F* Facet() const {
        for (const TypeInfo* t = this; t; t = t->Base())
            for (auto& [kind, facet] : t->facets)
                if (kind == typeid(F)) return static_cast<const F*>(facet.get());
        return nullptr;
    }
};

struct EnumInfo {
    std::string name;
    std::vector<std::pair<std::string, long long>> values;
    const std::string* NameOf(long long value) const;
    const long long* ValueOf(std::string_view name) const;
};

template <class T> class TypeBuilder;

class Registry {
public:
    static Registry& Instance();

    template <class T> TypeBuilder<T> Component(std::string name);
    template <class T> TypeBuilder<T> Record(std::string name);
    template <class E> void Enum(std::string name, std::vector<std::pair<std::string, E>> values);

    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* FindByType(const std::type_info& type) const;
    const TypeInfo* FindByIndex(std::type_index type) const;
    const EnumInfo* FindEnum(const std::type_info& type) const;
    const EnumInfo* FindEnumByName(std::string_view name) const;
    std::vector<const TypeInfo*> Types() const; // sorted by name
    std::vector<const EnumInfo*> Enums() const;

    TypeInfo& Add(TypeInfo info);
    void AddEnum(const std::type_info& type, EnumInfo info);
    // True the first time a module's entry asks: modules built on by several register once.
    bool EnterModule(std::string_view module);

private:
    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::unordered_map<std::string, TypeInfo*> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
    std::unordered_map<std::type_index, std::unique_ptr<EnumInfo>> enums_;
    std::unordered_set<std::string> modules_;
};

// `.TAVREL_FIELD(_holdToPlay)` in a registration chain: the field named as its member. Fields whose
// scene name differs from the member keep the two-name form, `.Field("Name", &Type::member)`.
#define TAVREL_FIELD(member)                                                                                 \
    NamedField(                                                                                              \
        #member, [](auto& self) -> auto& { return self.member; })

// The registration of one type (or a few that belong together) beside its class, in namespace tavrel
// itself (not a namespace inside it), where its module's list finds it.
#define TAVREL_REGISTER(Tag) void RegisterType_##Tag([[maybe_unused]] ::tavrel::Registry& registry)

// One line of a module's list (Module.cpp): runs the registration TAVREL_REGISTER(Tag) wrote.
#define TAVREL_REGISTERS(Tag)                                                                                \
    do {                                                                                                     \
        void RegisterType_##Tag(::tavrel::Registry&);                                                        \
        RegisterType_##Tag(registry);                                                                        \
    } while (false)

} // namespace tavrel

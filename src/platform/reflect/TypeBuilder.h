/*
 * Turns a chain of registration calls into type-erased closures kept in the type's registry entry,
 * so that code knowing only names can read, write and call C++ members. The entry is added first,
 * and the builder then fills it in place through a reference. Closures recover the concrete type
 * from a void pointer or an Object and leave JSON conversion to the member's value type.
 * Operations work in two stages: binding converts and checks the arguments, and the closure it
 * returns can then be run on a target.
 */
#pragma once
// Fluent registration of one type's fields, properties and operations.
#include "platform/reflect/Registry.h"
#include "platform/reflect/Values.h"

#include <tuple>
#include <type_traits>
#include <utility>

namespace tavrel {

// A component's pointer must have been made from a Component*, since a cast from void* is valid
// only back to the type that went in; the second cast then adjusts to T. A record's pointer is
// taken as T's directly. Neither cast checks the type at run time.
template <class T> T& InstanceAs(void* instance) {
    if constexpr (std::is_base_of_v<Component, T>)
        return static_cast<T&>(*static_cast<Component*>(instance));
    else
        return *static_cast<T*>(instance);
}

template <class T> T& ObjectAs(Object& object) {
    if constexpr (std::is_base_of_v<Component, T>)
        return static_cast<T&>(static_cast<Component&>(object));
    else
        return static_cast<T&>(object);
}

template <class T> class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // Keeps only the base's type index, which is resolved at lookup, so base and derived type may
    // be registered in either order.
    template <class B> TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T>);
        info_.base = typeid(B);
        return *this;
    }

    // Load-time check of the instance as a whole; see TypeInfo::validate.
    TypeBuilder& Validate(void (*check)(const T& instance, ReadContext& context)) {
        info_.validate = [check](const void* instance, ReadContext& context) {
            check(InstanceAs<T>(const_cast<void*>(instance)), context);
        };
        return *this;
    }

    // Attaches what another layer knows of the type (how it draws); TypeInfo::Facet finds it.
    template <class F> TypeBuilder& With(F facet) {
        // TypeInfo::Facet returns the first match, so a second facet of the same kind on one type
        // is not reached.
        info_.facets.emplace_back(typeid(F), std::make_shared<const F>(std::move(facet)));
        return *this;
    }

    // Load-time construction of what the component brings into the scene; see TypeInfo::construct.
    TypeBuilder& Construct(void (*build)(T& instance, ReadContext& context)) {
        info_.construct = [build](void* instance, ReadContext& context) {
            build(InstanceAs<T>(instance), context);
        };
        return *this;
    }

    TypeBuilder& Summary(std::string text) {
        info_.summary = std::move(text);
        return *this;
    }

    // A serialised field; `member` may belong to a base of T.
    template <class M, class C> TypeBuilder& Field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        return NamedField(std::move(name), [member](T& self) -> M& { return self.*member; });
    }

    // A serialised field reached through `access` (T& -> the member); TAVREL_FIELD(member) expands
    // to this with the member's own name.
    template <class Access> TypeBuilder& NamedField(std::string name, Access access) {
        using M = std::remove_reference_t<decltype(access(std::declval<T&>()))>;
        // Readers and writers see only a void*, so value type and address must agree on M.
        // `access` therefore has to return a reference to the member itself, not a copy.
        FieldInfo field{std::move(name), &ValueOf<M>(), {}};
        field.accessFn = [access](void* instance) -> void* { return &access(InstanceAs<T>(instance)); };
        // A member that cannot be copy-assigned leaves `copy` empty, so callers have to test it
        // before use.
        if constexpr (std::is_copy_assignable_v<M>)
            field.copy = [access](void* target, const void* source) {
                access(InstanceAs<T>(target)) = access(InstanceAs<T>(const_cast<void*>(source)));
            };
        info_.fields.push_back(std::move(field));
        return *this;
    }

    // A read-only property (a const member function of its name).
    template <class R, class C> TypeBuilder& Property(std::string name, R (C::*getter)() const) {
        using V = std::remove_cvref_t<R>;
        PropertyInfo property{std::move(name), &ValueOf<V>(), {}, {}};
        property.get = [getter](Object& object) {
            // Held in a local because Write takes an address, and a getter may return by value.
            const V value = (ObjectAs<T>(object).*getter)();
            return ValueOf<V>().Write(&value);
        };
        info_.properties.push_back(std::move(property));
        return *this;
    }

    // A read-write property: getter plus set_<name>.
    template <class R, class C, class A, class D>
    TypeBuilder& Property(std::string name, R (C::*getter)() const, void (D::*setter)(A)) {
        using V = std::remove_cvref_t<R>;
        // Adds the read-only form first; `back()` on the next line is the property just pushed.
        Property(name, getter);
        info_.properties.back().set = [setter](Object& object, const Json& json, ReadContext& context) {
            V value{};
            // The context may already hold errors from other values, so only a rise counts: 2
            // before and 3 after means this value failed, and the setter is skipped.
            const int before = context.errorCount;
            ValueOf<V>().Read(&value, json, context);
            if (context.errorCount == before) (ObjectAs<T>(object).*setter)(value);
        };
        return *this;
    }

    // `meanings` says what a plain argument stands for ("Beds" for a bed's index); argument errors
    // show it.
    template <class R, class C, class... A>
    TypeBuilder& Method(std::string name, R (C::*method)(A...), std::vector<std::string> meanings = {}) {
        return AddMethod<C, A...>(std::move(name), std::move(meanings),
                                  [method](C& target, auto&&... args) { (target.*method)(args...); });
    }
    template <class R, class C, class... A>
    TypeBuilder& Method(std::string name, R (C::*method)(A...) const,
                        std::vector<std::string> meanings = {}) {
        return AddMethod<C, A...>(std::move(name), std::move(meanings),
                                  [method](C& target, auto&&... args) { (target.*method)(args...); });
    }

private:
    template <class C, class... A, class Call>
    TypeBuilder& AddMethod(std::string name, std::vector<std::string> meanings, Call call) {
        static_assert(std::is_base_of_v<C, T>);
        // Pads with empty strings so that `meanings[I]` exists for each parameter: {"Beds"} for
        // two parameters becomes {"Beds", ""}.
        meanings.resize(sizeof...(A));
        MethodInfo info{name, {&ValueOf<std::remove_cvref_t<A>>()...}, {}};
        info.bind = [call, name, meanings](const Json& args, ReadContext& context) -> BoundCall {
            using Values = std::tuple<std::remove_cvref_t<A>...>;
            // The count must match exactly; ReadArguments indexes the array without checking
            // again.
            if (!args.is_array() || args.size() != sizeof...(A)) {
                context.Error("takes " + std::to_string(sizeof...(A)) + " argument(s), got " +
                              (args.is_array() ? std::to_string(args.size()) : JsonKindName(args)));
                return {};
            }
            // Shared because std::function needs a copyable closure. Copies of the bound call use
            // the same values, and the method receives them as lvalues, so a change made through a
            // non-const reference parameter is seen by the next call.
            auto values = std::make_shared<Values>();
            const int before = context.errorCount;
            ReadArguments<Values>(*values, args, name, meanings, context, std::index_sequence_for<A...>{});
            // The empty result is what MethodInfo::Call tests for.
            if (context.errorCount != before) return {};
            return [call, values](Object& target) {
                std::apply(
                    [&](auto&... unpacked) { call(static_cast<C&>(ObjectAs<T>(target)), unpacked...); },
                    *values);
            };
        };
        info_.methods.push_back(std::move(info));
        return *this;
    }

    // The comma fold reads the arguments from left to right and does not stop at a bad one, so a
    // single bind can report errors for several arguments.
    template <class Values, std::size_t... I>
    static void ReadArguments(Values& values, const Json& args, const std::string& name,
                              const std::vector<std::string>& meanings, ReadContext& context,
                              std::index_sequence<I...>) {
        (ReadArgument(ValueOf<std::tuple_element_t<I, Values>>(), &std::get<I>(values), args, I, name,
                      meanings[I], context),
         ...);
    }

    // Refers to the registry's own entry, which stays in place while other types are added.
    TypeInfo& info_;
};

template <class T> TypeBuilder<T> Registry::Component(std::string name) {
    static_assert(std::is_base_of_v<tavrel::Component, T>);
    // The type is passed as its own base, meaning "none", until Base() replaces it.
    TypeInfo info{std::move(name), typeid(T), true, typeid(T), {}, {}, {}, {}, {}};
    // An abstract type, or one without a default constructor, can still be registered, for example
    // as a base; its `create` stays empty.
    if constexpr (std::is_default_constructible_v<T>)
        info.create = [] { return std::unique_ptr<tavrel::Component>(ComponentFactory::Create<T>()); };
    return TypeBuilder<T>(Add(std::move(info)));
}

template <class T> TypeBuilder<T> Registry::Record(std::string name) {
    TypeInfo info{std::move(name), typeid(T), false, typeid(T), {}, {}, {}, {}, {}};
    return TypeBuilder<T>(Add(std::move(info)));
}

template <class E> void Registry::Enum(std::string name, std::vector<std::pair<std::string, E>> values) {
    EnumInfo info{std::move(name), {}};
    // Values are widened to long long so that enumerations of different underlying types share one
    // table.
    for (auto& [label, value] : values)
        info.values.emplace_back(label, static_cast<long long>(value));
    AddEnum(typeid(E), std::move(info));
}

} // namespace tavrel

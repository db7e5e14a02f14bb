/*
 * Picks the reader and writer for a C++ type at compile time, by template specialisation, and
 * hands out one shared instance through ValueOf. Callers pass untyped pointers that are cast back
 * without a check, so a ValueType may only be used on memory that holds its own T. Lists call
 * ValueOf for their element type, which lets values nest. Enum, reference and record code that
 * needs no T sits in non-template bases, and the templates over them add the casts. A type that
 * matches no specialisation falls to the record template near the end.
 */
#pragma once
// ValueOf<T>(): the ValueType of each C++ type that scene data can hold. Scalars, strings, enums
// (registered names), vectors and colours, lists, weak references, and registered records.
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Math.h"
#include "platform/reflect/Registry.h"
#include "platform/reflect/ValueType.h"

#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace tavrel {

class RecordValueBase;
// Anything without a more specific specialisation is a registered record.
template <class T, class Enable = void> struct ValueTraits;

// Created on first use, once per T, and alive until the program ends, so its address may be kept,
// as Element's callers can.
template <class T> const ValueType& ValueOf() {
    static const ValueTraits<T> instance;
    return instance;
}

template <> struct ValueTraits<bool> final : ValueType {
    std::string Name() const override { return "bool"; }
    void Read(void* target, const Json& value, ReadContext& context) const override {
        // Only a JSON boolean will do: 0, 1 and "true" are errors and leave the target alone.
        if (ExpectKind(value, Json::value_t::boolean, "true or false", context))
            *static_cast<bool*>(target) = value.get<bool>();
    }
    Json Write(const void* source) const override { return *static_cast<const bool*>(source); }
    Json Schema() const override { return {{"type", "boolean"}}; }
};

template <class T>
struct ValueTraits<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> final : ValueType {
    // All widths share this name; their limits show only in Read's range check, not in the name or
    // the schema.
    std::string Name() const override { return "int"; }
    void Read(void* target, const Json& value, ReadContext& context) const override {
        if (!ExpectKind(value, Json::value_t::number_integer, "an integer", context)) return;
        const auto number = value.get<long long>();
        // The upper bound is compared as unsigned so that it also works for a T whose maximum
        // exceeds long long. Negative numbers must stay out of that comparison, since -1 would
        // become 18446744073709551615. For an 8-bit unsigned T, 255 passes while 256 and -1 are
        // errors.
        if (number < static_cast<long long>(std::numeric_limits<T>::min()) ||
            (number > 0 && static_cast<unsigned long long>(number) > std::numeric_limits<T>::max())) {
            context.Error("integer " + std::to_string(number) + " is out of range");
            return;
        }
        *static_cast<T*>(target) = static_cast<T>(number);
    }
    Json Write(const void* source) const override { return *static_cast<const T*>(source); }
    Json Schema() const override { return {{"type", "integer"}}; }
};

// A number beyond the type's range would turn into infinity; that is an error in the data.
template <class T> bool FitsFloat(const Json& number, ReadContext& context) {
    // Compared as double, before any narrowing: 1e39 is above the float maximum of about 3.4e38
    // and is refused, while 0.1 merely loses precision. NaN fails the comparison too.
    const double value = number.get<double>();
    if (std::abs(value) <= static_cast<double>(std::numeric_limits<T>::max())) return true;
    context.Error(number.dump() + " is out of range for a " +
                  (sizeof(T) == sizeof(float) ? "float" : "double"));
    return false;
}

template <class T> struct ValueTraits<T, std::enable_if_t<std::is_floating_point_v<T>>> final : ValueType {
    std::string Name() const override { return "float"; }
    void Read(void* target, const Json& value, ReadContext& context) const override {
        // The kind check has to come first, as get<double>() in FitsFloat throws on a string or an
        // array. Integers count as numbers, so 3 is fine for a float.
        if (ExpectKind(value, Json::value_t::number_float, "a number", context) &&
            FitsFloat<T>(value, context))
            *static_cast<T*>(target) = value.get<T>();
    }
    Json Write(const void* source) const override { return *static_cast<const T*>(source); }
    Json Schema() const override { return {{"type", "number"}}; }
};

template <> struct ValueTraits<std::string> final : ValueType {
    std::string Name() const override { return "string"; }
    void Read(void* target, const Json& value, ReadContext& context) const override {
        if (ExpectKind(value, Json::value_t::string, "a string", context))
            *static_cast<std::string*>(target) = value.get<std::string>();
    }
    Json Write(const void* source) const override { return *static_cast<const std::string*>(source); }
    Json Schema() const override { return {{"type", "string"}}; }
};

// A string that may be absent (null).
template <> struct ValueTraits<std::optional<std::string>> final : ValueType {
    std::string Name() const override { return "string?"; }
    void Read(void* target, const Json& value, ReadContext& context) const override {
        auto& out = *static_cast<std::optional<std::string>*>(target);
        // Null is a value here and clears the target; a wrong kind is an error and keeps the old
        // content.
        if (value.is_null())
            out.reset();
        else if (ExpectKind(value, Json::value_t::string, "a string or null", context))
            out = value.get<std::string>();
    }
    Json Write(const void* source) const override {
        auto& in = *static_cast<const std::optional<std::string>*>(source);
        return in ? Json(*in) : Json(nullptr);
    }
    Json Schema() const override { return {{"type", Json::array({"string", "null"})}}; }
};

// Enumerations by registered name or by integer value.
class EnumValueBase : public ValueType {
public:
    // Keeps just the type_info, which lives as long as the program. The Registry is not asked
    // until a method needs it, so construction may come before registration.
    explicit EnumValueBase(const std::type_info& type) : type_(type) {}
    std::string Name() const override;
    Json Schema() const override;

protected:
    const EnumInfo& Info() const;
    bool Parse(const Json& value, ReadContext& context, long long& out) const;
    Json Named(long long value) const;

private:
    const std::type_info& type_;
};

template <class E> struct ValueTraits<E, std::enable_if_t<std::is_enum_v<E>>> final : EnumValueBase {
    ValueTraits() : EnumValueBase(typeid(E)) {}
    void Read(void* target, const Json& value, ReadContext& context) const override {
        // Parse works in long long so that one base serves enums of different underlying types;
        // the target is written only after a registered entry has matched.
        long long parsed = 0;
        if (Parse(value, context, parsed)) *static_cast<E*>(target) = static_cast<E>(parsed);
    }
    Json Write(const void* source) const override {
        return Named(static_cast<long long>(*static_cast<const E*>(source)));
    }
};

// Fixed-size float vectors: [x, y, z], colours [r, g, b, a].
bool ReadFloats(const Json& value, float* out, std::size_t count, std::string_view what,
                ReadContext& context);
Json FloatsSchema(std::size_t count);

template <glm::length_t N> struct ValueTraits<glm::vec<N, float, glm::defaultp>> final : ValueType {
    // Four components are taken as a colour, here and in Read's error text; three give "vector3".
    std::string Name() const override { return N == 4 ? "color" : "vector" + std::to_string(N); }
    void Read(void* target, const Json& value, ReadContext& context) const override {
        float values[N];
        if (ReadFloats(value, values, N, N == 4 ? "[r, g, b, a]" : "a vector", context))
            for (glm::length_t i = 0; i < N; ++i)
                (*static_cast<glm::vec<N, float, glm::defaultp>*>(target))[i] = values[i];
    }
    Json Write(const void* source) const override {
        Json out = Json::array();
        for (glm::length_t i = 0; i < N; ++i)
            out.push_back((*static_cast<const glm::vec<N, float, glm::defaultp>*>(source))[i]);
        return out;
    }
    Json Schema() const override { return FloatsSchema(N); }
};

// Rotations as Euler angles in degrees.
template <> struct ValueTraits<Quaternion> final : ValueType {
    std::string Name() const override { return "rotation"; }
    void Read(void* target, const Json& value, ReadContext& context) const override {
        float values[3];
        if (ReadFloats(value, values, 3, "Euler angles [x, y, z]", context))
            *static_cast<Quaternion*>(target) = math::FromEuler({values[0], values[1], values[2]});
    }
    // Different Euler triples can describe the same rotation, so the angles written may differ
    // from the ones that were read.
    Json Write(const void* source) const override {
        const Vector3 euler = math::ToEuler(*static_cast<const Quaternion*>(source));
        return Json::array({euler.x, euler.y, euler.z});
    }
    Json Schema() const override { return FloatsSchema(3); }
};

template <class T> struct ValueTraits<std::vector<T>> final : ValueType {
    std::string Name() const override { return "List<" + ValueOf<T>().Name() + ">"; }
    void Read(void* target, const Json& value, ReadContext& context) const override {
        if (!ExpectKind(value, Json::value_t::array, "an array", context)) return;
        auto& list = *static_cast<std::vector<T>*>(target);
        // Cleared only once the value is known to be an array. The JSON replaces the list as a
        // whole, so [] empties it.
        list.clear();
        list.reserve(value.size());
        for (std::size_t i = 0; i < value.size(); ++i) {
            ReadContext::Scope scope(context, i);
            // The element exists before it is read, so T must be default-constructible. One that
            // fails stays in the list and later elements keep their JSON index: for integers, [1,
            // "x", 3] reports at index 1 and 3 still lands at index 2.
            list.emplace_back();
            ValueOf<T>().Read(&list.back(), value[i], context);
        }
    }
    Json Write(const void* source) const override {
        Json out = Json::array();
        for (auto& item : *static_cast<const std::vector<T>*>(source))
            out.push_back(ValueOf<T>().Write(&item));
        return out;
    }
    Json Schema() const override { return {{"type", "array"}, {"items", ValueOf<T>().Schema()}}; }
    std::size_t Count(const void* list) const override {
        return static_cast<const std::vector<T>*>(list)->size();
    }
    // There is no bounds check: the index must be below Count. The pointer holds only until the
    // list changes size, through Erase or Read for instance.
    void* At(void* list, std::size_t index) const override {
        return &(*static_cast<std::vector<T>*>(list))[index];
    }
    // The index must be below Count. Later items move down: erasing index 1 of 3 puts the old item
    // 2 at index 1, so a run of erasures should go from the highest index down.
    void Erase(void* list, std::size_t index) const override {
        auto& items = *static_cast<std::vector<T>*>(list);
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(index));
    }
    const ValueType* Element() const override { return &ValueOf<T>(); }
};

// "@Path/To/Object" or "@Path#Type"; null or "" for none.
class RefValueBase : public ValueType {
public:
    Json Schema() const override;
    // What the handle at `ref` points at (nullptr when empty), and pointing it at another target
    // of a fitting type (false, and unchanged, when `target` does not fit).
    virtual Object* Target(const void* ref) const = 0;
    virtual bool Retarget(void* ref, Object* target) const = 0;

protected:
    // Splits and resolves the reference; returns false when the value is empty or wrong.
    bool ResolveTarget(const Json& value, ReadContext& context, GameObject*& object,
                       std::string& typeName) const;
    // The component of the named type (or the first that `accepts`) on `object`.
    Component* PickComponent(GameObject& object, const std::string& typeName, std::string_view wanted,
                             bool (*accepts)(Component&), ReadContext& context) const;
    Json WriteTarget(const Object* target) const;
};

template <class T> struct ValueTraits<Ref<T>> final : RefValueBase {
    std::string Name() const override {
        if constexpr (std::is_same_v<T, GameObject>)
            return "GameObject";
        else
            return DisplayName();
    }
    void Read(void* target, const Json& value, ReadContext& context) const override {
        auto& ref = *static_cast<Ref<T>*>(target);
        GameObject* object = nullptr;
        std::string typeName;
        if (!ResolveTarget(value, context, object, typeName)) {
            // Null and "" get here without an error, which is how data clears a handle; a
            // reference that does not resolve clears it too.
            ref.reset();
            return;
        }
        if constexpr (std::is_same_v<T, GameObject>) {
            // The object itself is the target, so a "#Type" suffix is an error and the handle
            // stays unchanged.
            if (!typeName.empty())
                context.Error("a GameObject reference takes no #" + typeName);
            else
                ref = Ref<T>(object);
        } else {
            // The captureless lambda converts to a plain function pointer, which lets
            // PickComponent test for T without being a template. If nothing is picked, the error
            // has been reported and the handle keeps its target.
            Component* picked = PickComponent(
                *object, typeName, DisplayName(), [](Component& c) { return Accepts(c); }, context);
            if (picked) ref = Ref<T>(dynamic_cast<T*>(picked));
        }
    }
    Json Write(const void* source) const override {
        return WriteTarget(static_cast<const Ref<T>*>(source)->get());
    }
    Object* Target(const void* ref) const override { return static_cast<const Ref<T>*>(ref)->get(); }
    bool Retarget(void* ref, Object* target) const override {
        T* typed = dynamic_cast<T*>(target);
        // A null target ends here as well, so Retarget cannot be used to empty a handle.
        if (!typed) return false;
        *static_cast<Ref<T>*>(ref) = Ref<T>(typed);
        return true;
    }

private:
    static bool Accepts(Component& component) {
        if constexpr (std::is_same_v<T, Component>)
            return true;
        else
            return dynamic_cast<T*>(&component) != nullptr;
    }
    static std::string DisplayName() {
        // Looked up on every call, since T may be registered after the instance was made; an
        // unregistered T still gets a name for error messages.
        if (const TypeInfo* info = Registry::Instance().FindByType(typeid(T))) return info->name;
        return DemangledTypeName(typeid(T));
    }
};

// Registered plain records: a JSON object of their fields.
class RecordValueBase : public ValueType {
public:
    explicit RecordValueBase(const std::type_info& type) : type_(type) {}
    std::string Name() const override;
    void Read(void* target, const Json& value, ReadContext& context) const override;
    Json Write(const void* source) const override;
    Json Schema() const override;
    // Null while the type is not registered. The other methods then differ: Read throws, Write and
    // Schema give an empty object, and Name uses the demangled name.
    const TypeInfo* Record() const override;

private:
    const std::type_info& type_;
};

template <class T, class Enable> struct ValueTraits final : RecordValueBase {
    // Stops raw pointers, and objects or components held by value, at compile time. Whether T is
    // registered shows only at run time.
    static_assert(std::is_class_v<T> && !std::is_base_of_v<Object, T>,
                  "scene data holds objects and components through Ref<T>");
    ValueTraits() : RecordValueBase(typeid(T)) {}
};

// Reads every field of a registered record or component from a JSON object; unknown keys are errors.
void ReadFields(const TypeInfo& type, void* instance, const Json& fields, ReadContext& context,
                std::initializer_list<std::string_view> alsoAllowed = {});
// Reads one of them; the context's pointer is already at the field.
void ReadField(const TypeInfo& type, void* instance, const std::string& name, const Json& value,
               ReadContext& context);

} // namespace tavrel

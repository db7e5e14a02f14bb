#pragma once
// How one C++ value type is read from scene data, written back for expectations and tools, and
// described in the JSON Schema. Every field, property and operation argument goes through one.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

namespace tavrel {

class GameObject;
class Object;
struct TypeInfo;

using Json = nlohmann::json;

// Where values are read: collects errors with their JSON pointer, resolves references and assets.
class ReadContext {
public:
    virtual ~ReadContext() = default;
    // Records an error at the current pointer; reading goes on so every error is reported.
    void Error(const std::string& message) {
        ++errorCount;
        Report(message);
    }
    // "@Path/To/Object" (the leading '@' already removed, no "#Type"); nullptr after an Error.
    virtual GameObject* ResolveObject(std::string_view path) = 0;
    // A path under the assets folder, checked; empty after an Error.
    virtual std::string ResolveAsset(std::string_view relative) = 0;

    std::string pointer; // JSON pointer of the value being read
    int errorCount = 0;

protected:
    virtual void Report(const std::string& message) = 0;

public:
    // Appends "/token" to the pointer for the lifetime of the guard.
    class Scope {
    public:
        Scope(ReadContext& context, std::string_view token);
        Scope(ReadContext& context, std::size_t index);
        ~Scope();

    private:
        ReadContext& context_;
        std::size_t length_;
    };
};

class ValueType {
public:
    virtual ~ValueType() = default;
    virtual std::string Name() const = 0;
    // Reads `value` into `target`; reports problems through the context and leaves the target as is.
    virtual void Read(void* target, const Json& value, ReadContext& context) const = 0;
    virtual Json Write(const void* source) const = 0;
    virtual Json Schema() const = 0;

    // Navigation for field paths ("_bedMovements[0]._sliderValue").
    virtual std::size_t Count(const void* /*list*/) const { return 0; }
    virtual void* At(void* /*list*/, std::size_t /*index*/) const { return nullptr; }
    virtual void Erase(void* /*list*/, std::size_t /*index*/) const {}
    virtual const ValueType* Element() const { return nullptr; }
    virtual const TypeInfo* Record() const { return nullptr; }
};

// Checks the JSON kind and reports "expected <what>, got <kind>".
bool ExpectKind(const Json& value, Json::value_t kind, std::string_view what, ReadContext& context);
std::string JsonKindName(const Json& value);

} // namespace tavrel

#pragma once
// A registered record as compact JSON text, its fields in registration order: the one way records
// are written out (reports, saved settings). A receiver may want a number or an absent value spelt
// its own way; the format hook says so per field and leaves the rest to the field's value type.
#include "platform/reflect/Registry.h"

#include <functional>
#include <stdexcept>
#include <string>

namespace tavrel {

struct RecordJsonFormat {
    // Appends the field's value to `out` and returns true, or returns false for the default spelling.
    std::function<bool(const FieldInfo& field, const void* value, std::string& out)> field;
};

std::string RecordToJson(const TypeInfo& type, const void* record, const RecordJsonFormat& format = {});

template <class T> std::string RecordToJson(const T& record, const RecordJsonFormat& format = {}) {
    const TypeInfo* type = Registry::Instance().FindByType(typeid(T));
    if (!type) throw std::logic_error("RecordToJson: the record type is not registered");
    return RecordToJson(*type, &record, format);
}

} // namespace tavrel

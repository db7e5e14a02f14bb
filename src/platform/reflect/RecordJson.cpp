#include "platform/reflect/RecordJson.h"

namespace tavrel {

namespace {
// Text is written as it is, UTF-8 and all; bytes that are not UTF-8 become U+FFFD so the result is
// always valid JSON.
std::string Dump(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}
} // namespace

std::string RecordToJson(const TypeInfo& type, const void* record, const RecordJsonFormat& format) {
    std::string out = "{";
    bool first = true;
    for (const FieldInfo& field : type.fields) {
        if (!first) out += ',';
        first = false;
        out += Dump(Json(field.name));
        out += ':';
        const void* value = field.Address(const_cast<void*>(record));
        if (!format.field || !format.field(field, value, out)) out += Dump(field.type->Write(value));
    }
    out += '}';
    return out;
}

} // namespace tavrel

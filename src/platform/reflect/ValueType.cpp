/*
 * Keeps the context's JSON pointer in step with how deeply the read is nested, and words the kind
 * mismatches. Each Scope appends one segment and cuts it off again in its destructor, so scopes
 * must end in reverse order of creation; ExpectKind reports at the pointer they have built.
 */
#include "platform/reflect/ValueType.h"

namespace tavrel {

ReadContext::Scope::Scope(ReadContext& context, std::string_view token)
    : context_(context), length_(context.pointer.size()) {
    context_.pointer += '/';
    for (char c : token) {
        // JSON pointer escapes
        if (c == '~')
            context_.pointer += "~0";
        else if (c == '/')
            context_.pointer += "~1";
        else
            context_.pointer += c;
    }
}

ReadContext::Scope::Scope(ReadContext& context, std::size_t index)
    : context_(context), length_(context.pointer.size()) {
    context_.pointer += '/';
    context_.pointer += std::to_string(index);
}

ReadContext::Scope::~Scope() {
    // The saved length is enough to undo an escaped token: "/a" grows to "/a/b~1c" for "b/c" and
    // is cut back to 2.
    context_.pointer.resize(length_);
}

std::string JsonKindName(const Json& value) {
    switch (value.type()) {
    case Json::value_t::null:
        return "null";
    case Json::value_t::boolean:
        return "a boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
        return "an integer";
    case Json::value_t::number_float:
        return "a number";
    case Json::value_t::string:
        return "a string";
    case Json::value_t::array:
        return "an array";
    case Json::value_t::object:
        return "an object";
    default:
        return "an unsupported value";
    }
}

bool ExpectKind(const Json& value, Json::value_t kind, std::string_view what, ReadContext& context) {
    bool ok = value.type() == kind;
    // Plain equality would refuse 3 for a float and, as the parser stores 5 as number_unsigned, 5
    // for an integer.
    if (kind == Json::value_t::number_float) ok = value.is_number();
    if (kind == Json::value_t::number_integer) ok = value.is_number_integer();
    if (!ok) context.Error("expected " + std::string(what) + ", got " + JsonKindName(value));
    return ok;
}

} // namespace tavrel

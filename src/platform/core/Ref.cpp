/*
 * Ties handles to objects through a shared token that can outlive the object and records whether
 * it is still there.
 */
#include "platform/core/Ref.h"

#include <cxxabi.h>

#include <cstdlib>

namespace tavrel {

std::string DemangledTypeName(const std::type_info& type) {
    int status = 0;
    char* raw = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && raw ? raw : type.name();
    // The demangler allocates with malloc; freeing null does nothing.
    std::free(raw);
    constexpr std::string_view prefix = "tavrel::";
    if (name.rfind(prefix, 0) == 0) name.erase(0, prefix.size());
    return name;
}

Object::~Object() {
    // The derived part is already gone, so Describe() cannot be used here and the text has to come
    // from Retire.
    if (token_) token_->target = nullptr;
}

void Object::Retire() {
    // A repeated call keeps the first description.
    if (!token_ || !token_->target) return;
    token_->description = Describe();
    token_->target = nullptr;
}

const std::shared_ptr<LifeToken>& Object::Token() {
    // Made on first request, so objects without handles carry none.
    if (!token_) token_ = std::make_shared<LifeToken>(LifeToken{this, {}});
    return token_;
}

void ThrowMissingReference(const std::type_info& expected, const LifeToken* token) {
    const std::string type = DemangledTypeName(expected);
    if (!token) throw MissingReferenceError("The reference of type " + type + " has not been assigned");
    throw MissingReferenceError("The " + type + " (" + token->description +
                                ") has been destroyed but is still being accessed");
}

} // namespace tavrel

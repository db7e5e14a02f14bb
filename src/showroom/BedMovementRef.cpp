/*
 * Finds a movement record by owner and index at each call instead of keeping a pointer, so the
 * controller's list may reallocate without leaving the handle dangling. A handle read from scene
 * data has only a name and yields no record until Bind gives it an owner and index.
 */
#include "showroom/BedMovementRef.h"

#include "showroom/NewBedsController.h"

namespace tavrel {

BedMovement* BedMovementRef::get() const {
    NewBedsController* owner = owner_.get();
    if (!owner || index_ >= owner->_bedMovements.size()) return nullptr;
    return &owner->_bedMovements[index_];
}

const std::string& BedMovementRef::Name() const {
    // The record's current name wins; name_ answers before Bind and after the owner is gone.
    if (const BedMovement* movement = get()) return movement->_name;
    return name_;
}

void BedMovementRef::Bind(NewBedsController& owner, std::size_t index) {
    owner_ = Ref<NewBedsController>(owner);
    index_ = index;
    // The index must be below the list's size. The name is copied so that Name outlives the owner.
    name_ = owner._bedMovements[index]._name;
}

void ValueTraits<BedMovementRef>::Read(void* target, const Json& value, ReadContext& context) const {
    auto& ref = *static_cast<BedMovementRef*>(target);
    if (value.is_null()) {
        ref = BedMovementRef();
        return;
    }
    if (!ExpectKind(value, Json::value_t::object, "{\"_name\": ...} or null", context)) return;
    std::string name;
    for (auto& [key, item] : value.items()) {
        ReadContext::Scope scope(context, key);
        if (key != "_name") {
            context.Error(
                "only _name is read here; the movement itself lives in the bed's NewBedsController");
            continue;
        }
        ValueOf<std::string>().Read(&name, item, context);
    }
    // Assigning a fresh ref also drops an earlier binding, so Bind has to run again.
    ref = BedMovementRef(std::move(name));
}

Json ValueTraits<BedMovementRef>::Write(const void* source) const {
    auto& ref = *static_cast<const BedMovementRef*>(source);
    if (const BedMovement* movement = ref.get()) return ValueOf<BedMovement>().Write(movement);
    if (ref.Name().empty()) return nullptr;
    return Json{{"_name", ref.Name()}};
}

Json ValueTraits<BedMovementRef>::Schema() const {
    return {
        {"oneOf", Json::array({Json{{"type", "null"}}, Json{{"type", "object"},
                                                            {"properties", {{"_name", {{"type", "string"}}}}},
                                                            {"additionalProperties", false}}})}};
}

} // namespace tavrel

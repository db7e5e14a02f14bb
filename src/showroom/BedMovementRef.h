#pragma once
// A reference to one movement record of a bed's controller. A slider value has one home, the
// controller's list; sequences and animations reach it through this handle, which reads as empty once
// the controller is gone. In scene data only the movement's name is given, as {"_name": "Height"};
// the controller resolves it.
#include "platform/core/Ref.h"
#include "platform/reflect/Values.h"
#include "showroom/BedMovement.h"

#include <cstddef>
#include <string>

namespace tavrel {

class NewBedsController;

class BedMovementRef {
public:
    BedMovementRef() = default;
    explicit BedMovementRef(std::string name) : name_(std::move(name)) {}

    // The controller's record, or nullptr when unresolved or the controller is gone.
    BedMovement* get() const;
    explicit operator bool() const { return get() != nullptr; }
    BedMovement* operator->() const { return get(); }

    // The name from the scene data, or the resolved record's name.
    const std::string& Name() const;
    void Bind(NewBedsController& owner, std::size_t index);
    void reset() { owner_.reset(); }

private:
    std::string name_;
    Ref<NewBedsController> owner_;
    std::size_t index_ = 0;
};

template <> struct ValueTraits<BedMovementRef> final : ValueType {
    std::string Name() const override { return "BedMovement (by name)"; }
    void Read(void* target, const Json& value, ReadContext& context) const override;
    Json Write(const void* source) const override;
    Json Schema() const override;
};

} // namespace tavrel

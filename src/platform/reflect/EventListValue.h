#pragma once
// Event lists in scene data: [{ "target": "@Path#Type", "method": "Name", "args": [...] }].
// The method and the argument types are checked when the scene loads.
#include "platform/core/EventList.h"
#include "platform/reflect/Values.h"

namespace tavrel {

template <> struct ValueTraits<EventList> final : ValueType {
    std::string Name() const override { return "EventList"; }
    void Read(void* target, const Json& value, ReadContext& context) const override;
    Json Write(const void* source) const override;
    Json Schema() const override;
};

} // namespace tavrel

#pragma once
// Scene-data support for std::vector<bool> (step conditions). The generic list cannot hand out the
// address of one element of a vector<bool>, so this one reads and writes the list as a whole;
// field paths reach the list, not a single flag.
#include "platform/reflect/Values.h"

#include <vector>

namespace tavrel {

template <> struct ValueTraits<std::vector<bool>> final : ValueType {
    std::string Name() const override { return "List<bool>"; }
    void Read(void* target, const Json& value, ReadContext& context) const override {
        if (!ExpectKind(value, Json::value_t::array, "an array", context)) return;
        std::vector<bool> list;
        list.reserve(value.size());
        const int before = context.errorCount;
        for (std::size_t i = 0; i < value.size(); ++i) {
            ReadContext::Scope scope(context, i);
            bool flag = false;
            ValueOf<bool>().Read(&flag, value[i], context);
            list.push_back(flag);
        }
        if (context.errorCount == before) *static_cast<std::vector<bool>*>(target) = std::move(list);
    }
    Json Write(const void* source) const override {
        Json out = Json::array();
        for (const bool flag : *static_cast<const std::vector<bool>*>(source))
            out.push_back(flag);
        return out;
    }
    Json Schema() const override { return {{"type", "array"}, {"items", {{"type", "boolean"}}}}; }
    std::size_t Count(const void* list) const override {
        return static_cast<const std::vector<bool>*>(list)->size();
    }
};

} // namespace tavrel

#include "platform/reflect/FieldPath.h"

#include "platform/core/Component.h"

#include <charconv>
#include <stdexcept>
#include <vector>

namespace tavrel {

namespace {

struct Segment {
    std::string name;
    std::vector<std::size_t> indexes;
};

std::vector<Segment> Split(std::string_view path) {
    std::vector<Segment> segments;
    std::size_t i = 0;
    while (i < path.size()) {
        Segment segment;
        while (i < path.size() && path[i] != '.' && path[i] != '[')
            segment.name += path[i++];
        while (i < path.size() && path[i] == '[') {
            const auto close = path.find(']', i);
            std::size_t index = 0;
            const auto digits = path.substr(i + 1, close == std::string_view::npos ? 0 : close - i - 1);
            auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
            if (close == std::string_view::npos || digits.empty() || error != std::errc() ||
                end != digits.data() + digits.size())
                throw std::invalid_argument("bad index in field path '" + std::string(path) + "'");
            segment.indexes.push_back(index);
            i = close + 1;
        }
        if (segment.name.empty())
            throw std::invalid_argument("empty name in field path '" + std::string(path) + "'");
        segments.push_back(std::move(segment));
        if (i < path.size()) {
            if (path[i] != '.') throw std::invalid_argument("bad field path '" + std::string(path) + "'");
            ++i;
        }
    }
    if (segments.empty()) throw std::invalid_argument("empty field path");
    return segments;
}

struct Location {
    const ValueType* type = nullptr;
    void* address = nullptr;
    const PropertyInfo* property = nullptr; // set when the path names a property
    // Indexes into a value that is written as an array but is not a list (a colour's alpha,
    // color[3]); such a part can be read, not written on its own.
    std::vector<std::size_t> valueIndexes;
};

const TypeInfo& TypeOf(Component& component) {
    const TypeInfo* type = Registry::Instance().FindByType(typeid(component));
    if (!type) throw std::invalid_argument(component.TypeName() + " is not a registered type");
    return *type;
}

Location Locate(Component& component, std::string_view path) {
    const auto segments = Split(path);
    const TypeInfo* record = &TypeOf(component);
    void* instance = &component;
    Location location;
    for (std::size_t s = 0; s < segments.size(); ++s) {
        const Segment& segment = segments[s];
        if (!record) throw std::invalid_argument("'" + segment.name + "' follows a value that has no fields");
        const FieldInfo* field = record->FindField(segment.name);
        if (!field) {
            if (s == 0 && segment.indexes.empty() && segments.size() == 1)
                if (const PropertyInfo* property = record->FindProperty(segment.name)) {
                    location.property = property;
                    location.type = property->type;
                    return location;
                }
            throw std::invalid_argument(record->name + " has no field '" + segment.name + "'");
        }
        location.type = field->type;
        location.address = field->Address(instance);
        for (std::size_t k = 0; k < segment.indexes.size(); ++k) {
            const std::size_t index = segment.indexes[k];
            const std::size_t count = location.type->Count(location.address);
            if (!location.type->Element()) {
                if (s + 1 != segments.size())
                    throw std::invalid_argument("'" + segment.name + "' is not a list");
                location.valueIndexes.assign(segment.indexes.begin() + static_cast<std::ptrdiff_t>(k),
                                             segment.indexes.end());
                return location;
            }
            if (index >= count)
                throw std::invalid_argument("index " + std::to_string(index) + " is past the end of '" +
                                            segment.name + "' (" + std::to_string(count) + " items)");
            location.address = location.type->At(location.address, index);
            location.type = location.type->Element();
        }
        record = location.type->Record();
        instance = location.address;
    }
    return location;
}

} // namespace

Json ReadFieldPath(Component& component, std::string_view path) {
    const Location location = Locate(component, path);
    if (location.property) return location.property->get(component);
    Json value = location.type->Write(location.address);
    for (std::size_t index : location.valueIndexes) {
        if (!value.is_array() || index >= value.size())
            throw std::invalid_argument("index " + std::to_string(index) + " does not fit the value " +
                                        value.dump() + " in '" + std::string(path) + "'");
        value = Json(value[index]);
    }
    return value;
}

void WriteFieldPath(Component& component, std::string_view path, const Json& value, ReadContext& context) {
    const Location location = Locate(component, path);
    if (!location.valueIndexes.empty())
        throw std::invalid_argument("'" + std::string(path) + "' is part of a value; set the whole value");
    if (location.property) {
        if (!location.property->set)
            throw std::invalid_argument("property '" + std::string(path) + "' is read-only");
        location.property->set(component, value, context);
        return;
    }
    location.type->Read(location.address, value, context);
}

} // namespace tavrel

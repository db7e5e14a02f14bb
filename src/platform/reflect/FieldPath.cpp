/*
 * Reads and writes values inside a component or record by a text path such as items[2].color.
 * Split cuts the path into names and bracket keys, and Locate walks them through the registered
 * type information to a type and an address, which the entry points then read, write or erase.
 * Malformed or unresolvable paths throw std::invalid_argument, while values of the wrong kind are
 * reported through the ReadContext. ReadFieldOverrides catches those exceptions and turns them
 * into context errors, so one bad key does not stop the others. A Location holds raw addresses, so
 * it must be used before the lists it passed through change.
 */
#include "platform/reflect/FieldPath.h"

#include "platform/core/Component.h"
#include "platform/reflect/Values.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <vector>

namespace tavrel {

namespace {

// One bracket: a position, or the name of an entry in a list of named records.
struct Key {
    std::size_t index = 0;
    std::string name; // empty for a position
};

// A field name with its brackets in order: grid[2][Door] has the name grid and two keys, position
// 2 and name Door.
struct Segment {
    std::string name;
    std::vector<Key> keys;
};

Key ParseKey(std::string_view text, std::string_view path) {
    if (text.empty()) throw std::invalid_argument("empty [] in field path '" + std::string(path) + "'");
    Key key;
    // Only digits make a position, so -1 or 2b is taken as an entry name, and an entry whose name
    // is all digits can be reached only by its index.
    if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        key.name = std::string(text);
        return key;
    }
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), key.index);
    // The text is all digits here, so this catches numbers too large for size_t.
    if (error != std::errc() || end != text.data() + text.size())
        throw std::invalid_argument("bad index in field path '" + std::string(path) + "'");
    return key;
}

// For items[2].color[3] this gives items with key 2, then color with key 3.
std::vector<Segment> Split(std::string_view path) {
    std::vector<Segment> segments;
    std::size_t i = 0;
    while (i < path.size()) {
        Segment segment;
        while (i < path.size() && path[i] != '.' && path[i] != '[')
            segment.name += path[i++];
        while (i < path.size() && path[i] == '[') {
            // The key runs to the next closing bracket whatever lies between, so an entry name may
            // contain dots but not a closing bracket.
            const auto close = path.find(']', i);
            if (close == std::string_view::npos)
                throw std::invalid_argument("unclosed [ in field path '" + std::string(path) + "'");
            segment.keys.push_back(ParseKey(path.substr(i + 1, close - i - 1), path));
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

// Where a path ended. Either property is set and address stays null, or type and address describe
// the value reached.
struct Location {
    const ValueType* type = nullptr;
    void* address = nullptr;
    const PropertyInfo* property = nullptr; // set when the path names a property
    // Indexes into a value that is written as an array but is not a list (a colour's alpha,
    // color[3]); such a part can be read, not written on its own.
    std::vector<std::size_t> valueIndexes;
    // The list and position of the last entry the path went through, for removal.
    const ValueType* list = nullptr;
    void* listAddress = nullptr;
    std::size_t entry = 0;
    // True only if the very last key of the path is a name. ReadFieldOverrides relies on this to
    // tell a removal from a null meant for a field or position.
    bool endsAtNamedEntry = false;
};

const TypeInfo& TypeOf(Component& component) {
    const TypeInfo* type = Registry::Instance().FindByType(typeid(component));
    if (!type) throw std::invalid_argument(component.TypeName() + " is not a registered type");
    return *type;
}

// The first candidate that exists wins, so a record with both _name and name is looked up by
// _name. Null means the entries are not records or have no such field.
const FieldInfo* NameField(const ValueType& element) {
    const TypeInfo* record = element.Record();
    if (!record) return nullptr;
    for (const char* candidate : {"_name", "Name", "name"})
        if (const FieldInfo* field = record->FindField(candidate)) return field;
    return nullptr;
}

// The list must have an element type, which Locate checks first. When names repeat, the first
// entry wins.
std::size_t FindNamedEntry(const ValueType& list, void* address, const std::string& name,
                           const std::string& listName) {
    const FieldInfo* nameField = NameField(*list.Element());
    if (!nameField)
        throw std::invalid_argument("the entries of '" + listName +
                                    "' have no name field (_name, Name or name); use an index");
    std::string known;
    const std::size_t count = list.Count(address);
    for (std::size_t i = 0; i < count; ++i) {
        // Going through the field's JSON form lets any name type be compared; a name that is not
        // written as a string never matches.
        const Json entryName = nameField->type->Write(nameField->Address(list.At(address, i)));
        if (entryName == name) return i;
        known += (known.empty() ? "" : ", ") +
                 (entryName.is_string() ? entryName.get<std::string>() : entryName.dump());
    }
    throw std::invalid_argument("'" + listName + "' has no entry named '" + name + "'" +
                                (known.empty() ? std::string(" (it is empty)") : " (" + known + ")"));
}

// Walks the path with record and instance as the current position; each field or list entry moves
// both one level deeper. Nothing is changed on the way.
Location Locate(const TypeInfo& type, void* instance, std::string_view path) {
    const auto segments = Split(path);
    const TypeInfo* record = &type;
    Location location;
    for (std::size_t s = 0; s < segments.size(); ++s) {
        const Segment& segment = segments[s];
        if (!record) throw std::invalid_argument("'" + segment.name + "' follows a value that has no fields");
        const FieldInfo* field = record->FindField(segment.name);
        if (!field) {
            // A property has no address to step into, so it is accepted only as the whole path,
            // without brackets or further names.
            if (s == 0 && segment.keys.empty() && segments.size() == 1)
                if (const PropertyInfo* property = record->FindProperty(segment.name)) {
                    location.property = property;
                    location.type = property->type;
                    return location;
                }
            throw std::invalid_argument(record->name + " has no field '" + segment.name + "'");
        }
        location.type = field->type;
        location.address = field->Address(instance);
        for (std::size_t k = 0; k < segment.keys.size(); ++k) {
            const Key& key = segment.keys[k];
            // Brackets on something that is not a list are allowed only at the end of the path and
            // only as positions. They are kept for ReadFieldPath to apply to the written value.
            if (!location.type->Element()) {
                const bool allPositions =
                    std::all_of(segment.keys.begin() + static_cast<std::ptrdiff_t>(k), segment.keys.end(),
                                [](const Key& c) { return c.name.empty(); });
                if (s + 1 != segments.size() || !allPositions)
                    throw std::invalid_argument("'" + segment.name + "' is not a list");
                for (std::size_t rest = k; rest < segment.keys.size(); ++rest)
                    location.valueIndexes.push_back(segment.keys[rest].index);
                return location;
            }
            std::size_t index = key.index;
            if (!key.name.empty()) {
                index = FindNamedEntry(*location.type, location.address, key.name, segment.name);
            } else if (const std::size_t count = location.type->Count(location.address); index >= count) {
                throw std::invalid_argument("index " + std::to_string(index) + " is past the end of '" +
                                            segment.name + "' (" + std::to_string(count) + " items)");
            }
            // Overwritten at each key, so the innermost list remains: for rooms[Hall].doors[East]
            // it is doors and the position of East.
            location.list = location.type;
            location.listAddress = location.address;
            location.entry = index;
            location.endsAtNamedEntry =
                !key.name.empty() && s + 1 == segments.size() && k + 1 == segment.keys.size();
            location.address = location.type->At(location.address, index);
            location.type = location.type->Element();
        }
        // Null for a value without fields; a further name in the path then throws at the top of
        // the loop.
        record = location.type->Record();
        instance = location.address;
    }
    return location;
}

// A component's own switch, for components that do not register a field of that name.
bool IsEnabledSwitch(const TypeInfo& type, std::string_view path) {
    // A registered field or property called enabled takes precedence over the switch.
    return path == "enabled" && !type.FindField(path) && !type.FindProperty(path);
}

void WriteAt(const Location& location, Object* object, std::string_view path, const Json& value,
             ReadContext& context) {
    if (!location.valueIndexes.empty())
        throw std::invalid_argument("'" + std::string(path) + "' is part of a value; set the whole value");
    if (location.property) {
        // Setting a property needs the owning object, which the override path does not pass.
        if (!location.property->set || !object)
            throw std::invalid_argument("property '" + std::string(path) + "' is read-only");
        location.property->set(*object, value, context);
        return;
    }
    location.type->Read(location.address, value, context);
}

} // namespace

bool IsFieldPath(std::string_view key) {
    return key.find_first_of(".[") != std::string_view::npos;
}

// Part of a value is read by writing the whole value to JSON and indexing into that. If a colour
// is written as [1, 0, 0, 0.5], color[3] gives 0.5.
Json ReadFieldPath(Component& component, std::string_view path) {
    const TypeInfo& type = TypeOf(component);
    if (IsEnabledSwitch(type, path)) return component.enabled();
    const Location location = Locate(type, &component, path);
    if (location.property) return location.property->get(component);
    Json value = location.type->Write(location.address);
    for (std::size_t index : location.valueIndexes) {
        if (!value.is_array() || index >= value.size())
            throw std::invalid_argument("index " + std::to_string(index) + " does not fit the value " +
                                        value.dump() + " in '" + std::string(path) + "'");
        // The element lives inside value, so it is copied out before value is replaced.
        value = Json(value[index]);
    }
    return value;
}

// A path that does not resolve throws, while a value of the wrong kind is reported in context.
void WriteFieldPath(Component& component, std::string_view path, const Json& value, ReadContext& context) {
    const TypeInfo& type = TypeOf(component);
    if (IsEnabledSwitch(type, path)) {
        if (ExpectKind(value, Json::value_t::boolean, "true or false", context))
            component.set_enabled(value.get<bool>());
        return;
    }
    WriteAt(Locate(type, &component, path), &component, path, value, context);
}

void ReadFieldOverrides(const TypeInfo& type, void* instance, const Json& fields, ReadContext& context,
                        std::initializer_list<std::string_view> alsoAllowed) {
    if (!ExpectKind(fields, Json::value_t::object, "an object of fields", context)) return;
    // Removals come last, so every position in the override means the prefab's own list.
    for (const bool removals : {false, true})
        for (auto& [key, value] : fields.items()) {
            ReadContext::Scope scope(context, key);
            // Keys the caller handles itself are skipped without an error, in both passes.
            if (std::find(alsoAllowed.begin(), alsoAllowed.end(), key) != alsoAllowed.end()) continue;
            if (!IsFieldPath(key)) {
                // Plain names are set in the first pass only; a second read would repeat their
                // errors.
                if (!removals) ReadField(type, instance, key, value, context);
                continue;
            }
            try {
                const Location location = Locate(type, instance, key);
                // Null removes an entry only when the path ends in its name: items[Key] set to
                // null erases it, but items[0] set to null is an ordinary write.
                const bool removal = value.is_null() && location.endsAtNamedEntry;
                // Paths are located anew in each pass, so names follow shifting positions: after A
                // is erased from A, B, C, the name C is found at position 1.
                if (removal != removals) continue;
                if (removal)
                    location.list->Erase(location.listAddress, location.entry);
                else if (location.property)
                    context.Error("'" + key + "' is a property; overrides set fields");
                else
                    WriteAt(location, nullptr, key, value, context);
            } catch (const std::invalid_argument& error) {
                // The second pass stays silent because a bad path was already reported in the
                // first, and a path into an entry just removed, such as items[Key].count, rightly
                // no longer resolves.
                if (!removals) context.Error(error.what());
            }
        }
}

} // namespace tavrel

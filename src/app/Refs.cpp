/*
 * Lists where a name is used in scene and scenario files. Each file is parsed to plain JSON and
 * walked by its own Finder, without loading the scene, so files that are valid JSON but wrong as
 * scenes can still be searched. Scenarios are searched step by step, and everything else is walked
 * recursively while a Place records the object, component and field around the current value. Each
 * hit prints the file, a JSON pointer and a description, and the number of hits decides the exit
 * status.
 */
#include "app/Refs.h"

#include "app/RunCommand.h"
#include "app/StepKinds.h"
#include "platform/scene/SceneLoader.h"

#include <algorithm>
#include <sstream>

namespace tavrel {

namespace fs = std::filesystem;

namespace {

// A JSON pointer token: "~" and "/" escaped.
std::string PointerToken(const std::string& key) {
    std::string out;
    // Works character by character, so the "~" of a new "~1" is not escaped again: "a/b~c" becomes
    // "a~1b~0c".
    for (char c : key)
        out += c == '~' ? "~0" : c == '/' ? "~1" : std::string(1, c);
    return out;
}

// Whether `value` is a reference ("@Path/To/Object#Type", "@./Child") naming `name`: as its type,
// its whole path or one object along it.
bool ReferenceNames(const Json& value, const std::string& name) {
    if (!value.is_string()) return false;
    const std::string& text = value.get_ref<const std::string&>();
    if (text.rfind('@', 0) != 0) return false;
    const std::string body = text.substr(1);
    const auto hash = body.find('#');
    // "@Room/Table#Rigidbody" is named by "Rigidbody", "Room/Table", "Room" and "Table", but not
    // by "Tab", as whole parts are compared. Without a "#", hash is npos and the path is the rest
    // of the text.
    const std::string path = body.substr(0, hash);
    if (hash != std::string::npos && body.substr(hash + 1) == name) return true;
    if (path == name) return true;
    std::istringstream segments(path);
    for (std::string segment; std::getline(segments, segment, '/');)
        if (segment == name) return true;
    return false;
}

// Where a value sits in scene data: the object holding it, the component type and the field.
struct Place {
    std::string object;
    std::string type;
    std::string field;

    std::string Holder() const {
        // Object "Ball", type "Rigidbody" and field "mass" give "Ball Rigidbody.mass"; without the
        // type it is "Ball mass".
        std::string out = object;
        if (!type.empty())
            out += (out.empty() ? "" : " ") + type + (field.empty() ? "" : "." + field);
        else if (!field.empty())
            out += (out.empty() ? "" : " ") + field;
        return out.empty() ? "the file" : out;
    }
};

// The string at `key` of an object, or "" (scene data may be wrong in any way).
std::string StringAt(const Json& value, const char* key) {
    if (!value.is_object() || !value.contains(key) || !value[key].is_string()) return {};
    return value[key].get<std::string>();
}

// A name alone is not enough, because other data has names too: a scene's root with just "format",
// "name" and "objects" is not taken for an object.
bool IsObject(const Json& value) {
    return value.is_object() && value.contains("name") && value["name"].is_string() &&
           (value.contains("components") || value.contains("children") || value.contains("prefab") ||
            value.contains("transform"));
}

// The method must be a string here because EventCall reads it as one without checking again.
bool IsEventCall(const Json& value) {
    return value.is_object() && value.contains("target") && value.contains("method") &&
           value["method"].is_string();
}

class Finder {
public:
    Finder(const std::string& name, const std::string& file, std::ostream& out)
        : name_(name), file_(file), out_(out) {}

    // The place is passed by value, so what a branch learns about its object or component does not
    // leak into its siblings.
    void Scene(const Json& value, const std::string& pointer, Place place) {
        // Comes before the general walk, which would report the call's target and each matching
        // argument as separate references; EventCall prints one line for the whole call.
        if (IsEventCall(value)) return EventCall(value, pointer, place);
        if (value.is_string()) {
            if (ReferenceNames(value, name_))
                Print(pointer, place.Holder() + " refers to " + value.get<std::string>());
            return;
        }
        if (value.is_array()) {
            for (std::size_t i = 0; i < value.size(); ++i)
                Scene(value[i], pointer + "/" + std::to_string(i), place);
            return;
        }
        if (!value.is_object()) return;
        // Replaces the whole place, so a child object does not keep the component or field of its
        // parent.
        if (IsObject(value)) place = {value["name"].get<std::string>(), "", ""};
        for (auto& [key, child] : value.items()) {
            const std::string at = pointer + "/" + PointerToken(key);
            if (key == "components" && child.is_array()) {
                for (std::size_t i = 0; i < child.size(); ++i) {
                    Place component = place;
                    component.type = StringAt(child[i], "type");
                    Scene(child[i], at + "/" + std::to_string(i), component);
                }
            } else if (key == "fields" && child.is_object()) {
                Fields(child, at, place);
            } else if (key == "overrides" && child.is_object()) {
                Overrides(child, at, place);
            } else {
                // Also takes "components", "fields" and "overrides" of an unexpected shape, so
                // references inside them are still found.
                Scene(child, at, place);
            }
        }
    }

    void Scenario(const Json& steps) {
        for (std::size_t i = 0; i < steps.size(); ++i) {
            const Json& step = steps[i];
            const StepKind* kind = FindStepKind(step);
            // A step of no known kind has no key to look the name up under, so it is skipped.
            if (!kind) continue;
            bool named = ReferenceNames(step[kind->name], name_) ||
                         (step.contains("camera") && ReferenceNames(step["camera"], name_)) ||
                         (kind->name == "call" && StringAt(step, "method") == name_);
            if (!named) continue;
            const Json at = step.value("at", Json());
            // Edits a copy and removes the time, which is printed in front. With "at": 2, a call
            // of "Stop" on "@Ball" prints as: step at 2 s: {"call":"@Ball","method":"Stop"}.
            Json shown = step;
            shown.erase("at");
            shown.erase("note");
            Print("/steps/" + std::to_string(i), "step at " + at.dump() + " s: " + shown.dump());
        }
    }

    int found() const { return found_; }

private:
    void Fields(const Json& fields, const std::string& pointer, const Place& place) {
        for (auto& [key, child] : fields.items()) {
            Place field = place;
            // Values nested deeper keep this outermost field name in the description, while the
            // pointer leads to the exact spot.
            field.field = key;
            Scene(child, pointer + "/" + PointerToken(key), field);
        }
    }

    // "overrides": { "Child/Path": { "active": false, "TypeName": { fields } } }, "" for the root.
    void Overrides(const Json& overrides, const std::string& pointer, const Place& place) {
        for (auto& [path, types] : overrides.items()) {
            Place target = place;
            // Keeps the last part of the path: "Arm/Hand" gives "Hand". With no slash, npos + 1
            // wraps to 0 and the whole path is kept. An empty path leaves the enclosing object in
            // place.
            if (!path.empty()) target.object = path.substr(path.rfind('/') + 1);
            const std::string at = pointer + "/" + PointerToken(path);
            if (!types.is_object()) continue;
            for (auto& [type, fields] : types.items()) {
                Place component = target;
                component.type = type;
                // An entry such as "active": false is not a component with fields, so it goes
                // through the general walk.
                if (fields.is_object())
                    Fields(fields, at + "/" + PointerToken(type), component);
                else
                    Scene(fields, at + "/" + PointerToken(type), component);
            }
        }
    }

    void EventCall(const Json& call, const std::string& pointer, const Place& place) {
        const std::string method = call["method"].get<std::string>();
        const Json args = call.value("args", Json::array());
        // The calling object or component matches as well as the target, so asking for a name also
        // lists the calls it makes.
        bool named = method == name_ || place.object == name_ || place.type == name_ ||
                     ReferenceNames(call["target"], name_);
        for (auto& arg : args)
            named = named || ReferenceNames(arg, name_);
        if (!named) return;
        // A single argument that is not in an array is wrapped first, so cutting off the outer
        // brackets works for both: [1,"a"] prints as 1,"a" and 5 prints as 5.
        std::string shown = args.is_array() ? args.dump() : "[" + args.dump() + "]";
        shown = shown.substr(1, shown.size() - 2);
        const std::string target =
            call["target"].is_string() ? call["target"].get<std::string>() : call["target"].dump();
        const auto hash = target.find('#');
        // For the target "@Ball#Rigidbody" and the method "Stop" this gives "Rigidbody.Stop"; a
        // target without a type shows the method alone.
        const std::string type = hash == std::string::npos ? "" : target.substr(hash + 1) + ".";
        Print(pointer, place.Holder() + " calls " + type + method + "(" + shown + ") on " + target);
    }

    // Hits are printed only through here, so found_ always equals the number of lines written.
    void Print(const std::string& pointer, const std::string& what) {
        out_ << file_ << ": " << pointer << ": " << what << "\n";
        ++found_;
    }

    std::string name_;
    std::string file_;
    std::ostream& out_;
    int found_ = 0;
};

// The folders are relative to the working directory, and a missing one is skipped. Directory
// iteration has no fixed order, so sorting keeps the output the same from run to run.
std::vector<fs::path> DefaultFiles() {
    std::vector<fs::path> files;
    for (const char* folder : {"scenes", "tests/scenarios"}) {
        std::error_code error;
        if (!fs::is_directory(folder, error)) continue;
        for (auto& entry : fs::recursive_directory_iterator(folder, error))
            if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

// Returns 0 when something was found, 1 when nothing was and 2 when there was no file to search or
// one could not be read or parsed.
int RefsCommand(const std::string& name, std::vector<fs::path> files, std::ostream& out, std::ostream& err) {
    if (files.empty()) files = DefaultFiles();
    if (files.empty()) {
        err << "tavrel-vr: no files given, and no scenes/ or tests/scenarios/ here\n";
        return 2;
    }
    int found = 0;
    bool unreadable = false;
    for (auto& file : files) {
        std::string text;
        std::vector<LoadError> errors;
        Json json;
        // Parsing is tried only if reading succeeded. After an error the loop goes on, so the
        // other files are still searched.
        if (!ReadInputDocument(file, kDefaultMaxInputBytes, text, errors) ||
            !ParseJsonDocument(text, file.string(), json, errors)) {
            PrintLoadErrors(errors, err);
            unreadable = true;
            continue;
        }
        Finder finder(name, file.string(), out);
        // StringAt accepts a root of any kind, so a file holding just an array or a number simply
        // goes to the scene walk.
        if (StringAt(json, "format") == "tavrel-scenario/1" && json.contains("steps") &&
            json["steps"].is_array())
            finder.Scenario(json["steps"]);
        else
            finder.Scene(json, "", Place{});
        found += finder.found();
    }
    // Tested before the count: hits in the readable files do not hide that the search was
    // incomplete.
    if (unreadable) return 2;
    return found > 0 ? 0 : 1;
}

} // namespace tavrel

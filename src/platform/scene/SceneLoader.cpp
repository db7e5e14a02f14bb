/*
 * Builds a scene from JSON text, expanding prefab files on the way, and gathers errors instead of
 * stopping at the first. BuildObject and its helpers recursively create objects and components and
 * queue field values in pending_; ReadAllFields then reads the queue, when the whole object tree
 * exists, and runs the types' checks. The queue points into the parsed documents, so the loader
 * keeps those until it is done. FieldContext and ValidateContext link the field readers back to
 * the loader, to look up references and to file errors under a file and JSON pointer. The scene is
 * handed out only if no error was recorded.
 */
#include "platform/scene/SceneLoader.h"

#include "platform/core/Transform.h"
#include "platform/reflect/FieldPath.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/ObjectPath.h"

#include <algorithm>
#include <fstream>
#include <list>
#include <sstream>
#include <unordered_map>
#include <unordered_set>

namespace tavrel {

namespace fs = std::filesystem;

// Gives "a.json: /objects/0/name: expected a string", or "a.json: expected a string" when the
// pointer is empty because the error concerns the whole file.
std::string LoadError::ToString() const {
    std::string out = file;
    if (!pointer.empty()) out += ": " + pointer;
    return out + ": " + message;
}

bool ParseJsonDocument(std::string_view text, const std::string& file, Json& out,
                       std::vector<LoadError>& errors) {
    JsonInputError error;
    if (ParseJsonInput(text, out, error)) return true;
    errors.push_back({file, error.pointer, error.message});
    return false;
}

// The error gets an empty pointer, as there is no JSON yet to point into.
bool ReadInputDocument(const fs::path& file, std::uint64_t maxBytes, std::string& text,
                       std::vector<LoadError>& errors) {
    std::string error;
    if (ReadInputFile(file, maxBytes, text, error)) return true;
    errors.push_back({file.string(), "", error});
    return false;
}

namespace {

// Scene roots have depth 0 and the test is "greater than", so depth 64 is still built and depth 65
// is refused. It bounds the recursion between BuildObject and BuildChildren.
constexpr int kMaxDepth = 64;

struct Document {
    std::string file;
    fs::path path;
    Json json;
};

// One set of field values waiting to be read into a component. A component can have several
// entries, one from where it was added and one for each override; their order in the queue is the
// order in which they are applied. The fields pointer refers to JSON inside a Document and does
// not own it.
struct PendingFields {
    Component* component;
    const TypeInfo* type;
    const Json* fields;
    std::string file;
    std::string pointer;
    // Where "./" references start: the root of the enclosing prefab instance, or null for the
    // scene file's own objects, which makes them start at the scene roots.
    GameObject* base;
    bool isOverride = false; // applied on top of the prefab's values, field paths allowed
};

class Loader;

// Passed to the field readers while one JSON value is read. It remembers which file the value came
// from and which object its relative references start at, so that the shared Loader can resolve
// and report for it.
class FieldContext final : public ReadContext {
public:
    FieldContext(Loader& loader, std::string file, GameObject* base)
        : loader_(loader), file_(std::move(file)), base_(base) {}
    GameObject* ResolveObject(std::string_view path) override;
    std::string ResolveAsset(std::string_view relative) override;

protected:
    void Report(const std::string& message) override;

private:
    Loader& loader_;
    std::string file_;
    GameObject* base_;
};

// Does one load. Load moves the scene and the errors out of the loader, so a second load needs a
// new one.
class Loader {
public:
    Loader(const fs::path& sceneFile, const SceneLoadOptions& options)
        : sceneFile_(sceneFile), options_(options) {
        // A bare file name has no parent path, so the current folder stands in for it. For
        // "game/scenes/a.json" the scene folder is "game/scenes" and the default assets folder is
        // "game/scenes/../assets", that is "game/assets".
        const fs::path folder = sceneFile.has_parent_path() ? sceneFile.parent_path() : fs::path(".");
        sceneDir_ = folder;
        assetsDir_ = options.assetsDir.empty() ? folder / ".." / "assets" : options.assetsDir;
    }

    SceneLoadResult Load(std::string_view text) {
        SceneLoadResult result;
        Document& root = documents_.emplace_back();
        root.file = sceneFile_.string();
        root.path = sceneFile_;
        if (!ParseJsonDocument(text, root.file, root.json, errors_)) {
            result.errors = std::move(errors_);
            return result;
        }
        // LoadRoot may return before scene_ is created. Nothing has been queued in that case, so
        // the call after it has no entry to work on and does not touch the null scene.
        LoadRoot(root);
        ReadAllFields(); // also after structural errors, so one pass reports everything
        result.errors = std::move(errors_);
        // With any error the scene pointer in the result stays null and the partly built scene
        // goes away with the loader.
        if (result.errors.empty()) result.scene = std::move(scene_);
        return result;
    }

    void Error(const std::string& file, const std::string& pointer, std::string message) {
        errors_.push_back({file, pointer, std::move(message)});
    }

    // The failure is reported through the caller's context rather than through Error directly,
    // because only the context knows which file and pointer the reference was read from. The null
    // return then needs no further message.
    GameObject* Resolve(std::string_view path, GameObject* base, ReadContext& context) {
        std::string error;
        GameObject* found = ResolveObjectPath(*scene_, base, path, error);
        if (!found) context.Error(error);
        return found;
    }

    // Returns the full path, or an empty string after reporting an error. Whether the file exists
    // is not checked here, since weakly_canonical also accepts paths whose last parts are missing.
    std::string ResolveAsset(std::string_view relative, ReadContext& context) {
        const fs::path asked(relative);
        if (asked.is_absolute() || relative.empty()) {
            context.Error("asset path '" + std::string(relative) + "' must be relative to the assets folder");
            return {};
        }
        std::error_code ec;
        const fs::path base = fs::weakly_canonical(assetsDir_, ec);
        const fs::path full = fs::weakly_canonical(assetsDir_ / asked, ec);
        // Compares path parts, not characters. With the base "/g/assets", "/g/assets/a.png" uses
        // up all parts of the base and passes, while "/g/assets2/a.png" differs at the second name
        // and is refused, although its text starts the same.
        auto [baseEnd, fullIt] = std::mismatch(base.begin(), base.end(), full.begin(), full.end());
        if (ec || baseEnd != base.end()) {
            context.Error("asset path '" + std::string(relative) + "' leaves the assets folder");
            return {};
        }
        return full.string();
    }

private:
    void LoadRoot(const Document& document) {
        const Json& json = document.json;
        const std::string& file = document.file;
        if (!json.is_object()) {
            Error(file, "", "a scene file is a JSON object");
            return;
        }
        static const std::vector<std::string> kKeys = {"format", "name", "settings", "objects"};
        CheckKeys(json, kKeys, file, "");
        // A missing format yields a null value, which differs from the expected string and so gets
        // the same message as a wrong one. Loading goes on, so that errors further down are
        // reported in the same run.
        if (json.value("format", Json()) != "tavrel-scene/1")
            Error(file, "/format", "expected \"tavrel-scene/1\"");
        // Without a name in the file, "level1.json" gives a scene called "level1".
        std::string name = sceneFile_.stem().string();
        if (json.contains("name")) {
            if (json["name"].is_string())
                name = json["name"].get<std::string>();
            else
                Error(file, "/name", "expected a string");
        }
        // From here on the scene exists; the settings and every object built below go into it.
        scene_ = std::make_unique<Scene>(name);
        if (json.contains("settings")) ReadSettings(json["settings"], file);
        if (!json.contains("objects")) return;
        const Json& objects = json["objects"];
        if (!objects.is_array()) {
            Error(file, "/objects", "expected an array of objects");
            return;
        }
        // Each root gets a null parent and a null base. The index becomes part of the pointer, so
        // the third root is reported under "/objects/2" and its first child under
        // "/objects/2/children/0".
        for (std::size_t i = 0; i < objects.size(); ++i)
            BuildObject(objects[i], document, "/objects/" + std::to_string(i), nullptr, nullptr, 0);
    }

    void ReadSettings(const Json& settings, const std::string& file) {
        if (!settings.is_object()) {
            Error(file, "/settings", "expected an object");
            return;
        }
        for (auto& [key, value] : settings.items()) {
            if (key == "fixedDeltaTime") {
                // The lower bound is excluded and the upper one included: 0 and 1.5 are errors,
                // 0.02 and 1 are accepted.
                if (!value.is_number() || !(value.get<double>() > 0) || value.get<double>() > 1)
                    Error(file, "/settings/fixedDeltaTime", "expected a number of seconds in (0, 1]");
                else
                    scene_->settings().fixedDeltaTime = value.get<float>();
            } else {
                Error(file, "/settings/" + key, "unknown setting '" + key + "'");
            }
        }
    }

    // Reports each key outside the allowed list but changes nothing, so the known keys are still
    // used. Callers make sure first that the value is an object.
    void CheckKeys(const Json& json, const std::vector<std::string>& allowed, const std::string& file,
                   const std::string& pointer) {
        for (auto& [key, value] : json.items())
            if (std::find(allowed.begin(), allowed.end(), key) == allowed.end())
                Error(file, pointer + "/" + key, "unknown key '" + key + "'");
    }

    // name, active, tag, layer, transform: the parts an object and an override share.
    void ApplyObjectProperties(GameObject& object, const Json& json, const std::string& file,
                               const std::string& pointer) {
        // A key that is absent leaves the property alone. This lets the same code fill a new
        // object and later lay an instance's or an override's changes over values that came from a
        // prefab.
        if (json.contains("name")) {
            if (json["name"].is_string() && !json["name"].get<std::string>().empty())
                object.set_name(json["name"].get<std::string>());
            else
                Error(file, pointer + "/name", "expected a non-empty string");
        }
        if (json.contains("active")) {
            if (json["active"].is_boolean())
                object.SetActive(json["active"].get<bool>());
            else
                Error(file, pointer + "/active", "expected true or false");
        }
        if (json.contains("tag")) {
            if (json["tag"].is_string())
                object.set_tag(json["tag"].get<std::string>());
            else
                Error(file, pointer + "/tag", "expected a string");
        }
        if (json.contains("layer")) {
            const Json& layer = json["layer"];
            // The range is tested as long long, before the narrowing to int. Otherwise a value
            // such as 4294967296 could wrap to 0 and pass as a layer.
            if (layer.is_number_integer() && layer.get<long long>() >= 0 && layer.get<long long>() < 32)
                object.set_layer(layer.get<int>());
            else
                Error(file, pointer + "/layer", "expected an integer from 0 to 31");
        }
        if (json.contains("transform"))
            ReadTransform(object.transform(), json["transform"], file, pointer + "/transform");
    }

    void ReadTransform(Transform& transform, const Json& json, const std::string& file,
                       const std::string& pointer) {
        if (!json.is_object()) {
            Error(file, pointer, "expected an object with position, rotation and scale");
            return;
        }
        // Poses are read at once instead of being queued, as vectors and quaternions refer to no
        // other object. For the same reason the context needs no base.
        FieldContext context(*this, file, nullptr);
        context.pointer = pointer;
        for (auto& [key, value] : json.items()) {
            ReadContext::Scope scope(context, key);
            if (key == "position") {
                // Starting from the current value means that whatever Read does not write keeps
                // its present value, which for an override is the prefab's.
                Vector3 v = transform.localPosition();
                ValueOf<Vector3>().Read(&v, value, context);
                transform.set_localPosition(v);
            } else if (key == "rotation") {
                Quaternion q = transform.localRotation();
                ValueOf<Quaternion>().Read(&q, value, context);
                transform.set_localRotation(q);
            } else if (key == "scale") {
                Vector3 v = transform.localScale();
                ValueOf<Vector3>().Read(&v, value, context);
                transform.set_localScale(v);
            } else {
                context.Error("unknown key '" + key + "' (position, rotation, scale)");
            }
        }
    }

    // Adds the listed components to the object. An entry that cannot be used is reported and
    // skipped while the rest of the list still loads, so one wrong type name does not hide the
    // errors after it. The base is passed on for the "./" references in the fields.
    void AddComponents(GameObject& object, const Json& components, const std::string& file,
                       const std::string& pointer, GameObject* base) {
        if (!components.is_array()) {
            Error(file, pointer, "expected an array of components");
            return;
        }
        static const std::vector<std::string> kKeys = {"type", "enabled", "fields"};
        for (std::size_t i = 0; i < components.size(); ++i) {
            const Json& description = components[i];
            const std::string at = pointer + "/" + std::to_string(i);
            if (!description.is_object()) {
                Error(file, at, "expected a component {type, enabled, fields}");
                continue;
            }
            CheckKeys(description, kKeys, file, at);
            if (!description.contains("type") || !description["type"].is_string()) {
                Error(file, at + "/type", "a component needs a type name");
                continue;
            }
            const auto typeName = description["type"].get<std::string>();
            const TypeInfo* type = Registry::Instance().Find(typeName);
            if (!type || !type->isComponent) {
                Error(file, at + "/type", "unknown component type '" + typeName + "'");
                continue;
            }
            if (typeName == "Transform") {
                Error(file, at + "/type", "every object has its Transform; set it with \"transform\"");
                continue;
            }
            // A type can be registered without a create function; this check has to come before
            // the call below.
            if (!type->create) {
                Error(file, at + "/type", "'" + typeName + "' is abstract and cannot be added");
                continue;
            }
            Component& component = object.AddComponent(type->create());
            if (description.contains("enabled")) {
                if (description["enabled"].is_boolean())
                    component.set_enabled(description["enabled"].get<bool>());
                else
                    Error(file, at + "/enabled", "expected true or false");
            }
            // Types with a construct function do not wait in the queue: their fields are read now,
            // since construct runs right after and works on the filled component. References in
            // these fields can therefore only find objects that are already built. Construct is
            // called even when the description has no fields.
            if (type->construct) {
                FieldContext context(*this, file, base);
                context.pointer = at + "/fields";
                if (description.contains("fields"))
                    ReadFields(*type, &component, description["fields"], context, {"enabled"});
                type->construct(&component, context);
            } else if (description.contains("fields")) {
                // Stores the address of the JSON value, not a copy. It stays valid because the
                // document sits in a std::list and is not changed after parsing.
                pending_.push_back({&component, type, &description["fields"], file, at + "/fields", base});
            }
        }
    }

    // Creates one object and, through BuildChildren, everything below it. The checks run from
    // cheap to costly, and each failure drops the whole subtree. An entry with a "prefab" key goes
    // to BuildInstance without the base, because an instance is the base of its own contents.
    void BuildObject(const Json& json, const Document& document, const std::string& pointer,
                     GameObject* parent, GameObject* base, int depth) {
        const std::string& file = document.file;
        if (depth > kMaxDepth) {
            Error(file, pointer, "objects are nested deeper than " + std::to_string(kMaxDepth));
            return;
        }
        if (!json.is_object()) {
            Error(file, pointer, "expected an object");
            return;
        }
        // Counted before the prefab branch, so an instance's root counts once here and is not
        // counted again in BuildPrefabRoot.
        if (!CountObject(file, pointer)) return;
        if (json.contains("prefab")) {
            BuildInstance(json, document, pointer, parent, depth);
            return;
        }
        static const std::vector<std::string> kKeys = {"name",      "active",     "tag",     "layer",
                                                       "transform", "components", "children"};
        CheckKeys(json, kKeys, file, pointer);
        // An unnamed object is reported but still built, so that its components and children are
        // checked too.
        if (!json.contains("name")) Error(file, pointer + "/name", "an object needs a name");
        // Created with an empty name; the real one is set by the next call together with the other
        // properties.
        GameObject& object = scene_->CreateGameObject("", parent);
        ApplyObjectProperties(object, json, file, pointer);
        if (json.contains("components"))
            AddComponents(object, json["components"], file, pointer + "/components", base);
        if (json.contains("children"))
            BuildChildren(object, json["children"], document, pointer + "/children", base, depth);
    }

    // False once the scene has more objects than the options allow; the error is given once.
    bool CountObject(const std::string& file, const std::string& pointer) {
        // With a limit of 3, the third object passes, the fourth is refused with an error, and the
        // fifth and later ones are refused silently.
        if (++objectCount_ <= options_.maxObjects) return true;
        if (objectCount_ == options_.maxObjects + 1)
            Error(file, pointer,
                  "the scene has more than " + std::to_string(options_.maxObjects) +
                      " objects (prefabs included)");
        return false;
    }

    void BuildChildren(GameObject& object, const Json& children, const Document& document,
                       const std::string& pointer, GameObject* base, int depth) {
        if (!children.is_array()) {
            Error(document.file, pointer, "expected an array of objects");
            return;
        }
        // The child's depth is raised here, so callers pass the depth of the object that owns the
        // list.
        for (std::size_t i = 0; i < children.size(); ++i)
            BuildObject(children[i], document, pointer + "/" + std::to_string(i), &object, base, depth + 1);
    }

    // Returns the parsed prefab for a reference, or null when the instance cannot be built. Paths
    // inside a prefab are also relative to the scene folder, not to the prefab's own, which is why
    // a cache keyed by the written text holds for all documents.
    const Document* LoadPrefab(const Json& reference, const Document& from, const std::string& pointer) {
        if (!reference.is_string() || reference.get<std::string>().empty()) {
            Error(from.file, pointer, "expected the path of a prefab file");
            return nullptr;
        }
        const std::string& written = reference.get_ref<const std::string&>();
        // A fan-out of instances asks for the same few prefabs again and again; each path is
        // resolved (which touches the file system) and read once.
        auto known = prefabs_.find(written);
        if (known == prefabs_.end())
            known = prefabs_.emplace(written, ReadPrefab(written, from, pointer)).first;
        const Document* doc = known->second;
        if (!doc) {
            // An entry is null only for a path outside the folder. That error is given at each
            // place that uses the path, unlike read and parse errors, which are given once per
            // document.
            if (leavingPaths_.count(written))
                Error(from.file, pointer, "prefab path '" + written + "' leaves the scenes folder");
            return nullptr;
        }
        // The stack holds the prefabs whose contents are being built right now. If A contains B
        // and B contains A, the stack is A, B when A is asked for again, and the recursion ends
        // here. Using A twice side by side is fine, as it has been popped in between. Documents
        // are compared by address, so another spelling of the path does not get around the test.
        if (std::find(stack_.begin(), stack_.end(), doc) != stack_.end()) {
            Error(from.file, pointer, "prefab '" + written + "' contains itself");
            return nullptr;
        }
        // A discarded document failed earlier and its error is already recorded, so the instance
        // is dropped without a further message.
        return doc->json.is_discarded() ? nullptr : doc;
    }

    // The prefab at `written`, or null when its path leaves the scenes folder; a prefab that does not
    // read is kept as discarded, so its errors are given once.
    const Document* ReadPrefab(const std::string& written, const Document& from, const std::string& pointer) {
        const fs::path relative(written);
        // Prefab paths are relative to the scene folder; they may not leave it.
        std::error_code ec;
        const fs::path root = fs::weakly_canonical(sceneDir_, ec);
        const fs::path full = fs::weakly_canonical(sceneDir_ / relative, ec);
        // Whole path parts are compared after ".." and symbolic links are resolved: for the root
        // "/g/scenes", the path "../scenes2/a.json" becomes "/g/scenes2/a.json" and stops at the
        // last part of the root. A missing file inside the folder passes here and fails later,
        // when it is read.
        auto [rootEnd, unused] = std::mismatch(root.begin(), root.end(), full.begin(), full.end());
        if (relative.is_absolute() || ec || rootEnd != root.end()) {
            leavingPaths_.insert(written);
            return nullptr;
        }
        // Two spellings of one file share its document.
        for (const Document& doc : documents_)
            if (doc.path == full) return &doc;
        Document& doc = documents_.emplace_back();
        doc.file = (sceneDir_ / relative).lexically_normal().string();
        doc.path = full;
        // Marked as discarded before anything can fail, so an early return leaves an entry that
        // LoadPrefab recognises as unusable and that a second reference finds instead of reading
        // the file again.
        doc.json = Json(Json::value_t::discarded);
        std::string text, error;
        if (!ReadInputFile(full, options_.maxFileBytes, text, error)) {
            // Filed where the prefab is referenced, since an unreadable file has no place of its
            // own to point to. Errors in its content are filed under the prefab file.
            Error(from.file, pointer, "cannot read prefab '" + written + "': " + error);
            return &doc;
        }
        if (!ParseJsonDocument(text, doc.file, doc.json, errors_)) {
            doc.json = Json(Json::value_t::discarded);
            return &doc;
        }
        // The object test has to come first: calling value on JSON that is not an object throws.
        if (!doc.json.is_object() || doc.json.value("format", Json()) != "tavrel-prefab/1" ||
            !doc.json.contains("object")) {
            Error(doc.file, "", "a prefab file is {\"format\": \"tavrel-prefab/1\", \"object\": {...}}");
            doc.json = Json(Json::value_t::discarded);
            return &doc;
        }
        CheckKeys(doc.json, {"format", "object"}, doc.file, "");
        return &doc;
    }

    // Builds in layers: the prefab's content first, then the instance's own properties, then its
    // overrides, then its added children. Each layer works on what the earlier ones left, so this
    // order decides which value wins.
    void BuildInstance(const Json& json, const Document& document, const std::string& pointer,
                       GameObject* parent, int depth) {
        const std::string& file = document.file;
        static const std::vector<std::string> kKeys = {"prefab", "name",      "active",    "tag",
                                                       "layer",  "transform", "overrides", "children"};
        CheckKeys(json, kKeys, file, pointer);
        const Document* prefab = LoadPrefab(json["prefab"], document, pointer + "/prefab");
        if (!prefab) return;
        // On the stack only while the prefab's own content is built. Overrides and added children
        // belong to the referring document, so they may use the same prefab again without being
        // taken for a cycle.
        stack_.push_back(prefab);
        // BuildPrefabRoot returns nothing, so the new root is recognised by the growth of the
        // sibling list. If the parent had 2 children and now has 3, the last one is the instance;
        // if it still has 2, nothing was built.
        const std::size_t before = parent ? parent->children().size() : scene_->roots().size();
        // The prefab's root object is its own base for "@./" references.
        BuildPrefabRoot(prefab->json["object"], *prefab, parent, depth);
        stack_.pop_back();
        const auto& siblings = parent ? parent->children() : scene_->roots();
        if (siblings.size() <= before) return; // the prefab itself had errors
        GameObject& instance = *siblings.back();
        ApplyObjectProperties(instance, json, file, pointer);
        // Override paths are resolved before the children below are added, so they reach the
        // objects that came with the prefab and not the ones this instance adds.
        if (json.contains("overrides"))
            ApplyOverrides(instance, json["overrides"], document, pointer + "/overrides", depth);
        // The instance is passed as the base, so "./" references in the added children start at
        // the instance's root.
        if (json.contains("children"))
            BuildChildren(instance, json["children"], document, pointer + "/children", &instance, depth);
    }

    // Builds the top object of a prefab file. It resembles BuildObject, but the object becomes the
    // base for everything in the prefab, and it is not counted because the instance already was.
    void BuildPrefabRoot(const Json& json, const Document& prefab, GameObject* parent, int depth) {
        if (!json.is_object()) {
            Error(prefab.file, "/object", "expected an object, or an instance of another prefab");
            return;
        }
        // A variant: an instance of another prefab with what this one changes.
        if (json.contains("prefab")) {
            // The variant's own document is passed on, so errors in its changes are filed under
            // the variant's file. Its overrides are queued before those of whoever uses the
            // variant.
            BuildInstance(json, prefab, "/object", parent, depth + 1);
            return;
        }
        static const std::vector<std::string> kKeys = {"name",      "active",     "tag",     "layer",
                                                       "transform", "components", "children"};
        CheckKeys(json, kKeys, prefab.file, "/object");
        GameObject& object = scene_->CreateGameObject("", parent);
        if (!json.contains("name")) Error(prefab.file, "/object/name", "an object needs a name");
        ApplyObjectProperties(object, json, prefab.file, "/object");
        if (json.contains("components"))
            AddComponents(object, json["components"], prefab.file, "/object/components", &object);
        if (json.contains("children"))
            BuildChildren(object, json["children"], prefab, "/object/children", &object, depth);
    }

    // Applies an instance's changes to objects inside it. Every key of the outer object is a path
    // from the instance's root, and every value mixes object properties, added components or
    // children, and field values grouped by component type. A bad entry is reported and skipped,
    // and the others still apply.
    void ApplyOverrides(GameObject& instance, const Json& overrides, const Document& document,
                        const std::string& pointer, int depth) {
        const std::string& file = document.file;
        if (!overrides.is_object()) {
            Error(file, pointer,
                  "expected an object: { \"Child/Path\": { \"active\": ..., \"Type\": { fields } } }");
            return;
        }
        for (auto& [path, entry] : overrides.items()) {
            // A slash inside a key must be escaped to stay one step of a JSON pointer:
            // "Door/Hinge" is reported as "Door~1Hinge". Going character by character keeps the
            // tilde of an escape from being escaped again.
            std::string at = pointer + "/";
            for (char c : path)
                at += c == '/' ? std::string("~1") : c == '~' ? std::string("~0") : std::string(1, c);
            // Resolved as "@./path" is, so two objects of one name are an error here too.
            std::string error;
            // An empty path becomes "./", which resolves to the instance itself.
            GameObject* target = ResolveObjectPath(*scene_, &instance, "./" + path, error);
            if (!target) {
                Error(file, at, error);
                continue;
            }
            if (!entry.is_object()) {
                Error(file, at, "expected an object of properties and component fields");
                continue;
            }
            static const std::vector<std::string> kObjectKeys = {"name", "active", "tag", "layer",
                                                                 "transform"};
            for (auto& [key, value] : entry.items()) {
                const std::string keyAt = at + "/" + key;
                // These are handled together by ApplyObjectProperties after the loop; skipping
                // them here keeps them from being looked up as component types.
                if (std::find(kObjectKeys.begin(), kObjectKeys.end(), key) != kObjectKeys.end()) continue;
                if (key == "components") {
                    AddComponents(*target, value, file, keyAt, &instance);
                    continue;
                }
                if (key == "children") {
                    BuildChildren(*target, value, document, keyAt, &instance, depth + 1);
                    continue;
                }
                const TypeInfo* type = Registry::Instance().Find(key);
                if (!type || !type->isComponent) {
                    Error(file, keyAt, "unknown component type '" + key + "'");
                    continue;
                }
                Component* component = nullptr;
                // The type name must match exactly, so the name of a base type does not find a
                // derived component. Of several components of one type, the first is taken.
                for (auto& candidate : target->components())
                    if (candidate->TypeName() == key) {
                        component = candidate.get();
                        break;
                    }
                if (!component) {
                    Error(file, keyAt, "'" + target->path() + "' has no " + key);
                    continue;
                }
                // For an override the flag sits among the fields, not beside them. It is applied
                // here, and its name is passed to the field reader separately in ReadAllFields.
                if (value.is_object() && value.contains("enabled")) {
                    if (value["enabled"].is_boolean())
                        component->set_enabled(value["enabled"].get<bool>());
                    else
                        Error(file, keyAt + "/enabled", "expected true or false");
                }
                // Queued after the entries of the prefab's own content, so its values are read
                // later and replace them. With nested variants the innermost overrides come first
                // and the scene file's last.
                pending_.push_back({component, type, &value, file, keyAt, &instance, true});
            }
            // Done before the next path is resolved, so after a rename the later entries have to
            // use the new name.
            ApplyObjectProperties(*target, entry, file, at);
        }
    }

    // Runs when all objects are built, so a queued field may refer to an object that appears later
    // in the file. The entries are read strictly in queue order, which is what lets overrides win
    // over prefab values.
    void ReadAllFields() {
        for (auto& entry : pending_) {
            FieldContext context(*this, entry.file, entry.base);
            context.pointer = entry.pointer;
            if (entry.isOverride)
                ReadFieldOverrides(*entry.type, static_cast<Component*>(entry.component), *entry.fields,
                                   context, {"enabled"});
            else
                ReadFields(*entry.type, static_cast<Component*>(entry.component), *entry.fields, context,
                           {"enabled"});
        }
        ValidateComponents();
    }

    // Component checks run once every field of the scene is read, so they may look at what their
    // references point to. A component's fields can come from its prefab and from overrides; an
    // error is filed under the last entry that gave the field it names.
    void ValidateComponents() {
        std::unordered_set<Component*> seen;
        for (auto& entry : pending_) {
            Component* component = entry.component;
            // A component with both prefab values and overrides has several entries but is checked
            // once, after all of them were read.
            if (!seen.insert(component).second) continue;
            std::vector<const TypeInfo*> chain;
            // Each type is inserted at the front, so the chain runs from the base down to the
            // derived type. A derived type's check can count on its base's check having run.
            for (const TypeInfo* type = entry.type; type; type = type->Base())
                chain.insert(chain.begin(), type);
            for (const TypeInfo* type : chain) {
                if (!type->validate) continue;
                ValidateContext context(*this, component);
                type->validate(component, context);
            }
        }
    }

    // The context for checks on a finished component. The pointer here is relative to the
    // component's fields, as no single JSON value is being read; the entry to blame is looked up
    // for each report.
    class ValidateContext final : public ReadContext {
    public:
        ValidateContext(Loader& loader, Component* component) : loader_(loader), component_(component) {}
        GameObject* ResolveObject(std::string_view path) override {
            // No field has an empty name, so this normally yields the component's first entry, and
            // relative paths start at the base that entry was queued with.
            return loader_.Resolve(path, Entry("").base, *this);
        }
        std::string ResolveAsset(std::string_view relative) override {
            return loader_.ResolveAsset(relative, *this);
        }

    protected:
        // For the pointer "/speed/0" the field is "speed", and the error goes to the entry that
        // last set it. With an empty pointer the field name is empty as well and the first entry
        // is normally used.
        void Report(const std::string& message) override {
            // The first token of the relative pointer is the field's name.
            std::string field = pointer.substr(pointer.empty() ? 0 : 1);
            field = field.substr(0, field.find('/'));
            // "~1" is undone before "~0": in the other order "~01" would turn into "~1" and then
            // wrongly into a slash.
            for (std::string::size_type at; (at = field.find("~1")) != std::string::npos;)
                field.replace(at, 2, "/");
            for (std::string::size_type at; (at = field.find("~0")) != std::string::npos;)
                field.replace(at, 2, "~");
            const PendingFields& entry = Entry(field);
            loader_.Error(entry.file, entry.pointer + pointer, message);
        }

    private:
        // The entry sets the field itself or, through a field path, a part of it.
        static bool GivesField(const Json& fields, const std::string& field) {
            if (!fields.is_object()) return false;
            // For the field "offset", the keys "offset", "offset.x" and "offset[2]" count and
            // "offsetY" does not. The character after the prefix is read only when the key is
            // longer than the field name.
            for (auto& [key, value] : fields.items())
                if (key.rfind(field, 0) == 0 &&
                    (key.size() == field.size() || key[field.size()] == '.' || key[field.size()] == '['))
                    return true;
            return false;
        }
        // Later entries replace the values of earlier ones, so the last entry that gives the field
        // holds the value in effect. Validated components come from pending_ itself, so at least
        // one entry matches and first is not null when it is dereferenced.
        const PendingFields& Entry(const std::string& field) const {
            const PendingFields* first = nullptr;
            const PendingFields* giving = nullptr;
            for (auto& entry : loader_.pending_) {
                if (entry.component != component_) continue;
                if (!first) first = &entry;
                if (GivesField(*entry.fields, field)) giving = &entry;
            }
            return giving ? *giving : *first;
        }
        Loader& loader_;
        Component* component_;
    };

    fs::path sceneFile_, sceneDir_, assetsDir_;
    SceneLoadOptions options_;
    std::size_t objectCount_ = 0;
    // A null value marks a path that leaves the scene folder. Several keys may lead to the same
    // document.
    std::unordered_map<std::string, const Document*> prefabs_; // by the path as written
    std::unordered_set<std::string> leavingPaths_;
    // Null until the root of the scene file has proved to be an object.
    std::unique_ptr<Scene> scene_;
    std::list<Document> documents_; // stable addresses: pending fields point into them
    std::vector<PendingFields> pending_;
    std::vector<const Document*> stack_; // prefabs being built, innermost last
    std::vector<LoadError> errors_;
};

// These bodies follow the Loader class because they call its members and need its full definition.
GameObject* FieldContext::ResolveObject(std::string_view path) {
    return loader_.Resolve(path, base_, *this);
}
std::string FieldContext::ResolveAsset(std::string_view relative) {
    return loader_.ResolveAsset(relative, *this);
}
void FieldContext::Report(const std::string& message) {
    loader_.Error(file_, pointer, message);
}

} // namespace

// The file name need not exist on disk: it labels errors, gives the default scene name and fixes
// the folder that prefabs and assets are looked up from. The loader and its parsed documents end
// with this call; only the scene and the errors leave it.
SceneLoadResult LoadSceneText(std::string_view text, const fs::path& fileName,
                              const SceneLoadOptions& options) {
    Loader loader(fileName, options);
    return loader.Load(text);
}

SceneLoadResult LoadSceneFile(const fs::path& file, const SceneLoadOptions& options) {
    std::string text;
    SceneLoadResult result;
    // When the file cannot be read, the result carries that one error and a null scene.
    if (!ReadInputDocument(file, options.maxFileBytes, text, result.errors)) return result;
    return LoadSceneText(text, file, options);
}

} // namespace tavrel

/*
 * Builds a single JSON Schema document describing both scene and prefab files from the types found
 * in Registry::Instance(). SceneFileSchema walks the registry once, turning each type it keeps
 * into field schemas, then adds the fixed shapes (transform, component, object, the two file
 * kinds) under "$defs". Shapes point at each other by "#/$defs/" references, which is how an
 * object can hold children of its own kind to any depth. The result is built anew on each call, so
 * types have to be registered before the call to appear in it.
 */
#include "platform/scene/SceneSchema.h"

#include "platform/reflect/Registry.h"

#include <string>
#include <string_view>

namespace tavrel {

namespace {

// Nothing is listed as required, so a file may leave out any field, while additionalProperties
// turns a misspelt key into an error. For Image this accepts "sprite", "color" and, being a
// component, "enabled".
Json FieldsSchema(const TypeInfo& type, bool isComponent) {
    Json properties = Json::object();
    for (const FieldInfo* field : type.AllFields())
        properties[field->name] = field->type->Schema();
    if (isComponent) properties["enabled"] = {{"type", "boolean"}};
    return {{"type", "object"}, {"properties", properties}, {"additionalProperties", false}};
}

// Puts a backslash before each character that has a meaning in a regular expression, so a field
// name matches only itself: "m[0]" becomes "m\[0\]".
std::string EscapeRegex(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (std::string_view("\\^$.|?*+()[]{}").find(c) != std::string_view::npos) out += '\\';
        out += c;
    }
    return out;
}

// A component's fields in an override: whole fields are checked as in the prefab; a key that is a
// field path ("_bedMovements[Height]._movingTime") must at least start with one of the fields, since
// what lies further in is beyond what a schema can follow by name.
Json FieldOverridesSchema(const TypeInfo& type) {
    // The field "color" gives the pattern "^color[.\[]", which lets "color.r" through but not
    // "colors". The plain key "color" is still checked by its own schema under properties.
    Json schema = FieldsSchema(type, true);
    Json patterns = Json::object();
    for (const FieldInfo* field : type.AllFields())
        patterns["^" + EscapeRegex(field->name) + "[.\\[]"] = Json::object();
    if (!patterns.empty()) schema["patternProperties"] = patterns;
    return schema;
}

Json Vector3Schema() {
    return {{"type", "array"}, {"items", {{"type", "number"}}}, {"minItems", 3}, {"maxItems", 3}};
}

// Only builds the reference; the name must match a key that SceneFileSchema puts into defs.
Json Ref(const std::string& name) {
    return {{"$ref", "#/$defs/" + name}};
}

} // namespace

Json SceneFileSchema() {
    Json defs = Json::object();
    Json componentChoices = Json::array();
    Json componentNames = Json::array();
    // Keys an override may hold whatever the components are; the loop below adds one key per
    // component type to the same object.
    Json overrideEntry = {{"active", {{"type", "boolean"}}},
                          {"name", {{"type", "string"}, {"minLength", 1}}},
                          {"tag", {{"type", "string"}}},
                          {"layer", {{"type", "integer"}, {"minimum", 0}, {"maximum", 31}}},
                          {"transform", Ref("transform")},
                          {"components", {{"type", "array"}, {"items", Ref("component")}}},
                          {"children", {{"type", "array"}, {"items", Ref("object")}}}};
    for (const TypeInfo* type : Registry::Instance().Types()) {
        if (!type->isComponent) {
            // Value types share defs with the fixed entries assigned after this loop, so a type
            // named like one of them, such as "object", would be replaced.
            defs[type->name] = FieldsSchema(*type, false);
            continue;
        }
        // Transform is written under an object's "transform" key, so it is offered neither as a
        // component entry nor as an override key.
        if (!type->create || type->name == "Transform") continue;
        componentNames.push_back(type->name);
        // Ties "fields" to the component named by "type": each choice applies only when its name
        // matches. An entry without "type" satisfies every "if", but is already refused by
        // "required".
        componentChoices.push_back({{"if", {{"properties", {{"type", {{"const", type->name}}}}}}},
                                    {"then", {{"properties", {{"fields", FieldsSchema(*type, true)}}}}}});
        overrideEntry[type->name] = FieldOverridesSchema(*type);
    }
    defs["transform"] = {
        {"type", "object"},
        {"properties",
         {{"position", Vector3Schema()}, {"rotation", Vector3Schema()}, {"scale", Vector3Schema()}}},
        {"additionalProperties", false}};
    // "fields" is just an object here; the choices in allOf check its content. "enabled" is
    // accepted beside "fields" as well as inside it.
    defs["component"] = {{"type", "object"},
                         {"required", Json::array({"type"})},
                         {"properties",
                          {{"type", {{"enum", componentNames}}},
                           {"enabled", {{"type", "boolean"}}},
                           {"fields", {{"type", "object"}}}}},
                         {"additionalProperties", false},
                         {"allOf", componentChoices}};
    // What an instance changes on one of its objects, keyed by the object's path inside it.
    defs["override"] = {{"type", "object"}, {"properties", overrideEntry}, {"additionalProperties", false}};
    // Copied into both kinds of object instead of being referenced, because additionalProperties
    // sees only the properties of its own schema object and would refuse keys declared elsewhere.
    const Json objectCommon = {{"name", {{"type", "string"}, {"minLength", 1}}},
                               {"active", {{"type", "boolean"}}},
                               {"tag", {{"type", "string"}}},
                               {"layer", {{"type", "integer"}, {"minimum", 0}, {"maximum", 31}}},
                               {"transform", Ref("transform")},
                               {"children", {{"type", "array"}, {"items", Ref("object")}}}};
    Json plain = objectCommon;
    plain["components"] = {{"type", "array"}, {"items", Ref("component")}};
    // An instance takes "prefab" and "overrides" but no "components" list of its own, and unlike a
    // plain object it may go without a name.
    Json instance = objectCommon;
    instance["prefab"] = {{"type", "string"}};
    instance["overrides"] = {{"type", "object"}, {"additionalProperties", Ref("override")}};
    // if/then rather than oneOf: oneOf would check an object's children under both branches, at
    // every level of nesting, which a deep prefab makes exponentially slow.
    defs["object"] = {{"if", {{"type", "object"}, {"required", Json::array({"prefab"})}}},
                      {"then",
                       {{"type", "object"},
                        {"required", Json::array({"prefab"})},
                        {"properties", instance},
                        {"additionalProperties", false}}},
                      {"else",
                       {{"type", "object"},
                        {"required", Json::array({"name"})},
                        {"properties", plain},
                        {"additionalProperties", false}}}};
    // A fixedDeltaTime of 0.02 or 1 passes, while 0 and 1.5 are refused.
    defs["sceneFile"] = {
        {"type", "object"},
        {"required", Json::array({"format", "objects"})},
        {"properties",
         {{"format", {{"const", "tavrel-scene/1"}}},
          {"name", {{"type", "string"}}},
          {"settings",
           {{"type", "object"},
            {"properties",
             {{"fixedDeltaTime", {{"type", "number"}, {"exclusiveMinimum", 0}, {"maximum", 1}}}}},
            {"additionalProperties", false}}},
          {"objects", {{"type", "array"}, {"items", Ref("object")}}}}},
        {"additionalProperties", false}};
    // A prefab has exactly one root under "object", where a scene has an array. The closing "if"
    // also requires "format", since a file lacking it would otherwise match and be checked as a
    // prefab; such a file goes to the scene branch.
    defs["prefabFile"] = {
        {"type", "object"},
        {"required", Json::array({"format", "object"})},
        {"properties", {{"format", {{"const", "tavrel-prefab/1"}}}, {"object", Ref("object")}}},
        {"additionalProperties", false}};
    // One schema for every file under scenes/, so an editor needs one association; the format key
    // says which kind a file is.
    return {{"$schema", "https://json-schema.org/draft/2020-12/schema"},
            {"title", "Tavrel scene or prefab file"},
            {"if",
             {{"properties", {{"format", {{"const", "tavrel-prefab/1"}}}}},
              {"required", Json::array({"format"})}}},
            {"then", Ref("prefabFile")},
            {"else", Ref("sceneFile")},
            {"$defs", defs}};
}

} // namespace tavrel

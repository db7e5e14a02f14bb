#include "platform/scene/SceneSchema.h"

#include "platform/reflect/Registry.h"

namespace tavrel {

namespace {

Json FieldsSchema(const TypeInfo& type, bool isComponent) {
    Json properties = Json::object();
    for (const FieldInfo* field : type.AllFields())
        properties[field->name] = field->type->Schema();
    if (isComponent) properties["enabled"] = {{"type", "boolean"}};
    return {{"type", "object"}, {"properties", properties}, {"additionalProperties", false}};
}

Json Vector3Schema() {
    return {{"type", "array"}, {"items", {{"type", "number"}}}, {"minItems", 3}, {"maxItems", 3}};
}

} // namespace

Json SceneFileSchema() {
    Json defs = Json::object();
    Json componentChoices = Json::array();
    Json componentNames = Json::array();
    for (const TypeInfo* type : Registry::Instance().Types()) {
        if (!type->isComponent) {
            defs[type->name] = FieldsSchema(*type, false);
            continue;
        }
        if (!type->create || type->name == "Transform") continue;
        componentNames.push_back(type->name);
        componentChoices.push_back({{"if", {{"properties", {{"type", {{"const", type->name}}}}}}},
                                    {"then", {{"properties", {{"fields", FieldsSchema(*type, true)}}}}}});
    }
    defs["transform"] = {
        {"type", "object"},
        {"properties",
         {{"position", Vector3Schema()}, {"rotation", Vector3Schema()}, {"scale", Vector3Schema()}}},
        {"additionalProperties", false}};
    defs["component"] = {{"type", "object"},
                         {"required", Json::array({"type"})},
                         {"properties",
                          {{"type", {{"enum", componentNames}}},
                           {"enabled", {{"type", "boolean"}}},
                           {"fields", {{"type", "object"}}}}},
                         {"additionalProperties", false},
                         {"allOf", componentChoices}};
    const Json objectCommon = {{"name", {{"type", "string"}, {"minLength", 1}}},
                               {"active", {{"type", "boolean"}}},
                               {"tag", {{"type", "string"}}},
                               {"layer", {{"type", "integer"}, {"minimum", 0}, {"maximum", 31}}},
                               {"transform", {{"$ref", "#/$defs/transform"}}},
                               {"children", {{"type", "array"}, {"items", {{"$ref", "#/$defs/object"}}}}}};
    Json plain = objectCommon;
    plain["components"] = {{"type", "array"}, {"items", {{"$ref", "#/$defs/component"}}}};
    Json instance = objectCommon;
    instance["prefab"] = {{"type", "string"}};
    instance["overrides"] = {{"type", "object"}, {"additionalProperties", {{"type", "object"}}}};
    defs["object"] = {{"oneOf", Json::array({Json{{"type", "object"},
                                                  {"required", Json::array({"name"})},
                                                  {"properties", plain},
                                                  {"additionalProperties", false}},
                                             Json{{"type", "object"},
                                                  {"required", Json::array({"prefab"})},
                                                  {"properties", instance},
                                                  {"additionalProperties", false}}})}};
    return {{"$schema", "https://json-schema.org/draft/2020-12/schema"},
            {"title", "Tavrel scene file"},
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
              {"objects", {{"type", "array"}, {"items", {{"$ref", "#/$defs/object"}}}}}}},
            {"additionalProperties", false},
            {"$defs", defs}};
}

} // namespace tavrel

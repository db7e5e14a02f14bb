#include "session/ConfigurationRAW.h"

#include <nlohmann/json.hpp>

namespace tavrel {

namespace {
std::optional<std::string> StringMember(const nlohmann::json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}
} // namespace

ConfigurationRAW ConfigurationRAW::FromJson(const nlohmann::json& object) {
    ConfigurationRAW raw;
    raw.sessionId = StringMember(object, "sessionId");
    raw.reportsUrl = StringMember(object, "reportsUrl");
    raw.sessionUrl = StringMember(object, "sessionUrl");
    raw.finishedUrl = StringMember(object, "finishedUrl");
    raw.scene = StringMember(object, "scene");
    raw.side = StringMember(object, "side");
    raw.position = StringMember(object, "position");
    raw.lang = StringMember(object, "lang");
    raw.diagnosis = StringMember(object, "diagnosis");
    raw.difficulty = StringMember(object, "difficulty");
    raw.runTime = StringMember(object, "runTime");
    return raw;
}

} // namespace tavrel

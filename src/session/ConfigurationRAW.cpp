/*
 * Copies named string members of a JSON object into optional texts, and separately registers the
 * record and the ConfigurationManager enumerations by name. No text is judged here: "side": "up"
 * is stored as it stands, and ConfigurationManager::ConvertFromRAWData decides what to do with it.
 * The member list appears once in FromJson and once in the registration, so a new field has to be
 * added to both.
 */
#include "session/ConfigurationRAW.h"

#include <nlohmann/json.hpp>

namespace tavrel {

namespace {
// Uses find because it neither inserts nor throws when the key is missing, and tests is_string
// first because get<std::string> throws on another type. "runTime": "10min" yields the text, while
// "runTime": 10 yields nullopt. An empty string counts as present.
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
    // ConvertFromRAWData reads neither this field nor scene, so a diagnosis sent by the launcher
    // stays in the raw record and does not change ApplicationDiagnosis.
    raw.diagnosis = StringMember(object, "diagnosis");
    raw.difficulty = StringMember(object, "difficulty");
    raw.runTime = StringMember(object, "runTime");
    raw.outbox = StringMember(object, "outbox");
    return raw;
}

} // namespace tavrel

#include "platform/reflect/Reflect.h"
#include "session/ConfigurationManager.h"

namespace tavrel {

TAVREL_REGISTER(ConfigurationRAW) {
    registry.Record<ConfigurationRAW>("ConfigurationRAW")
        .TAVREL_FIELD(sessionId)
        .TAVREL_FIELD(reportsUrl)
        .TAVREL_FIELD(sessionUrl)
        .TAVREL_FIELD(finishedUrl)
        .TAVREL_FIELD(scene)
        .TAVREL_FIELD(side)
        .TAVREL_FIELD(position)
        .TAVREL_FIELD(lang)
        .TAVREL_FIELD(diagnosis)
        .TAVREL_FIELD(difficulty)
        .TAVREL_FIELD(runTime)
        .TAVREL_FIELD(outbox);
    using C = ConfigurationManager;
    registry.Enum<C::SimulationHandPosition>("ConfigurationManager.SimulationHandPosition",
                                             {{"Left", C::SimulationHandPosition::Left},
                                              {"Right", C::SimulationHandPosition::Right},
                                              {"Both", C::SimulationHandPosition::Both}});
    // Each name is paired with its enumerator, so the order of the list carries no meaning.
    registry.Enum<C::SimulationHumanPosition>("ConfigurationManager.SimulationHumanPosition",
                                              {{"Standing", C::SimulationHumanPosition::Standing},
                                               {"Sitting", C::SimulationHumanPosition::Sitting},
                                               {"Lying", C::SimulationHumanPosition::Lying}});
    // These names are the enumerators' own and differ from the launcher's texts: what is English
    // here arrives as "en-US" in raw.lang.
    registry.Enum<C::SimulationLanguage>(
        "ConfigurationManager.SimulationLanguage",
        {{"Czech", C::SimulationLanguage::Czech}, {"English", C::SimulationLanguage::English}});
    registry.Enum<C::SimulationDiagnosis>("ConfigurationManager.SimulationDiagnosis",
                                          {{"CMP", C::SimulationDiagnosis::CMP},
                                           {"RS", C::SimulationDiagnosis::RS},
                                           {"Fyzio", C::SimulationDiagnosis::Fyzio}});
    registry.Enum<C::ApplicationLevel>("ConfigurationManager.ApplicationLevel",
                                       {{"Easy", C::ApplicationLevel::Easy},
                                        {"Medium", C::ApplicationLevel::Medium},
                                        {"Hard", C::ApplicationLevel::Hard}});
    // The underlying values are 10 and 15, not the positions 0 and 1, so a number stored for this
    // type has to be read as minutes.
    registry.Enum<C::ApplicationTime>(
        "ConfigurationManager.ApplicationTime",
        {{"Ten", C::ApplicationTime::Ten}, {"Fifteen", C::ApplicationTime::Fifteen}});
}

} // namespace tavrel

#pragma once
// The launch settings exactly as the launcher sends them: every value a text, any of them missing.
#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>

namespace tavrel {

struct ConfigurationRAW {
    std::optional<std::string> sessionId;
    std::optional<std::string> reportsUrl;
    std::optional<std::string> sessionUrl;
    std::optional<std::string> finishedUrl;
    std::optional<std::string> scene;
    std::optional<std::string> side;
    std::optional<std::string> position;
    std::optional<std::string> lang;
    std::optional<std::string> diagnosis;
    std::optional<std::string> difficulty;
    std::optional<std::string> runTime;
    // Not one of the launcher's eleven: "on" keeps reports on disk until acknowledged (ReportOutbox).
    std::optional<std::string> outbox;

    // Takes each field from the member of the same name (case-sensitive). Unknown members are
    // ignored. A member whose value is not a string (null, a number, a nested object...) leaves
    // its field absent: the launcher only ever sends strings, and treating anything else as
    // missing keeps the earlier setting instead of failing the whole launch over one value.
    // `object` must be a JSON object.
    static ConfigurationRAW FromJson(const nlohmann::json& object);
};

} // namespace tavrel

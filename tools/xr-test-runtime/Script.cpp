/*
 * Loads the simulated headset's script from JSON and answers where a tracked thing is at a given
 * time. Load sorts keyframes and events by time once, and At relies on that order for its binary
 * search.
 */
#include "Script.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <fstream>

namespace xrtest {

// Between keys at 1 s and 3 s with values 0 and 10, time 1.5 gives f = 0.25 and 2.5. Angles are
// blended as plain numbers, so yaw from 170 to -170 passes through 0.
std::array<double, 5> Track::At(double t, const std::array<double, 5>& fallback) const {
    if (keys.empty()) return fallback;
    if (t <= keys.front().t) return keys.front().values;
    if (t >= keys.back().t) return keys.back().values;
    // The two checks above leave t strictly inside the track, so there is a key on either side of
    // it.
    auto next =
        std::upper_bound(keys.begin(), keys.end(), t, [](double at, const Keyframe& k) { return at < k.t; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    const double f = b.t > a.t ? (t - a.t) / (b.t - a.t) : 1.0;
    std::array<double, 5> values{};
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = a.values[i] + (b.values[i] - a.values[i]) * f;
    return values;
}

namespace {
// Values missing from an entry stay 0 and extra ones are ignored: [2, 0, 1.6] sets time 2, x 0 and
// y 1.6. An entry without a time throws, which Load catches.
Track ReadTrack(const nlohmann::json& list) {
    Track track;
    for (const auto& entry : list) {
        Keyframe key{entry.at(0).get<double>(), {}};
        for (std::size_t i = 0; i < key.values.size() && i + 1 < entry.size(); ++i)
            key.values[i] = entry.at(i + 1).get<double>();
        track.keys.push_back(key);
    }
    std::stable_sort(track.keys.begin(), track.keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.t < b.t; });
    return track;
}
} // namespace

Script Script::Load(std::string& error) {
    Script script;
    const char* file = std::getenv("TAVREL_XR_TEST_SCRIPT");
    if (!file || !*file) return script;
    try {
        std::ifstream in(file);
        if (!in) throw std::runtime_error("cannot read it");
        // The last argument allows comments in the file.
        const auto json = nlohmann::json::parse(in, nullptr, true, true);
        script.system = json.value("system", script.system);
        script.period = json.value("period", script.period);
        if (!(script.period > 0)) throw std::runtime_error("period must be above 0");
        // Anything other than "none" means wall-clock pace.
        script.pacedToWallClock = json.value("pace", std::string("wall")) != "none";
        if (json.contains("eye")) {
            script.eyeWidth = json["eye"].at(0).get<int>();
            script.eyeHeight = json["eye"].at(1).get<int>();
        }
        script.ipd = json.value("ipd", script.ipd);
        if (json.contains("fov"))
            for (std::size_t i = 0; i < 4; ++i)
                script.fov[i] = json["fov"].at(i).get<double>();
        script.hands = json.value("hands", script.hands);
        script.stage = json.value("stage", script.stage);
        if (json.contains("head")) script.head = ReadTrack(json["head"]);
        if (json.contains("left")) script.left = ReadTrack(json["left"]);
        if (json.contains("right")) script.right = ReadTrack(json["right"]);
        for (const auto& event : json.value("events", nlohmann::json::array()))
            script.events.push_back({event.at("at").get<double>(), event.at("do").get<std::string>()});
        // Stable, so events at the same time keep their order in the file.
        std::stable_sort(script.events.begin(), script.events.end(),
                         [](const ScriptEvent& a, const ScriptEvent& b) { return a.at < b.at; });
    } catch (const std::exception& failure) {
        error = std::string("TAVREL_XR_TEST_SCRIPT ") + file + ": " + failure.what();
    }
    return script;
}

} // namespace xrtest

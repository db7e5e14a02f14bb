/*
 * Turns a JSON description into an immutable, shared VideoClip, or makes one directly from a name
 * and a length. FromFile checks in stages (readable, valid JSON, right format, usable length) and
 * throws at the first that fails, so a clip is created only once its length is known to be good.
 * The media file named by "source" is not opened.
 */
#include "platform/video/VideoClip.h"

#include "platform/assets/AssetFile.h"
#include "platform/core/InputFile.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <stdexcept>

namespace tavrel {

namespace {

// The longest suffix comes first and only one is removed: "height.video.json" becomes "height",
// where trying ".json" first would leave "height.video". The size test keeps a name from becoming
// empty.
std::string ClipNameOf(const std::string& path) {
    std::string name = AssetNameOf(path);
    for (const char* suffix : {".video.json", ".video", ".json"}) {
        const std::string tail(suffix);
        if (name.size() > tail.size() && name.compare(name.size() - tail.size(), tail.size(), tail) == 0) {
            name.resize(name.size() - tail.size());
            break;
        }
    }
    return name;
}

} // namespace

std::shared_ptr<const VideoClip> VideoClip::FromFile(const std::string& path) {
    RequireReadableFile(path);
    std::string text, problem;
    if (!ReadInputFile(path, kDefaultMaxInputBytes, text, problem))
        throw std::runtime_error(problem + ": " + path);
    nlohmann::json json;
    if (JsonInputError error; !ParseJsonInput(text, json, error))
        throw std::runtime_error("not a video description (JSON): " + path + ": " + error.pointer +
                                 (error.pointer.empty() ? "" : ": ") + error.message);
    // value() throws on anything but an object, hence the test before it. A missing "format"
    // yields null, which differs from the string and is refused.
    if (!json.is_object() || json.value("format", nlohmann::json()) != "tavrel-video/1")
        throw std::runtime_error("not a video description (\"format\": \"tavrel-video/1\"): " + path);
    if (!json.contains("length") || !json["length"].is_number() ||
        !std::isfinite(json["length"].get<double>()) || json["length"].get<double>() < 0)
        throw std::runtime_error("a video description needs a \"length\" in seconds (0 or more): " + path);
    auto clip = std::make_shared<VideoClip>();
    clip->name = ClipNameOf(path);
    clip->length = json["length"].get<double>();
    // Optional keys of the wrong type are ignored and keep their defaults; a width of 1280 is
    // taken, 1280.0 is not.
    if (json.contains("source") && json["source"].is_string())
        clip->source = json["source"].get<std::string>();
    if (json.contains("width") && json["width"].is_number_integer()) clip->width = json["width"].get<int>();
    if (json.contains("height") && json["height"].is_number_integer())
        clip->height = json["height"].get<int>();
    return clip;
}

// The length is stored unchecked, so the caller must pass a finite value of 0 or more.
std::shared_ptr<const VideoClip> VideoClip::Make(std::string name, double length) {
    auto clip = std::make_shared<VideoClip>();
    clip->name = std::move(name);
    clip->length = length;
    return clip;
}

} // namespace tavrel

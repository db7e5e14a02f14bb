/*
 * Parses a tab-separated list into a map from clip file to spoken words and answers lookups
 * against it. FromFile hands Parse the whole text and the list's parent folder. Text and
 * InLanguage both go through Listed, which matches a clip path to a listed file by its tail. The
 * language column must be present but is not stored; InLanguage finds the English clip by its path
 * alone.
 */
#include "session/VoiceLines.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace tavrel {

namespace {

constexpr std::string_view kEnglishFolder = "en/";

// Any ".." counts, even inside a name, so "a..b.wav" is refused as well as "../b.wav".
bool LeavesFolder(std::string_view file) {
    return file.empty() || file.front() == '/' || file.find("..") != std::string_view::npos;
}

} // namespace

VoiceLines VoiceLines::Parse(std::string_view text, std::string folder) {
    VoiceLines lines;
    lines.folder_ = std::move(folder);
    std::size_t number = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // Without a newline, end is npos and end + 1 would wrap to 0, giving the same text again
        // for ever.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++number;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        const std::size_t first = line.find('\t');
        const std::size_t second = first == std::string_view::npos ? first : line.find('\t', first + 1);
        const auto where = "voice lines, line " + std::to_string(number) + ": ";
        // Refuses an empty file, language or text. In "a.wav<TAB>cs<TAB>Hi" first is 5 and second
        // is 8; further tabs belong to the words.
        if (second == std::string_view::npos || first == 0 || second == first + 1 ||
            second + 1 == line.size())
            throw std::runtime_error(where + "expected file<TAB>language<TAB>text");
        const std::string_view file = line.substr(0, first);
        if (LeavesFolder(file))
            throw std::runtime_error(where + "'" + std::string(file) + "' leaves the list's folder");
        // emplace keeps the first entry when a file is listed twice.
        lines.texts_.emplace(std::string(file), std::string(line.substr(second + 1)));
    }
    return lines;
}

std::shared_ptr<const VoiceLines> VoiceLines::FromFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("cannot read " + path);
    std::ostringstream text;
    text << file.rdbuf();
    return std::make_shared<const VoiceLines>(
        Parse(text.str(), std::filesystem::path(path).parent_path().string()));
}

const std::string* VoiceLines::Listed(std::string_view clipPath, std::string_view& prefix) const {
    // The clip is named from the assets folder, the list's files from the list's folder: the listed
    // file is the clip path's tail after a '/'.
    for (std::size_t start = 0;;) {
        // The longest tail wins: "audio/voice/a.wav" is tried before "voice/a.wav" and "a.wav". A
        // match on the second try leaves "audio/" in prefix.
        if (auto found = texts_.find(clipPath.substr(start)); found != texts_.end()) {
            prefix = clipPath.substr(0, start);
            return &found->first;
        }
        const std::size_t slash = clipPath.find('/', start);
        if (slash == std::string_view::npos) return nullptr;
        start = slash + 1;
    }
}

std::string VoiceLines::Text(std::string_view clipPath) const {
    std::string_view prefix;
    const std::string* file = Listed(clipPath, prefix);
    return file ? texts_.find(*file)->second : std::string();
}

AssetRef<AudioClip> VoiceLines::InLanguage(const AssetRef<AudioClip>& clip,
                                           ConfigurationManager::SimulationLanguage language) const {
    if (language != ConfigurationManager::SimulationLanguage::English) return clip;
    std::string_view prefix;
    const std::string* file = Listed(clip.path(), prefix);
    if (!file) return clip;
    const std::size_t name = file->rfind('/') + 1; // 0 when the file has no folder
    // "voice/a.wav" splits at 6 and becomes "voice/en/a.wav".
    const std::string english = file->substr(0, name) + std::string(kEnglishFolder) + file->substr(name);
    if (!texts_.contains(english)) return clip;
    // The prefix goes back on, so the new path still resolves through Listed, while loading uses
    // the list's own folder.
    return AssetRef<AudioClip>(std::string(prefix) + english, LoadAsset<AudioClip>(folder_ + "/" + english));
}

} // namespace tavrel

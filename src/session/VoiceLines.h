#pragma once
// The list of spoken lines (assets/audio/voice-lines.txt, which scripts/make-voice-clips.sh turns
// into clips): per clip, the language it is spoken in and its words. A training session shows the
// words of the line that plays, and plays a clip's English version from the en/ folder beside it.
//
//   # a comment
//   voice/training-call.wav<TAB>cs<TAB>Stiskněte zelené tlačítko.
//   voice/en/training-call.wav<TAB>en-us<TAB>Press the green button.
//
// Files are relative to the list's folder and stay inside it.
#include "platform/assets/Asset.h"
#include "platform/assets/AudioClip.h"
#include "session/ConfigurationManager.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace tavrel {

class VoiceLines {
public:
    // `folder` is the list's own folder on disk, where its clips are loaded from. Throws
    // std::runtime_error naming the line that is not file<TAB>language<TAB>text or leaves the folder.
    static VoiceLines Parse(std::string_view text, std::string folder);
    static std::shared_ptr<const VoiceLines> FromFile(const std::string& path);

    // The words of a clip named as scene data names it (a path under the assets folder, such as
    // "audio/voice/training-call.wav"); empty when the list does not have it.
    std::string Text(std::string_view clipPath) const;
    // The clip spoken in `language`: Czech is the clip itself, English the listed one of the same
    // name in the en/ folder beside it. Without an English line the clip stays as it is.
    AssetRef<AudioClip> InLanguage(const AssetRef<AudioClip>& clip,
                                   ConfigurationManager::SimulationLanguage language) const;

private:
    // The listed file that `clipPath` ends with, and the part of `clipPath` before it.
    const std::string* Listed(std::string_view clipPath, std::string_view& prefix) const;

    std::string folder_;
    std::map<std::string, std::string, std::less<>> texts_; // file -> words
};

template <> struct AssetLoader<VoiceLines> {
    static constexpr const char* kKind = "voice-line list";
    static std::shared_ptr<const VoiceLines> Load(const std::string& fullPath) {
        return VoiceLines::FromFile(fullPath);
    }
};

} // namespace tavrel

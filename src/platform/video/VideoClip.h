#pragma once
// A video clip as scene data names it: a small JSON description under the assets folder
// ("video/height.video.json") giving the clip's length and, for a player that decodes, its media
// file. Playback timing needs only the length, so headless runs and tests never touch the media.
//
//   { "format": "tavrel-video/1", "length": 8.5, "source": "height.mp4", "width": 1280, "height": 720 }
#include "platform/assets/Asset.h"

#include <memory>
#include <string>

namespace tavrel {

struct VideoClip {
    std::string name;   // file name without folder and ".video.json"
    std::string source; // media file beside the description; may be empty
    double length = 0;  // seconds
    int width = 0;      // pixels; 0 when not given
    int height = 0;

    // Throws std::runtime_error naming the file and the reason.
    static std::shared_ptr<const VideoClip> FromFile(const std::string& path);
    // A clip of a known length without a file, for code and tests.
    static std::shared_ptr<const VideoClip> Make(std::string name, double length);
};

template <> struct AssetLoader<VideoClip> {
    static constexpr const char* kKind = "video clip";
    static std::shared_ptr<const VideoClip> Load(const std::string& fullPath) {
        return VideoClip::FromFile(fullPath);
    }
};

} // namespace tavrel

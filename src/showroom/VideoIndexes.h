#pragma once
// One entry of the video catalogue: the key controls ask for, the text and header shown with the
// video, and the clip.
#include "platform/video/VideoClip.h"

#include <string>

namespace tavrel {

struct VideoIndexes {
    std::string VideoIndex;
    std::string VideoText;
    std::string VideoName;
    AssetRef<VideoClip> Video;
};

} // namespace tavrel

#pragma once
// What the showroom asks of the panel that plays a solution's video: show a header, a text and a
// clip, and start or pause it. The tablet's video panel implements it.
#include "platform/core/Component.h"
#include "platform/video/VideoClip.h"

#include <string>

namespace tavrel {

class VideoPanel : public Component {
public:
    virtual void Show(std::string header, std::string text, AssetRef<VideoClip> clip) = 0;
    virtual void PlayVideo(bool play) = 0;
};

} // namespace tavrel

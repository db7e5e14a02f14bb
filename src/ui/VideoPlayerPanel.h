#pragma once
// The panel that shows an explanatory video with its header and text, and plays or pauses it.
#include "platform/core/Component.h"
#include "platform/video/VideoClip.h"
#include "showroom/VideoPanel.h"

#include <string>

namespace tavrel {

class TextLabel;
class VideoPlayer;

class VideoPlayerPanel : public VideoPanel {
public:
    Ref<TextLabel> _headerText;
    Ref<TextLabel> _bodyText;
    Ref<VideoPlayer> _videoPlayer; // empty: the VideoPlayer on this object or below it
    bool _playOnShow = true;       // a shown video starts at once

    // Shows `solutionHeader` and `solutionText` and loads the clip (none: an empty screen).
    void Show(std::string solutionHeader, std::string solutionText,
              AssetRef<VideoClip> solutionVideoClip) override;
    // Plays (resumes) or pauses the loaded clip.
    void PlayVideo(bool play) override;

private:
    VideoPlayer* Player() const;
};

} // namespace tavrel

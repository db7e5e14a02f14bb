/*
 * Fills the labels and hands the clip to a player that is looked up on each call, so a player
 * assigned later is picked up without further setup.
 */
#include "ui/VideoPlayerPanel.h"

#include "platform/canvas/TextLabel.h"
#include "platform/reflect/Reflect.h"
#include "platform/video/VideoPlayer.h"

namespace tavrel {

VideoPlayer* VideoPlayerPanel::Player() const {
    if (VideoPlayer* player = _videoPlayer.get()) return player;
    return gameObject().GetComponentInChildren<VideoPlayer>(true);
}

void VideoPlayerPanel::Show(std::string solutionHeader, std::string solutionText,
                            AssetRef<VideoClip> solutionVideoClip) {
    // A missing label is skipped and the video is still shown.
    if (TextLabel* header = _headerText.get()) header->SetText(std::move(solutionHeader));
    if (TextLabel* body = _bodyText.get()) body->SetText(std::move(solutionText));
    VideoPlayer* player = Player();
    if (!player) return;
    // The clip is set before Play, which would otherwise act on the previous one. With
    // `_playOnShow` false the new clip waits for PlayVideo(true).
    player->set_clip(std::move(solutionVideoClip));
    if (_playOnShow) player->Play();
}

void VideoPlayerPanel::PlayVideo(bool play) {
    VideoPlayer* player = Player();
    if (!player) return;
    if (play)
        player->Play();
    else
        player->Pause();
}

TAVREL_REGISTER(VideoPlayerPanel) {
    registry.Component<VideoPlayerPanel>("VideoPlayerPanel")
        .Summary("Shows a video with its header and text")
        .TAVREL_FIELD(_headerText)
        .TAVREL_FIELD(_bodyText)
        .TAVREL_FIELD(_videoPlayer)
        .TAVREL_FIELD(_playOnShow)
        .Method("Show", &VideoPlayerPanel::Show)
        .Method("PlayVideo", &VideoPlayerPanel::PlayVideo);
}

} // namespace tavrel

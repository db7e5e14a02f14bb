#pragma once
// Shows decoded frames in an SDL window, scaled to it; the title carries the frame rate and losses.
#include "stream-receiver/FrameDecoder.h"

#include <span>
#include <string>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace tavrel::stream {

class FrameWindow {
public:
    ~FrameWindow();
    // False with `error` when there is no display.
    bool Open(std::string& error);
    // False when the user closed the window.
    bool Poll();
    void Show(std::span<const std::byte> jpeg);
    void SetStatus(const std::string& status);

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    bool started_ = false;
    FrameDecoder decoder_;
    FrameSize size_;
};

} // namespace tavrel::stream

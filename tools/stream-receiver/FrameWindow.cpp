/*
 * Decodes each JPEG it is given and draws it to an SDL window through one streaming texture. Open
 * must succeed before Show or SetStatus, as both use what it creates. Poll has to be called
 * regularly to take the window's events from SDL's queue.
 */
#include "stream-receiver/FrameWindow.h"

#include <SDL.h>

namespace tavrel::stream {

// Releases in reverse order of creation, with SDL_Quit last. Each step is tested because Open can
// fail after creating only some of them.
FrameWindow::~FrameWindow() {
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (started_) SDL_Quit();
}

bool FrameWindow::Open(std::string& error) {
    started_ = SDL_Init(SDL_INIT_VIDEO) == 0;
    if (started_) {
        window_ = SDL_CreateWindow("tavrel stream", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 854, 480,
                                   SDL_WINDOW_RESIZABLE);
        if (window_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
    }
    // A null renderer_ covers all three failures, since each step runs only if the one before it
    // worked.
    if (!renderer_) {
        error = std::string("cannot open a window (") + SDL_GetError() +
                "); use --no-window, --out DIR or --count N";
        return false;
    }
    return true;
}

bool FrameWindow::Poll() {
    SDL_Event event;
    while (SDL_PollEvent(&event))
        if (event.type == SDL_QUIT) return false;
    return true;
}

void FrameWindow::Show(std::span<const std::byte> jpeg) {
    FrameSize size;
    const auto pixels = decoder_.Decode(jpeg, &size);
    // A frame that does not decode leaves the previous picture on screen.
    if (!pixels) return;
    // A texture's size is fixed, so it is replaced only when the frame size changes; size_ starts
    // at 0x0, so the first frame creates it.
    if (size.width != size_.width || size.height != size_.height) {
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING,
                                     size.width, size.height);
        size_ = size;
    }
    if (!texture_) return;
    // The pitch is in bytes: three per pixel, as the decoder packs its rows.
    SDL_UpdateTexture(texture_, nullptr, pixels->data(), size.width * 3);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
}

void FrameWindow::SetStatus(const std::string& status) {
    SDL_SetWindowTitle(window_, ("tavrel stream - " + status).c_str());
}

} // namespace tavrel::stream

#pragma once
// A desktop window with its OpenGL 3.3 core context (SDL2). The frame shown is the default
// framebuffer; closing the window is reported by PumpEvents.
#include "platform/input/DesktopEvent.h"
#include "platform/render/GlContext.h"

#include <memory>
#include <string>
#include <vector>

namespace tavrel {

class Window final : public GlContext {
public:
    // nullptr with a one-line `error` when there is no display or no suitable GL.
    static std::unique_ptr<Window> Open(const std::string& title, int width, int height, std::string& error);
    ~Window() override;

    void MakeCurrent() override;
    int drawableWidth() const override;
    int drawableHeight() const override;

    // Handles pending window events; false once the user has closed the window. Keyboard, mouse
    // and focus events go to `events` when given.
    bool PumpEvents(std::vector<DesktopEvent>* events = nullptr);
    void Present();

private:
    Window(void* window, void* context) : window_(window), context_(context) {}
    void* window_;
    void* context_;
    bool closed_ = false;
};

} // namespace tavrel

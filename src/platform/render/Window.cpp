/*
 * Opens an SDL window with an OpenGL 3.3 core context, turns SDL events into DesktopEvents and
 * shows finished frames. Open either returns a complete window or undoes the steps already taken
 * and returns null with `error` set, so the destructor can assume that window, context and video
 * subsystem all exist. PumpEvents empties the event queue and reports whether the window should
 * stay open; Present swaps the buffers after drawing.
 */
#include "platform/render/Window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace tavrel {

std::unique_ptr<Window> Window::Open(const std::string& title, int width, int height, std::string& error) {
    // Without a display SDL falls back to drivers that show nothing; a window nobody sees is an
    // error, unless a driver was chosen on purpose.
    const bool driverChosen = std::getenv("SDL_VIDEODRIVER") != nullptr;
    // Checked before SDL is started, so there is nothing to undo on this way out.
    if (!driverChosen && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        error = "no display for a window: DISPLAY and WAYLAND_DISPLAY are not set";
        return nullptr;
    }
    // SDL counts the starts of a subsystem, so once this succeeds each failure below, and the
    // destructor, must match it with one SDL_QuitSubSystem.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display for a window: ") + SDL_GetError();
        return nullptr;
    }
    // A display variable can be set while no display answers, so the driver SDL settled on is
    // checked too.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driverChosen && driver && (!std::strcmp(driver, "offscreen") || !std::strcmp(driver, "dummy"))) {
        error = std::string("no display for a window: only the ") + driver + " video driver is available";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // Set before the window is created, because SDL chooses the window's pixel format from these
    // attributes.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    if (!window) {
        // The message is read before the clean-up, as further SDL calls may replace it.
        error = std::string("cannot open a window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        error = std::string("the display offers no OpenGL 3.3 core context: ") + SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // The run paces frames to the wall clock itself; waiting for vertical sync as well would
    // halve the rate on a slow display.
    SDL_GL_SetSwapInterval(0);
    return std::unique_ptr<Window>(new Window(window, context));
}

Window::~Window() {
    // Reverse order of creation: the context goes before the window it was made for, and the
    // subsystem last.
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::MakeCurrent() {
    SDL_GL_MakeCurrent(static_cast<SDL_Window*>(window_), static_cast<SDL_GLContext>(context_));
}

// In pixels, the unit glViewport takes; SDL lets this differ from the window size that mouse
// positions are measured in.
int Window::drawableWidth() const {
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window_), &width, &height);
    return width;
}

int Window::drawableHeight() const {
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window_), &width, &height);
    return height;
}

namespace {

// Letters and digits are mapped by their offset, so KeyCode must keep A to Z and Alpha0 to Alpha9
// consecutive: SDLK_c is 2 past SDLK_a and becomes A + 2. Keys not listed become None.
KeyCode KeyOf(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    switch (key) {
    case SDLK_SPACE:
        return KeyCode::Space;
    case SDLK_RETURN:
        return KeyCode::Return;
    case SDLK_ESCAPE:
        return KeyCode::Escape;
    case SDLK_TAB:
        return KeyCode::Tab;
    case SDLK_BACKSPACE:
        return KeyCode::Backspace;
    case SDLK_LEFT:
        return KeyCode::LeftArrow;
    case SDLK_RIGHT:
        return KeyCode::RightArrow;
    case SDLK_UP:
        return KeyCode::UpArrow;
    case SDLK_DOWN:
        return KeyCode::DownArrow;
    case SDLK_LSHIFT:
        return KeyCode::LeftShift;
    case SDLK_RSHIFT:
        return KeyCode::RightShift;
    default:
        return KeyCode::None;
    }
}

// False for events the desktop rig has no use for.
bool Translate(const SDL_Event& event, SDL_Window* window, DesktopEvent& out) {
    using Type = DesktopEvent::Type;
    int width = 1, height = 1;
    SDL_GetWindowSize(window, &width, &height);
    // Turns window coordinates into fractions from the top left: (400, 150) in an 800 x 600 window
    // becomes (0.5, 0.25). The floor of 1 keeps a window of size zero from dividing by zero.
    auto place = [&](int x, int y) {
        out.x = static_cast<float>(x) / static_cast<float>(std::max(width, 1));
        out.y = static_cast<float>(y) / static_cast<float>(std::max(height, 1));
    };
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // The system repeats key-down events while a key is held; dropping them leaves one KeyDown
        // per press.
        if (event.key.repeat) return false;
        out.type = event.type == SDL_KEYDOWN ? Type::KeyDown : Type::KeyUp;
        out.key = KeyOf(event.key.keysym.sym);
        out.special = event.key.keysym.sym == SDLK_F1    ? DesktopEvent::Special::F1
                      : event.key.keysym.sym == SDLK_F12 ? DesktopEvent::Special::F12
                                                         : DesktopEvent::Special::None;
        // F1 and F12 have no entry in KeyOf and travel in `special` with key None, so both fields
        // are tested before a key is dropped.
        return out.key != KeyCode::None || out.special != DesktopEvent::Special::None;
    case SDL_MOUSEMOTION:
        out.type = Type::MouseMove;
        place(event.motion.x, event.motion.y);
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        out.type = event.type == SDL_MOUSEBUTTONDOWN ? Type::ButtonDown : Type::ButtonUp;
        // Buttons other than right and middle, extra side buttons included, count as left.
        out.button = event.button.button == SDL_BUTTON_RIGHT    ? DesktopEvent::Button::Right
                     : event.button.button == SDL_BUTTON_MIDDLE ? DesktopEvent::Button::Middle
                                                                : DesktopEvent::Button::Left;
        place(event.button.x, event.button.y);
        return true;
    case SDL_MOUSEWHEEL:
        out.type = Type::Wheel;
        // Vertical movement only; a purely sideways scroll arrives as a Wheel event of 0.
        out.wheel = static_cast<float>(event.wheel.y);
        return true;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
            out.type = Type::FocusGained;
        else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            out.type = Type::FocusLost;
        else
            return false;
        return true;
    default:
        return false;
    }
}

} // namespace

// A null `events` still drains the queue and notices a close request, but the input is lost.
// Nothing in the loop clears closed_, so later calls keep returning false. New events are
// appended; the caller's older ones stay in the vector.
bool Window::PumpEvents(std::vector<DesktopEvent>* events) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) closed_ = true;
        // SDL sends SDL_QUIT by itself only when the last window closes, so a window's close
        // request is watched for as well.
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE) closed_ = true;
        // Made afresh for each event, as Translate fills in only the fields its event type uses.
        DesktopEvent translated;
        if (events && Translate(event, static_cast<SDL_Window*>(window_), translated))
            events->push_back(translated);
    }
    return !closed_;
}

void Window::Present() {
    // The back buffer's contents are undefined after a swap, so the next frame has to be drawn in
    // full.
    SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_));
}

} // namespace tavrel

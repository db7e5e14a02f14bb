/*
 * Holds one flag, _isOpen, from which Apply derives the frame's height and the contents'
 * visibility, so opening, closing and waking share one path.
 */
#include "ui/OpenableWindow.h"

#include "platform/canvas/UIRect.h"
#include "platform/reflect/Reflect.h"

namespace tavrel {

UIRect* OpenableWindow::Rect() const {
    if (UIRect* rect = _rect.get()) return rect;
    return GetComponent<UIRect>();
}

void OpenableWindow::Awake() {
    // Must come before Apply, which overwrites a closed window's height: a frame 300 high with a
    // minimum of 40 stores 300 and then shrinks to 40.
    if (_fullHeight <= 0)
        if (UIRect* rect = Rect()) _fullHeight = rect->size.y;
    Apply();
}

void OpenableWindow::Apply() {
    if (UIRect* rect = Rect()) rect->size.y = _isOpen ? _fullHeight : _minHeight;
    for (auto& content : _contents)
        if (GameObject* object = content.get()) object->SetActive(_isOpen);
}

void OpenableWindow::OpenWindow() {
    _isOpen = true;
    Apply();
}

void OpenableWindow::CloseWindow() {
    const bool wasOpen = _isOpen;
    _isOpen = false;
    Apply();
    // Fired last and only on a real change, so a listener sees IsOpen as false and can call
    // CloseWindow again without a loop.
    if (wasOpen) onClosed.Invoke();
}

TAVREL_REGISTER(OpenableWindow) {
    registry.Component<OpenableWindow>("OpenableWindow")
        .Summary("Window that expands to show its contents and shrinks to hide them")
        .TAVREL_FIELD(_rect)
        .TAVREL_FIELD(_fullHeight)
        .TAVREL_FIELD(_minHeight)
        .TAVREL_FIELD(_contents)
        .TAVREL_FIELD(_isOpen)
        .TAVREL_FIELD(onClosed)
        .Property("IsOpen", &OpenableWindow::IsOpen)
        .Method("OpenWindow", &OpenableWindow::OpenWindow)
        .Method("CloseWindow", &OpenableWindow::CloseWindow);
}

} // namespace tavrel

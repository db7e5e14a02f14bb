#pragma once
// A window that folds open and shut: open, it has its full height and shows its contents; closed,
// it shrinks to its minimum height and hides them. The state in the scene data (`_isOpen`) is
// applied when the window wakes, so a window starts looking the way its flag says.
#include "platform/core/Component.h"
#include "platform/core/EventList.h"

#include <vector>

namespace tavrel {

class UIRect;

class OpenableWindow : public Component {
public:
    Ref<UIRect> _rect;                      // the window's frame; empty: the UIRect on this object
    float _fullHeight = 0;                  // 0: the frame's height in the scene data
    float _minHeight = 0;                   // height when closed (a title bar)
    std::vector<Ref<GameObject>> _contents; // shown only while open
    bool _isOpen = false;
    EventList onClosed; // when an open window closes, whoever closed it

    void OpenWindow();
    void CloseWindow();
    bool IsOpen() const { return _isOpen; }

    void Awake() override;

private:
    void Apply();
    UIRect* Rect() const;
};

} // namespace tavrel

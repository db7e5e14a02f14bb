#pragma once
// Font and background colours of a tablet button, selected and not.
#include "platform/math/Math.h"

namespace tavrel::ui {

struct ButtonsColorPalette {
    Color SelectedFontColor{1, 1, 1, 1};
    Color SelectedBGColor{1, 1, 1, 1};
    Color UnselectedFontColor{1, 1, 1, 1};
    Color UnselectedBGColor{1, 1, 1, 1};
};

} // namespace tavrel::ui

#pragma once
// Which corners of a tablet button's background are rounded.
namespace tavrel::ui {

enum class ButtonRoundedCorners : int { TOP = 0, DOWN = 1, LEFT = 2, RIGHT = 3, NONE = 4 };

} // namespace tavrel::ui

#pragma once
// What a stream may ask for: up to 30 frames a second, up to 1920 x 1080. The receiver refuses a
// frame that claims more before it decodes anything, so a forged header cannot make it allocate.
namespace tavrel::stream {

inline constexpr int kMaxFrameWidth = 1920;
inline constexpr int kMaxFrameHeight = 1080;
inline constexpr int kMinFrameSide = 16;
inline constexpr float kMinTimeFrame = 1.0f / 30.0f;

} // namespace tavrel::stream

/*
 * Accumulates pacing figures frame by frame: each call to Shown measures its gap from last_, and
 * the other methods only derive figures from what it stored.
 */
#include "platform/render/FrameTiming.h"

#include <algorithm>
#include <cstdio>

namespace tavrel {

void FrameTiming::Shown(Clock::time_point now) {
    if (frames_ == 0) {
        first_ = windowStart_ = now;
        windowFrames_ = 1;
    } else {
        slowest_ = std::max<std::chrono::duration<double>>(slowest_, now - last_);
    }
    last_ = now;
    ++frames_;
    if (const std::chrono::duration<double> window = now - windowStart_; window >= std::chrono::seconds(1)) {
        // Counts gaps, not frames: a window opened at frame 1 and closed by frame 61 after 1.0 s
        // gives (61 - 1) / 1.0 = 60.
        recentFps_ = (frames_ - windowFrames_) / window.count();
        windowStart_ = now;
        windowFrames_ = frames_;
    }
}

double FrameTiming::seconds() const {
    return std::chrono::duration<double>(last_ - first_).count();
}

double FrameTiming::fps() const {
    const double span = seconds();
    return frames_ > 1 && span > 0 ? (frames_ - 1) / span : 0;
}

std::string FrameTiming::Summary() const {
    char line[128];
    std::snprintf(line, sizeof line, "%d frames in %.2f s: %.1f fps, slowest frame %.1f ms", frames_,
                  seconds(), fps(), slowestMilliseconds());
    return line;
}

} // namespace tavrel

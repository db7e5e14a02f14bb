#pragma once
// The page a browser opens on the receiver: the live view read from /stream.mjpg with fetch() and
// painted on a canvas (so it can tell capture-to-paint delay from each part's X-Capture-Time), the
// frame rate, delay and losses under it, and the training step beside it from /events.
#include <string_view>

namespace tavrel::stream {

std::string_view ViewerPageHtml();

} // namespace tavrel::stream

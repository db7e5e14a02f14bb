/*
 * CaptureFrame throws on every call and leaves its image argument untouched.
 */
#include "streaming/FrameCapture.h"

#include <stdexcept>

namespace tavrel {

void PrepareFrameCapture() {}

void CaptureFrame(Camera&, int, int, CapturedImage&) {
    throw std::runtime_error("no drawing backend yet");
}

} // namespace tavrel

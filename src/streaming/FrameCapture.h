#pragma once
// What the streamer needs of the drawing backend: render one camera off screen and read it back.
#include "streaming/JpegEncoder.h"

namespace tavrel {

class Camera;

// Starts the drawing backend ahead of the first capture. Throws when there is none.
void PrepareFrameCapture();
// Renders `camera` into an off-screen target of width x height and reads it into `image` (reusing
// its buffer). Throws when there is no drawing backend.
void CaptureFrame(Camera& camera, int width, int height, CapturedImage& image);

} // namespace tavrel

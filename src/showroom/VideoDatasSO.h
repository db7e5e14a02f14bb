#pragma once
// The video catalogue of a scene. It is data shared by the scene as a whole, so it sits on a
// catalogue object of its own and the controllers that show videos refer to it; the entries keep
// catalogue order, which decides which of two entries with one key is shown.
#include "platform/core/Component.h"
#include "showroom/VideoIndexes.h"

#include <vector>

namespace tavrel {

class VideoDatasSO : public Component {
public:
    std::vector<tavrel::VideoIndexes> VideoIndexes;
};

} // namespace tavrel

#include "showroom/VideoIndexes.h"

#include "platform/reflect/Reflect.h"

namespace tavrel {

TAVREL_REGISTER(VideoIndexes) {
    registry.Record<VideoIndexes>("VideoIndexes")
        .Field("VideoIndex", &VideoIndexes::VideoIndex)
        .Field("VideoText", &VideoIndexes::VideoText)
        .Field("VideoName", &VideoIndexes::VideoName)
        .Field("Video", &VideoIndexes::Video);
}

} // namespace tavrel

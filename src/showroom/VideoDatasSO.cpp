/*
 * Registers the catalogue's single list for scene data; the lookup by key is left to callers.
 */
#include "showroom/VideoDatasSO.h"

#include "platform/reflect/Reflect.h"

namespace tavrel {

TAVREL_REGISTER(VideoDatasSO) {
    registry.Component<VideoDatasSO>("VideoDatasSO")
        .Summary("Video catalogue: entries looked up by VideoIndex, in list order")
        .TAVREL_FIELD(VideoIndexes);
}

} // namespace tavrel

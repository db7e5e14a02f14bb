/*
 * Registers a catalogue entry as a plain record with no Validate step, so repeated keys raise no
 * error here.
 */
#include "showroom/VideoIndexes.h"

#include "platform/reflect/Reflect.h"

namespace tavrel {

TAVREL_REGISTER(VideoIndexes) {
    registry.Record<VideoIndexes>("VideoIndexes")
        .TAVREL_FIELD(VideoIndex)
        .TAVREL_FIELD(VideoText)
        .TAVREL_FIELD(VideoName)
        .TAVREL_FIELD(Video);
}

} // namespace tavrel

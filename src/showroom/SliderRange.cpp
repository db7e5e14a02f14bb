#include "showroom/SliderRange.h"

#include "platform/reflect/Reflect.h"

#include <sstream>

namespace tavrel {

TAVREL_REGISTER(SliderRange) {
    registry.Record<SliderRange>("SliderRange")
        .TAVREL_FIELD(bottomValue)
        .TAVREL_FIELD(topValue)
        // An empty range has no phase at its single value; a reversed one would pose backwards.
        .Validate([](const SliderRange& range, ReadContext& context) {
            if (range.topValue > range.bottomValue) return;
            std::ostringstream message;
            message << "topValue (" << range.topValue << ") must be greater than bottomValue ("
                    << range.bottomValue << ")";
            ReadContext::Scope scope(context, "topValue");
            context.Error(message.str());
        });
}

} // namespace tavrel

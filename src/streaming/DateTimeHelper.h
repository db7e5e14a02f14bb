#pragma once
// Wall-clock milliseconds since the Unix epoch: the stream's liveness is measured in real time,
// because the receiver ticks in real time whatever the simulated clock does.
#include <cstdint>

namespace tavrel {

class DateTimeHelper {
public:
    static std::int64_t CurrentUnixTimeMillis();
};

} // namespace tavrel

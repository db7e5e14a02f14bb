/*
 * Reads the system clock, so successive results can jump when that clock is adjusted.
 */
#include "streaming/DateTimeHelper.h"

#include <chrono>

namespace tavrel {

std::int64_t DateTimeHelper::CurrentUnixTimeMillis() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

} // namespace tavrel

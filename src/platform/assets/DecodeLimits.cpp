/*
 * Hands out and replaces whole copies of one process-wide value under a mutex, so a reader never
 * sees half an update.
 */
#include "platform/assets/DecodeLimits.h"

#include <mutex>

namespace tavrel {

namespace {
std::mutex g_mutex;
DecodeLimits g_limits; // guarded by g_mutex
} // namespace

DecodeLimits DecodeLimits::Current() {
    std::lock_guard lock(g_mutex);
    return g_limits;
}

void DecodeLimits::Set(const DecodeLimits& limits) {
    std::lock_guard lock(g_mutex);
    g_limits = limits;
}

} // namespace tavrel

#pragma once
// The start of every fuzz target that runs frames: no audio device, and no log on stderr (the
// fuzzer's own output would drown in it). Included by exactly one source of each target.
#include "platform/core/Log.h"

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("TAVREL_AUDIO", "off", 1);
    tavrel::Debug::SetStderrEnabled(false);
    return 0;
}

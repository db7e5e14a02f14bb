// libFuzzer calls this once before the first input: fuzzed scenes may name any of the application's
// types.
#include "app/Module.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tavrel::RegisterAppModule(tavrel::Registry::Instance());
    return 0;
}

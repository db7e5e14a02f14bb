#pragma once
// Types a test program defines for its own cases register as the program starts, outside any
// module's list (src/*/Module.cpp): TAVREL_TEST_REGISTER(Probe) { registry.Component<Probe>(...); }
#include "platform/reflect/Registry.h"

namespace tavrel::test {

struct TestTypeRegistrar {
    explicit TestTypeRegistrar(void (*registration)(Registry&)) { registration(Registry::Instance()); }
};

} // namespace tavrel::test

#define TAVREL_TEST_REGISTER(Tag)                                                                            \
    static void RegisterTestType_##Tag(::tavrel::Registry& registry);                                        \
    static const ::tavrel::test::TestTypeRegistrar testTypeRegistrar_##Tag{&RegisterTestType_##Tag};         \
    static void RegisterTestType_##Tag([[maybe_unused]] ::tavrel::Registry& registry)

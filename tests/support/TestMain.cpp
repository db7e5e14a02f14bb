// The main of every test program: registers the modules the program links (its line in
// tests/CMakeLists.txt), then runs the tests.
#include <gtest/gtest.h>

namespace tavrel::test {
// Written by tests/CMakeLists.txt for each program from its line of the table.
void RegisterTestedModules();
} // namespace tavrel::test

int main(int argc, char** argv) {
    tavrel::test::RegisterTestedModules();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

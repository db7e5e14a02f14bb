/*
 * Checks reading files under a size limit and parsing JSON under a nesting limit. The file test
 * works in a temporary folder that SetUp fills and TearDown removes, while the JSON tests parse
 * strings in memory. Both readers return false on failure and describe it in an error argument,
 * which for JSON can also carry a pointer to the place.
 */
#include "platform/core/InputFile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace tavrel {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

class InputFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The process ID and the test name keep runs at the same time out of each other's folder.
        // A folder left by an earlier process with the same ID is removed before the new one is
        // filled.
        dir = fs::temp_directory_path() / ("tavrel-input-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "folder");
        // Seven characters and a space make exactly the 8 bytes of the limit; the next file is one
        // byte over. Each temporary stream closes at the end of its statement, so the bytes are on
        // disk before a test reads them.
        std::ofstream(dir / "eight.json") << "[1,2,3] ";
        std::ofstream(dir / "nine.json") << "[1,2,3]  ";
        ASSERT_EQ(::mkfifo((dir / "fifo.json").c_str(), 0600), 0);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(InputFiles, OnlyRegularFilesUpToTheLimitAreRead) {
    struct Case {
        fs::path path;
        const char* error; // "" when the file reads
    };
    // A FIFO would block a plain open until a writer comes; /dev/zero would fill memory.
    for (const Case& c :
         {Case{dir / "eight.json", ""}, Case{dir / "nine.json", "larger than the limit of 8 bytes"},
          Case{dir / "missing.json", "cannot read the file: No such file"},
          Case{dir / "folder", "not a regular file (a directory)"},
          Case{dir / "fifo.json", "not a regular file (a FIFO)"},
          Case{"/dev/zero", "not a regular file (a device)"}}) {
        std::string text, error;
        const bool read = ReadInputFile(c.path, 8, text, error);
        EXPECT_EQ(read, *c.error == '\0') << c.path;
        EXPECT_THAT(error, HasSubstr(c.error)) << c.path;
        if (read) {
            // The trailing space is still there: the text comes back as it is in the file.
            EXPECT_EQ(text, "[1,2,3] ");
        }
    }
}

// Nested(3) gives "[[[]]]", that is, depth arrays inside one another with the innermost empty.
std::string Nested(int depth) {
    return std::string(static_cast<std::size_t>(depth), '[') +
           std::string(static_cast<std::size_t>(depth), ']');
}

TEST(JsonInput, NestingIsLimitedWithThePointerWhereItWasPassed) {
    nlohmann::json json;
    JsonInputError error;
    EXPECT_TRUE(ParseJsonInput(Nested(kMaxJsonDepth), json, error)) << error.message;

    // Brackets in strings and comments do not count; keys and positions make up the pointer.
    const std::string prefix = R"({"a": [0, "[[{", /* [[[ */ {"k/ey": )";
    // The prefix has already opened an object, an array and an object, so these arrays reach
    // kMaxJsonDepth + 1 levels, one too many.
    const std::string deep = Nested(kMaxJsonDepth - 2);
    EXPECT_FALSE(ParseJsonInput(prefix + deep + "}]}", json, error));
    // The slash in the key is written as ~1 in a JSON pointer. This names the first array of deep,
    // at level 4, and each "/0" goes one level down, so kMaxJsonDepth - 3 of them end at the first
    // level past the limit.
    std::string pointer = "/a/2/k~1ey";
    for (int i = 0; i < kMaxJsonDepth - 3; ++i)
        pointer += "/0";
    EXPECT_EQ(error.pointer, pointer);
    EXPECT_EQ(error.message, "JSON nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");

    // Far past the limit is refused the same way, quickly and without recursion.
    EXPECT_FALSE(ParseJsonInput(Nested(1'000'000), json, error));
    EXPECT_THAT(error.message, HasSubstr("nested deeper"));
}

TEST(JsonInput, SyntaxErrorsGiveLineAndColumn) {
    nlohmann::json json;
    JsonInputError error;
    EXPECT_FALSE(ParseJsonInput("{\n  // note\n  \"a\": }", json, error));
    // Both numbers count from 1. The comment line counts as a line, and the closing brace stands
    // after two spaces, the key, the colon and a space, in column 8.
    EXPECT_THAT(error.message, HasSubstr("malformed JSON at line 3, column 8"));
    EXPECT_TRUE(error.pointer.empty());
}

} // namespace
} // namespace tavrel

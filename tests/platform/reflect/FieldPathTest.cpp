/*
 * Reads and writes members of a registered component through text paths such as
 * "_parts[1]._sliderValue". The registration supplies the names that paths and error messages use,
 * and the fixture fills one probe that each test addresses. Reads also reach computed properties
 * and single parts of a value, while writes to those are refused. A path that cannot be followed
 * throws, whereas a value of the wrong type is reported through the ReadContext.
 */
#include "platform/reflect/FieldPath.h"
#include "platform/reflect/Reflect.h"
#include "support/TestTypes.h"
#include "support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tavrel::test {

struct PathPart {
    std::string _name;
    float _sliderValue = 0;
};

class FieldPathProbe : public Component {
public:
    std::vector<PathPart> _parts;
    Color tint{1, 0.5f, 0.25f, 0.75f};
    int count = 0;
    // Registered as a property without a setter: with count at 3 it reads as 6, and writing to it
    // throws.
    int Doubled() const { return count * 2; }
};

} // namespace tavrel::test

TAVREL_TEST_REGISTER(FieldPathProbe) {
    using tavrel::test::FieldPathProbe;
    registry.Record<tavrel::test::PathPart>("PathPart")
        .Field("_name", &tavrel::test::PathPart::_name)
        .Field("_sliderValue", &tavrel::test::PathPart::_sliderValue);
    registry.Component<FieldPathProbe>("FieldPathProbe")
        .Field("_parts", &FieldPathProbe::_parts)
        .Field("tint", &FieldPathProbe::tint)
        .Field("count", &FieldPathProbe::count)
        .Property("Doubled", &FieldPathProbe::Doubled);
}

namespace {

using namespace tavrel;
using ::testing::HasSubstr;

class FieldPaths : public ::testing::Test {
protected:
    // A list entry can be picked by position or by its _name, so _parts[1] and _parts[Backrest]
    // are the same entry.
    void SetUp() override {
        probe = &world.Create("P").AddComponent<test::FieldPathProbe>();
        probe->_parts = {{"Height", 0.25f}, {"Backrest", 0.5f}};
        probe->count = 3;
    }
    test::TestWorld world;
    test::FieldPathProbe* probe = nullptr;
};

TEST_F(FieldPaths, ReadNamesIndexesPropertiesAndValueParts) {
    struct Case {
        const char* path;
        Json expected;
    };
    for (const Case& c :
         {Case{"count", 3}, Case{"_parts[1]._sliderValue", 0.5}, Case{"_parts[0]._name", "Height"},
          Case{"_parts[Backrest]._sliderValue", 0.5}, Case{"enabled", true}, Case{"Doubled", 6},
          Case{"tint[3]", 0.75}, Case{"_parts", Json::array()}}) {
        const Json actual = ReadFieldPath(*probe, c.path);
        // An array as the expected value only marks the case: the number of entries is compared,
        // not their content.
        if (c.expected.is_array())
            EXPECT_EQ(actual.size(), 2u) << c.path;
        else
            EXPECT_EQ(actual, c.expected) << c.path;
    }
}

TEST_F(FieldPaths, BadPathsSayWhichSegmentFailed) {
    struct Case {
        const char* path;
        const char* message;
    };
    // Each message names the part that failed. A colour accepts a number in brackets, so tint[7]
    // fails on its range, while tint[Red] fails because names only pick entries of lists.
    for (const Case& c :
         {Case{"_parts[2]._sliderValue", "index 2 is past the end of '_parts' (2 items)"},
          Case{"_parts[0]._speed", "PathPart has no field '_speed'"},
          Case{"count[0].x", "'count' is not a list"}, Case{"tint[7]", "does not fit the value"},
          Case{"_parts[x]", "'_parts' has no entry named 'x' (Height, Backrest)"},
          Case{"_parts[]", "empty []"}, Case{"_parts[0", "unclosed ["},
          Case{"tint[Red]", "'tint' is not a list"}, Case{"", "empty field path"}}) {
        try {
            // Called inside a try block because the text of the exception matters. ADD_FAILURE
            // does not end the test, so the remaining paths are still checked.
            ReadFieldPath(*probe, c.path);
            ADD_FAILURE() << c.path << " did not throw";
        } catch (const std::invalid_argument& error) {
            EXPECT_THAT(error.what(), HasSubstr(c.message)) << c.path;
        }
    }
}

TEST_F(FieldPaths, WritesReachNestedFieldsButNotPartsOfAValue) {
    // Gathers reported errors in one string. The values written below refer to no object or asset,
    // so both resolvers return nothing.
    struct Context final : ReadContext {
        GameObject* ResolveObject(std::string_view) override { return nullptr; }
        std::string ResolveAsset(std::string_view) override { return {}; }
        std::string errors;
        void Report(const std::string& message) override { errors += message; }
    } context;
    WriteFieldPath(*probe, "_parts[1]._sliderValue", 0.9, context);
    EXPECT_FLOAT_EQ(probe->_parts[1]._sliderValue, 0.9f);
    // The path is good and the value is not, so this reports instead of throwing and count keeps
    // its 3.
    WriteFieldPath(*probe, "count", "many", context);
    EXPECT_THAT(context.errors, HasSubstr("expected an integer"));
    EXPECT_EQ(probe->count, 3);
    WriteFieldPath(*probe, "_parts[Height]._sliderValue", 0.4, context);
    EXPECT_FLOAT_EQ(probe->_parts[0]._sliderValue, 0.4f);
    WriteFieldPath(*probe, "enabled", false, context);
    EXPECT_FALSE(probe->enabled());
    // The same path can be read, but a colour can only be written whole.
    EXPECT_THROW(WriteFieldPath(*probe, "tint[3]", 0.1, context), std::invalid_argument);
    EXPECT_THROW(WriteFieldPath(*probe, "Doubled", 8, context), std::invalid_argument);
}

} // namespace

// Records written as JSON from the registry: registration order, the value types' own spelling, and
// a format hook that takes over only the fields it asks for.
#include "platform/reflect/RecordJson.h"
#include "platform/reflect/Reflect.h"
#include "support/TestTypes.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace tavrel {
namespace {

struct Sample {
    int count = 3;
    std::optional<std::string> note;
    float ratio = 0.5f;
    std::string text = "a\"b\n\xC4\x8D";
};

TAVREL_TEST_REGISTER(RecordJsonSample) {
    registry.Record<Sample>("RecordJsonSample")
        .TAVREL_FIELD(count)
        .TAVREL_FIELD(note)
        .TAVREL_FIELD(ratio)
        .Field("Text", &Sample::text);
}

TEST(RecordJson, WritesFieldsInRegistrationOrderAndLetsTheHookSpellSome) {
    Sample sample;
    EXPECT_EQ(RecordToJson(sample),
              "{\"count\":3,\"note\":null,\"ratio\":0.5,\"Text\":\"a\\\"b\\n\xC4\x8D\"}");

    RecordJsonFormat format;
    format.field = [](const FieldInfo& field, const void*, std::string& out) {
        if (field.name != "note") return false;
        out += "\"absent\"";
        return true;
    };
    sample.text = "bad \xFF byte";
    EXPECT_EQ(RecordToJson(sample, format),
              "{\"count\":3,\"note\":\"absent\",\"ratio\":0.5,\"Text\":\"bad \xEF\xBF\xBD byte\"}");
}

} // namespace
} // namespace tavrel

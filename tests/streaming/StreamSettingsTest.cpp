/*
 * Loads a one-object scene around each table row's streamer fields and checks what the loader
 * reports. A row with an empty error must load; any other row must give a single error whose text
 * contains the row's text. No streamer runs here, so the rows cover only what loading a scene
 * accepts.
 */
#include "platform/core/Log.h"
#include "platform/scene/SceneLoader.h"

#include <gtest/gtest.h>

namespace tavrel {
namespace {

struct Setting {
    const char* fields; // the streamer's fields in the scene file
    const char* error;  // empty: the scene loads
};

class StreamSettings : public ::testing::TestWithParam<Setting> {};

TEST_P(StreamSettings, OutOfRangeIsALoadErrorNamingTheField) {
    // The row's fields are pasted between the braces of "fields", so each row must be a
    // comma-separated list of JSON members without braces of its own.
    const std::string text = std::string(R"({ "format": "tavrel-scene/1", "objects": [ { "name": "S",
        "components": [ { "type": "StreamingSendTest", "fields": { )") +
                             GetParam().fields + " } } ] } ] }";
    const SceneLoadResult result = LoadSceneText(text, "stream.json");
    if (!*GetParam().error) {
        EXPECT_TRUE(result.ok()) << (result.errors.empty() ? "" : result.errors[0].ToString());
        return;
    }
    // The assertion is fatal because the next check reads errors[0], which an empty list does not
    // have.
    ASSERT_EQ(result.errors.size(), 1u);
    // A substring is enough, so a row may give just the start: "TimeFrame: must be 1/30 s" also
    // matches the message that goes on "to 3600 s".
    EXPECT_NE(result.errors[0].ToString().find(GetParam().error), std::string::npos)
        << result.errors[0].ToString();
}

// 0.0333 lies just under 1/30 (0.03333...) and still has to load, while 0.02 must fail.
INSTANTIATE_TEST_SUITE_P(
    Streaming, StreamSettings,
    ::testing::Values(Setting{R"("TimeFrame": 0.0333, "Width": 1920, "Height": 1080, "Quality": 100,
                   "ReceiverAddress": "192.168.1.20", "TickListenAddress": "0.0.0.0", "SendState": true)",
                              ""},
                      Setting{R"("TimeFrame": 0.02)", "TimeFrame: must be 1/30 s to 3600 s"},
                      Setting{R"("TimeFrame": 0)", "TimeFrame: must be 1/30 s"},
                      Setting{R"("Width": 1921)", "Width: must be 16 to 1920, not 1921"},
                      Setting{R"("Height": 0)", "Height: must be 16 to 1080, not 0"},
                      Setting{R"("Quality": 101)", "Quality: must be 1 to 100"},
                      Setting{R"("ReceiverPort": 70000)", "ReceiverPort: must be a port"},
                      Setting{R"("SenderPort": 0)", "SenderPort: must be a port"},
                      Setting{R"("ReceiverAddress": "laptop.local")",
                              "ReceiverAddress: must be an IPv4 address"},
                      Setting{R"("TickListenAddress": "")", "TickListenAddress: must be an IPv4 address"}));

} // namespace
} // namespace tavrel

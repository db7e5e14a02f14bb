// The whole headset path under Khronos' core validation layer, through the Xlib/GLX binding in a
// window under Xvfb (Debian's 1.0.20 layer wrongly refuses the EGL binding): a session that starts,
// goes through headset off and on, reads hands or controllers, submits both eyes and ends, with
// nothing reported. With CI=true a missing layer or X server fails instead of skipping.
#include "XrRun.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <string>

namespace tavrel {
namespace {

bool InCi() {
    const char* ci = std::getenv("CI");
    return ci && std::string(ci) == "true";
}

using ValidationLayer = test::XrRun;

TEST_F(ValidationLayer, ReportsNothingForAWholeSessionWithHandsOrControllers) {
    if (test::Shell("command -v xvfb-run").exitCode != 0) {
        if (InCi()) FAIL() << "xvfb-run is not installed (package xvfb)";
        GTEST_SKIP() << "xvfb-run is not installed (package xvfb)";
    }
    for (const char* hands : {"true", "false"}) {
        const auto outcome =
            Run(std::string(R"({"period": 0.05, "pace": "none", "hands": )") + hands +
                    R"(, "events": [{"at": 0.5, "do": "headset-off"}, {"at": 0.7, "do": "headset-on"}],
                    "right": [[0, 0.2, 1.2, -0.3, 0, 0], [0.9, 0.2, 1.2, -0.3, 0, 1]]})",
                "run scenes/showroom.json --xr --window --size 160x90 --seconds 1.2",
                "ASAN_OPTIONS=detect_leaks=0 XR_ENABLE_API_LAYERS=XR_APILAYER_LUNARG_core_validation "
                "XR_CORE_VALIDATION_EXPORT_TYPE=text xvfb-run -a -s '-screen 0 640x480x24' ");
        if (outcome.output.find("Core Validation output type") == std::string::npos) {
            if (InCi()) FAIL() << "the core validation layer did not load:\n" << outcome.output;
            GTEST_SKIP() << "the core validation layer is not installed (openxr-layer-corevalidation)";
        }
        ASSERT_EQ(outcome.exitCode, 0) << "hands " << hands << "\n" << outcome.output;
        // What the layer reports comes as VUID lines naming the objects involved.
        EXPECT_THAT(outcome.output, ::testing::Not(::testing::HasSubstr("VUID"))) << outcome.output;
        EXPECT_THAT(outcome.output, ::testing::Not(::testing::HasSubstr("Objects:"))) << outcome.output;
        EXPECT_THAT(outcome.output, ::testing::HasSubstr("XR: session EXITING"));
        EXPECT_EQ(Report()["errors"], nlohmann::json::array());
    }
}

} // namespace
} // namespace tavrel

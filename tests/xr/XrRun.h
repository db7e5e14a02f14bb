#pragma once
// Runs `tavrel-vr` against the simulated headset the build makes (tools/xr-test-runtime), with a
// script of what the headset does, and reads back the runtime's report of the run.
#include "support/Shell.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace tavrel::test {

class XrRun : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("tavrel-xr-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::filesystem::path Write(const std::string& name, const std::string& text) {
        std::ofstream(folder / name) << text;
        return folder / name;
    }
    // `tavrel-vr <arguments>` with the test runtime playing `script` (JSON text); `prefix` goes
    // before the program (more of the environment, a wrapper such as xvfb-run).
    ShellOutcome Run(const std::string& script, const std::string& arguments,
                     const std::string& prefix = "") {
        const auto scriptFile = Write("headset.json", script);
        // Under the address sanitizer the leak checker's own thread tracer sometimes crashes as a
        // headset run goes down (the run exits 0 without it), so headset runs keep the address and
        // undefined-behaviour checks but not the leak check.
        return Shell("ASAN_OPTIONS=detect_leaks=0 XR_RUNTIME_JSON=" TAVREL_XR_TEST_RUNTIME_JSON
                     " TAVREL_XR_TEST_SCRIPT=" +
                     scriptFile.string() + " TAVREL_XR_TEST_REPORT=" + (folder / "report.json").string() +
                     " " + prefix + TAVREL_BINARY_DIR "/tavrel-vr " + arguments);
    }
    // What the test runtime saw: frames, states entered, mistakes in the use of the API.
    nlohmann::json Report() const {
        std::ifstream in(folder / "report.json");
        if (!in) return nlohmann::json::object();
        return nlohmann::json::parse(in);
    }

    std::filesystem::path folder;
};

} // namespace tavrel::test

#pragma once
// Runs a shell command from the source folder (audio off) and keeps its exit code and output.
#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace tavrel::test {

struct ShellOutcome {
    int exitCode;
    std::string output; // stdout and stderr together
};

inline ShellOutcome Shell(const std::string& command) {
    ShellOutcome outcome{-1, {}};
    const std::string line = "cd " TAVREL_SOURCE_DIR " && TAVREL_AUDIO=off " + command + " 2>&1";
    FILE* pipe = popen(line.c_str(), "r");
    if (!pipe) return outcome;
    std::array<char, 4096> buffer;
    while (std::size_t read = std::fread(buffer.data(), 1, buffer.size(), pipe))
        outcome.output.append(buffer.data(), read);
    const int status = pclose(pipe);
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

} // namespace tavrel::test

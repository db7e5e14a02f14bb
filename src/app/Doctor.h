#pragma once
// `tavrel-vr doctor`: one headless pre-flight for whoever deploys the application to a ward. Each
// check prints one line, "ok   name: detail", "FAIL name: detail" or "info name: detail"; the
// command exits 0 only when no line is FAIL. What it looks at: the report and finished addresses of
// the launch configuration, reached as the application would reach them (through the proxy in
// effect: name lookup, connection, TLS, an HTTP answer, and the clock against the server's Date),
// the data folder (writable, with room for the outbox), the frame streamer's ports, GL, and
// whether an OpenXR runtime is installed (told, never a failure: a desktop has none).
#include "streaming/Sender.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

namespace tavrel {

struct DoctorOptions {
    std::optional<std::string> intentJson;
    std::optional<std::filesystem::path> intentFile;
    std::filesystem::path dataFolder; // empty: the application's default
    std::uint64_t maxFileBytes = 64ull << 20;
    int receiverPort = Sender::RECEIVER_PORT; // where the frame streamer sends
    int tickPort = Sender::SENDER_PORT;       // where it listens for the receiver's ticks
};

int DoctorCommand(const DoctorOptions& options, std::ostream& out, std::ostream& err);

} // namespace tavrel

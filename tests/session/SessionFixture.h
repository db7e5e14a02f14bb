#pragma once
// Shared pieces of the session tests: the process-wide configuration set for one test and put back,
// a port that refuses connections, and frame loops that wait for outcomes arriving in real time.
#include "platform/core/Runtime.h"
#include "platform/intent/LaunchIntent.h"
#include "session/GlobalsManager.h"
#include "support/RefusingPort.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <thread>

namespace tavrel::test {

// Starts from fresh session records with the identifier and the two addresses the uploader reads,
// and drops them (and any launch intent) again afterwards, so no test sees another's session.
class ScopedSession {
public:
    ScopedSession(std::optional<std::string> sessionId, std::optional<std::string> reportsUrl,
                  std::optional<std::string> finishedUrl) {
        // Tests never make a sound, wherever they run; must be set before the device first opens.
        setenv("TAVREL_AUDIO", "off", 1);
        GlobalsManager::Reset();
        auto& configuration = GlobalsManager::ConfigurationManager();
        configuration.set_SessionID(std::move(sessionId));
        configuration.set_ReportsUrl(std::move(reportsUrl));
        configuration.set_FinishedUrl(std::move(finishedUrl));
    }
    ~ScopedSession() {
        LaunchIntent::SetSource(nullptr);
        GlobalsManager::Reset();
    }
    ScopedSession(const ScopedSession&) = delete;
    ScopedSession& operator=(const ScopedSession&) = delete;
};

// Runs frames until `done` holds or `limit` of real time has passed; true when it held. For outcomes
// that arrive from the network, not for checking simulated timing.
inline bool FramesUntil(Runtime& runtime, const std::function<bool()>& done,
                        std::chrono::milliseconds limit = std::chrono::seconds(5)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        runtime.RunFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace tavrel::test

#pragma once
// Shared pieces of the session tests: the process-wide configuration set for one test and put back,
// a port that refuses connections, and frame loops that wait for outcomes arriving in real time.
#include "platform/core/MainThreadQueue.h"
#include "platform/core/Runtime.h"
#include "platform/intent/LaunchIntent.h"
#include "session/GlobalsManager.h"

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

// Sets the identifier and the two addresses the uploader reads, and clears them (and any launch
// intent) again afterwards, so no test sees another's session.
class ScopedSession {
public:
    ScopedSession(std::optional<std::string> sessionId, std::optional<std::string> reportsUrl,
                  std::optional<std::string> finishedUrl) {
        // Tests never make a sound, wherever they run; must be set before the device first opens.
        setenv("TAVREL_AUDIO", "off", 1);
        MainThreadQueue::Instance().Drain();
        auto& configuration = GlobalsManager::ConfigurationManager();
        configuration.set_SessionID(std::move(sessionId));
        configuration.set_ReportsUrl(std::move(reportsUrl));
        configuration.set_FinishedUrl(std::move(finishedUrl));
    }
    ~ScopedSession() {
        auto& configuration = GlobalsManager::ConfigurationManager();
        configuration.set_SessionID(std::nullopt);
        configuration.set_ReportsUrl(std::nullopt);
        configuration.set_FinishedUrl(std::nullopt);
        LaunchIntent::SetSource(nullptr);
        MainThreadQueue::Instance().Drain();
    }
    ScopedSession(const ScopedSession&) = delete;
    ScopedSession& operator=(const ScopedSession&) = delete;
};

// A loopback port that is bound but not listening: connecting is refused for as long as it lives,
// and no other program can take the port meanwhile.
class RefusingPort {
public:
    RefusingPort() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
    }
    ~RefusingPort() { ::close(fd_); }
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    int fd_ = -1;
    int port_ = 0;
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

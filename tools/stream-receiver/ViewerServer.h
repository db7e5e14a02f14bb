#pragma once
// The receiver's web face: GET / (the viewer page), /stream.mjpg (the frames as multipart JPEG
// parts, each with X-Capture-Time and X-Frame-Id), /state (the state document) and /events (the same
// as server-sent events, on every change). One thread serves every viewer with non-blocking sockets,
// so a viewer that stops reading only holds its own connection: each one is sent the newest frame
// once it has taken the last, never a queue. Bad requests get 400 and are closed; past the
// connection limit a new viewer gets 503; a request that does not arrive in time, or a viewer that
// takes nothing for a long while, is closed.
#include "stream-receiver/CastHub.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>

namespace tavrel::stream {

struct ViewerServerLimits {
    int maxConnections = 32;
    std::size_t maxRequestBytes = 8192;
    std::chrono::milliseconds requestTimeout{5000};
    std::chrono::milliseconds stalledTimeout{20000}; // a viewer that takes no byte for this long
    std::chrono::milliseconds keepAlive{10000};      // a comment on /events when nothing changed
};

class ViewerServer {
public:
    // Listens on `address`:`port` (port 0: one the system picks). Throws std::runtime_error with
    // the reason when it cannot.
    ViewerServer(CastHub& hub, const std::string& address, int port, ViewerServerLimits limits = {});
    ~ViewerServer();
    ViewerServer(const ViewerServer&) = delete;
    ViewerServer& operator=(const ViewerServer&) = delete;

    int port() const { return port_; }
    int connections() const { return connections_.load(); }

private:
    void Run();

    CastHub& hub_;
    ViewerServerLimits limits_;
    int listener_ = -1;
    int port_ = 0;
    int stop_ = -1;
    std::atomic<int> connections_{0};
    std::thread thread_;
};

} // namespace tavrel::stream

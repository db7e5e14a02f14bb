/*
 * Serves the viewer page, the state and two endless streams over HTTP from a single thread built
 * around poll. The constructor binds the socket and starts Run; the destructor signals stop_ and
 * joins it. Each connection begins as a request, and route turns it into a stream, an events feed
 * or a single answer that closes once sent. On each round Run accepts, reads, applies the
 * timeouts, then lets feed fill an empty output buffer from the hub and flush send what the socket
 * takes. A slow viewer therefore delays nobody else and skips to the newest frame.
 */
#include "stream-receiver/ViewerServer.h"

#include "stream-receiver/ViewerPage.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <list>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <stdexcept>
#include <string_view>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace tavrel::stream {
namespace {

using Clock = std::chrono::steady_clock;
// Kept without the leading dashes: the Content-Type names it as it stands, while each part puts
// "--" before it.
constexpr std::string_view kBoundary = "tavrelframe";

// A connection leaves request once and never returns to it, so one connection serves one request.
// closing means that the descriptor is closed as soon as out has been sent.
enum class Kind { request, stream, events, closing };

// One viewer's state, used only by the server thread and so without a lock. out holds the bytes
// being sent and sent how many have gone; frameSent and stateSent hold the hub's sequence numbers,
// where 0 means nothing yet, as the hub counts from 1.
struct Connection {
    int fd = -1;
    Kind kind = Kind::request;
    std::string in;
    std::string out;
    std::size_t sent = 0;
    std::uint64_t frameSent = 0;
    std::uint64_t stateSent = 0;
    Clock::time_point opened;
    Clock::time_point lastProgress;
    Clock::time_point lastEvent;
    bool closed = false;

    bool pending() const { return sent < out.size(); }
};

std::string Head(int status, std::string_view reason, std::string_view type, std::size_t length) {
    std::string head = "HTTP/1.1 " + std::to_string(status) + " " + std::string(reason) +
                       "\r\nContent-Type: " + std::string(type) +
                       "\r\nContent-Length: " + std::to_string(length) +
                       "\r\nCache-Control: no-store\r\nConnection: close\r\n\r\n";
    return head;
}

std::string Plain(int status, std::string_view reason) {
    const std::string body = std::to_string(status) + " " + std::string(reason) + "\n";
    return Head(status, reason, "text/plain; charset=utf-8", body.size()) + body;
}

// Has no Content-Length, because the body goes on until one side closes the connection.
std::string StreamHead(std::string_view type) {
    return "HTTP/1.1 200 OK\r\nContent-Type: " + std::string(type) +
           "\r\nCache-Control: no-store\r\nConnection: close\r\nX-Content-Type-Options: nosniff\r\n\r\n";
}

// Content-Length lets a reader cut out the image without searching the JPEG data for the boundary.
void AppendFramePart(std::string& out, const CastFrame& frame) {
    out += "--";
    out += kBoundary;
    out += "\r\nContent-Type: image/jpeg\r\nContent-Length: " + std::to_string(frame.jpeg.size()) +
           "\r\nX-Frame-Id: " + std::to_string(frame.frameId) +
           "\r\nX-Capture-Time: " + std::to_string(frame.captureTimeMillis) + "\r\n\r\n";
    out.append(reinterpret_cast<const char*>(frame.jpeg.data()), frame.jpeg.size());
    out += "\r\n";
}

[[noreturn]] void Fail(const std::string& what) {
    throw std::runtime_error(what + ": " + std::strerror(errno));
}

} // namespace

ViewerServer::ViewerServer(CastHub& hub, const std::string& address, int port, ViewerServerLimits limits)
    : hub_(hub), limits_(limits) {
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_port = htons(static_cast<std::uint16_t>(port));
    if (inet_pton(AF_INET, address.c_str(), &local.sin_addr) != 1)
        throw std::runtime_error("not an IPv4 address: " + address);
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (listener_ < 0) Fail("cannot create the viewers' socket");
    // Lets a restarted receiver bind again while old connections on the port are still in
    // TIME_WAIT.
    const int one = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
        ::listen(listener_, 128) != 0) {
        const std::string reason = "cannot listen on " + address + ":" + std::to_string(port);
        ::close(listener_);
        Fail(reason);
    }
    // With port 0 the system picks a free port, so the real number is read back after binding.
    socklen_t length = sizeof local;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&local), &length);
    port_ = ntohs(local.sin_port);
    stop_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    // Started last, since Run uses the listener and the stop handle from its first round.
    thread_ = std::thread([this] { Run(); });
}

ViewerServer::~ViewerServer() {
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto written = ::write(stop_, &one, sizeof one);
    // Joined before the handles are closed, as Run polls both until it leaves its loop.
    thread_.join();
    ::close(stop_);
    ::close(listener_);
}

void ViewerServer::Run() {
    // A list keeps its elements in place, so the pointers in polledConnections stay valid when new
    // viewers are added during a round.
    std::list<Connection> connections;
    std::vector<pollfd> polled;
    std::vector<Connection*> polledConnections;
    std::vector<char> buffer(4096);

    // Only marks the entry, which is removed at the end of the round, because polledConnections
    // may still point to it. The flag also prevents a second close of a descriptor number the
    // system may have given out again.
    const auto close = [&](Connection& connection) {
        if (connection.closed) return;
        ::close(connection.fd);
        connection.closed = true;
    };
    const auto answer = [&](Connection& connection, std::string response) {
        connection.out = std::move(response);
        connection.sent = 0;
        connection.kind = Kind::closing;
    };
    const auto route = [&](Connection& connection) {
        const std::size_t end = connection.in.find("\r\n\r\n");
        // A request can arrive in pieces, so an unfinished head just waits for more bytes until it
        // passes the limit.
        if (end == std::string::npos) {
            if (connection.in.size() > limits_.maxRequestBytes)
                answer(connection, Plain(431, "Request Header Fields Too Large"));
            return;
        }
        const std::string_view head(connection.in.data(), end);
        const std::string_view line = head.substr(0, head.find("\r\n"));
        const std::size_t space = line.find(' ');
        // For "GET /state?x=1 HTTP/1.1" the spaces are at 3 and 14, so the path is the 10
        // characters from 4, cut at the question mark to "/state". A line lacking either space
        // ends in npos and gets 400.
        const std::size_t second = space == std::string_view::npos ? space : line.find(' ', space + 1);
        if (second == std::string_view::npos || !line.substr(second + 1).starts_with("HTTP/1.")) {
            answer(connection, Plain(400, "Bad Request"));
            return;
        }
        const std::string_view method = line.substr(0, space);
        std::string_view path = line.substr(space + 1, second - space - 1);
        path = path.substr(0, path.find('?'));
        if (method != "GET") {
            answer(connection, Plain(405, "Method Not Allowed"));
            return;
        }
        if (path == "/") {
            const std::string_view page = ViewerPageHtml();
            answer(connection, Head(200, "OK", "text/html; charset=utf-8", page.size()) + std::string(page));
        } else if (path == "/state") {
            const std::string& json = hub_.state()->json;
            answer(connection, Head(200, "OK", "application/json", json.size()) + json);
        } else if (path == "/stream.mjpg") {
            connection.kind = Kind::stream;
            connection.out = StreamHead("multipart/x-mixed-replace; boundary=" + std::string(kBoundary));
            connection.sent = 0;
        } else if (path == "/events") {
            connection.kind = Kind::events;
            connection.out = StreamHead("text/event-stream");
            connection.sent = 0;
        } else {
            answer(connection, Plain(404, "Not Found"));
        }
        connection.in.clear();
        if (connection.kind == Kind::stream || connection.kind == Kind::events) {
            // Events are small, and without this the kernel could hold them back to join them with
            // later data.
            const int one = 1;
            ::setsockopt(connection.fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        }
    };
    // Gives a streaming viewer that has taken everything the newest frame or state it has not seen.
    const auto feed = [&](Connection& connection, Clock::time_point now) {
        // A part once begun must be finished, or the viewer would lose its place in the stream. If
        // frames 6, 7 and 8 are published while 5 is still going out, the next part is 8. This
        // also puts the response head ahead of the first part.
        if (connection.pending()) return;
        connection.out.clear();
        connection.sent = 0;
        if (connection.kind == Kind::stream) {
            const auto frame = hub_.frame();
            if (frame && frame->sequence > connection.frameSent) {
                AppendFramePart(connection.out, *frame);
                connection.frameSent = frame->sequence;
            }
        } else if (connection.kind == Kind::events) {
            const auto state = hub_.state();
            if (state->sequence > connection.stateSent) {
                connection.out = "data: " + state->json + "\n\n";
                connection.stateSent = state->sequence;
                connection.lastEvent = now;
            } else if (now - connection.lastEvent > limits_.keepAlive) {
                connection.out = ": keep-alive\n\n";
                connection.lastEvent = now;
            }
        }
    };
    const auto flush = [&](Connection& connection, Clock::time_point now) {
        while (connection.pending()) {
            const ssize_t sent = ::send(connection.fd, connection.out.data() + connection.sent,
                                        connection.out.size() - connection.sent, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (sent < 0) {
                // The socket's buffer is full: the rest stays in out, and the next poll asks for
                // POLLOUT.
                if (errno == EAGAIN || errno == EWOULDBLOCK) return;
                if (errno == EINTR) continue;
                close(connection);
                return;
            }
            connection.sent += static_cast<std::size_t>(sent);
            connection.lastProgress = now;
        }
        if (connection.kind == Kind::closing) close(connection);
    };

    // The poll below also returns after 250 ms with no activity, so the timeouts and keep-alives
    // are checked even when nothing is published.
    for (;;) {
        polled.clear();
        polledConnections.clear();
        polled.push_back({stop_, POLLIN, 0});
        polled.push_back({hub_.wakeHandle(), POLLIN, 0});
        polled.push_back({listener_, POLLIN, 0});
        for (Connection& connection : connections) {
            // POLLOUT is requested only while bytes wait; an idle socket is nearly always writable
            // and would make the loop spin.
            polled.push_back(
                {connection.fd, static_cast<short>(POLLIN | (connection.pending() ? POLLOUT : 0)), 0});
            polledConnections.push_back(&connection);
        }
        ::poll(polled.data(), polled.size(), 250);
        const auto now = Clock::now();
        if (polled[0].revents) break;
        // Cleared before the hub is read. A publish that lands afterwards makes the handle
        // readable again, so it is not missed.
        if (polled[1].revents) hub_.Drain();
        if (polled[2].revents & POLLIN) {
            // Takes all waiting viewers at once; the non-blocking listener ends the loop by
            // failing when none is left.
            for (;;) {
                const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
                if (fd < 0) break;
                // A viewer over the limit gets one attempt at a 503 and never enters the list, so
                // it cannot hold up the loop.
                if (static_cast<int>(connections.size()) >= limits_.maxConnections) {
                    const std::string busy = Plain(503, "Service Unavailable");
                    [[maybe_unused]] const auto sent =
                        ::send(fd, busy.data(), busy.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
                    ::close(fd);
                    continue;
                }
                Connection& connection = connections.emplace_back();
                connection.fd = fd;
                connection.opened = connection.lastProgress = connection.lastEvent = now;
            }
        }
        // Goes through the polled connections only, as those just accepted have no result yet.
        // Their entries start at 3, after the stop, hub and listener handles.
        for (std::size_t i = 0; i < polledConnections.size(); ++i) {
            Connection& connection = *polledConnections[i];
            const short events = polled[i + 3].revents;
            if (events & (POLLERR | POLLNVAL)) close(connection);
            if (!connection.closed && (events & (POLLIN | POLLHUP))) {
                // Streaming viewers are read too, since a result of 0 is how their leaving is
                // noticed, and unread bytes would make each poll return at once.
                const ssize_t got = ::recv(connection.fd, buffer.data(), buffer.size(), MSG_DONTWAIT);
                if (got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
                    close(connection);
                } else if (got > 0 && connection.kind == Kind::request) {
                    // Only the request is read; whatever a streaming viewer sends after it is dropped.
                    connection.in.append(buffer.data(), static_cast<std::size_t>(got));
                    route(connection);
                }
            }
        }
        for (Connection& connection : connections) {
            if (connection.closed) continue;
            // Counted from the accept and not from the last byte, so sending a request slowly does
            // not extend the time.
            if (connection.kind == Kind::request && now - connection.opened > limits_.requestTimeout) {
                answer(connection, Plain(408, "Request Timeout"));
            } else if (connection.pending() && now - connection.lastProgress > limits_.stalledTimeout) {
                close(connection);
                continue;
            }
            feed(connection, now);
            flush(connection, now);
        }
        connections.remove_if([&](const Connection& connection) { return connection.closed; });
        connections_ = static_cast<int>(connections.size());
    }
    // Stopping drops whatever is still unsent.
    for (Connection& connection : connections)
        close(connection);
}

} // namespace tavrel::stream

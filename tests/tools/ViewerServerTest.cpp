/*
 * Talks to a ViewerServer over plain loopback sockets, so the tests see the exact bytes of each
 * answer and the moment a connection closes. A test publishes frames and states into the hub, the
 * server passes them on, and each client gathers everything it receives in one growing string. The
 * waiting is done by predicates that look at that whole string again after every read, under a
 * deadline. A streaming test first waits for the response head or the first event, so that the
 * viewer is attached before anything it must see is published.
 */
#include "stream-receiver/ViewerServer.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace tavrel::stream {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// One TCP connection to the server, read with deadlines so no test can hang.
class Client {
public:
    explicit Client(int port, int receiveBuffer = 0) {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // Has to be set before connect, because the size of the buffer shapes the TCP window
        // agreed on there. Zero keeps the system's default.
        if (receiveBuffer > 0) ::setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Kept for the test to check, since a fatal gtest assertion cannot be used in a
        // constructor.
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    // The descriptor belongs to this object alone; a copy would close it a second time.
    ~Client() { ::close(fd_); }

    bool connected() const { return connected_; }
    void Send(const std::string& text) { ::send(fd_, text.data(), text.size(), MSG_NOSIGNAL); }
    // Reads until `done(received)` or the deadline; false on the deadline.
    template <class F> bool ReadUntil(F done, std::chrono::milliseconds limit = 5s) {
        // Fixed once at the start, so a server that sends a little now and then cannot stretch the
        // wait.
        const auto end = Clock::now() + limit;
        char buffer[65536];
        // Asked before the first poll, so bytes from an earlier call can satisfy it without any
        // new data.
        while (!done(received)) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
            if (left <= 0ms) return false;
            pollfd polled{fd_, POLLIN, 0};
            // A timeout and an interrupted call both go back to the top, where the deadline
            // decides.
            if (::poll(&polled, 1, static_cast<int>(left.count())) <= 0) continue;
            const ssize_t got = ::recv(fd_, buffer, sizeof buffer, 0);
            if (got <= 0) {
                // An orderly close and a broken connection count alike. The flag is set before the
                // last call of done because ReadAll waits for nothing else.
                closedByServer = true;
                return done(received);
            }
            received.append(buffer, static_cast<std::size_t>(got));
        }
        return true;
    }
    // The whole answer of a server that closes after it.
    std::string ReadAll() {
        // After the 5 s deadline this still returns what came so far, so only closedByServer tells
        // whether the answer is complete.
        ReadUntil([this](const std::string&) { return closedByServer; });
        return received;
    }

    // Never cleared, so a predicate sees the stream from its first byte.
    std::string received;
    bool closedByServer = false;

private:
    int fd_ = -1;
    bool connected_ = false;
};

std::string Get(const std::string& path) {
    return "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
}

// Not a real image, only a body of known size. One repeated byte cannot contain the boundary or
// the blank line that Parts searches for.
std::vector<std::byte> Jpeg(std::size_t size, int seed) {
    std::vector<std::byte> bytes(size, std::byte(seed));
    return bytes;
}

class Viewers : public ::testing::Test {
protected:
    explicit Viewers(ViewerServerLimits limits = {}) : limits_(limits) {}
    // Port 0 lets the system choose, and the tests ask the server for the result. The server is
    // made here, not in the constructor, from the limits a derived fixture may have passed in.
    void SetUp() override { server = std::make_unique<ViewerServer>(hub, "127.0.0.1", 0, limits_); }

    ViewerServerLimits limits_;
    // Declared before the server, so it is destroyed after it and is still there while the server
    // shuts down.
    CastHub hub;
    std::unique_ptr<ViewerServer> server;
};

TEST_F(Viewers, AnswerThePageTheStateAndRefuseTheRest) {
    hub.PublishState(R"({"live":true})");
    struct Case {
        std::string request;
        std::string status;
        std::string body;
    };
    // The query after /state is ignored. The request without a version is malformed, and the 10000
    // letters have no end of head, so they must be refused for their length alone. An empty
    // expected body matches any answer, which leaves only the status to check.
    for (const Case& c :
         std::vector<Case>{{Get("/"), "HTTP/1.1 200 OK", "<canvas"},
                           {Get("/state"), "HTTP/1.1 200 OK", R"({"live":true})"},
                           {Get("/state?x=1"), "HTTP/1.1 200 OK", R"({"live":true})"},
                           {Get("/missing"), "HTTP/1.1 404", "404 Not Found"},
                           {"POST /state HTTP/1.1\r\n\r\n", "HTTP/1.1 405", ""},
                           {"\x16\x03\x01garbage without a request line\r\n\r\n", "HTTP/1.1 400", ""},
                           {"GET /\r\n\r\n", "HTTP/1.1 400", ""},
                           {"GET /" + std::string(10000, 'a'), "HTTP/1.1 431", ""}}) {
        SCOPED_TRACE(c.request.substr(0, 40));
        Client client(server->port());
        ASSERT_TRUE(client.connected());
        client.Send(c.request);
        const std::string answer = client.ReadAll();
        // Searching backwards from position 0 can match only at the start, so this means "begins
        // with".
        EXPECT_EQ(answer.rfind(c.status, 0), 0u) << answer.substr(0, 200);
        EXPECT_NE(answer.find(c.body), std::string::npos);
        EXPECT_TRUE(client.closedByServer);
    }
}

// The parts of a multipart stream read so far: (frame id, capture time, body size) of each.
struct Part {
    int frameId;
    long long captureTime;
    std::size_t size;
};

// Counts only parts that have arrived whole, so a predicate built on it waits for the last byte of
// a frame. Without a complete response head the result is empty.
std::vector<Part> Parts(const std::string& stream) {
    std::vector<Part> parts;
    std::size_t at = stream.find("\r\n\r\n"); // end of the response head
    while (at != std::string::npos) {
        const std::size_t start = stream.find("--tavrelframe\r\n", at);
        if (start == std::string::npos) break;
        const std::size_t headEnd = stream.find("\r\n\r\n", start);
        if (headEnd == std::string::npos) break;
        const std::string head = stream.substr(start, headEnd - start);
        // Gives -1 for a field that is missing; std::stoll stops at the line end after the number.
        const auto field = [&](const std::string& name) {
            const std::size_t p = head.find(name + ": ");
            return p == std::string::npos ? -1LL : std::stoll(head.substr(p + name.size() + 2));
        };
        const auto size = static_cast<std::size_t>(field("Content-Length"));
        // 4 bytes for the blank line after the part's head and 2 for the line end after its body.
        // With the head ending at 100 and a body of 1000, the stream must hold 1106 bytes.
        if (stream.size() < headEnd + 4 + size + 2) break;
        parts.push_back({static_cast<int>(field("X-Frame-Id")), field("X-Capture-Time"), size});
        // Jumps over the body, so the search for the next boundary never looks through image
        // bytes.
        at = headEnd + 4 + size;
    }
    return parts;
}

TEST_F(Viewers, EachViewerOfTheStreamGetsEveryFrameWithItsCaptureTime) {
    Client first(server->port()), second(server->port());
    first.Send(Get("/stream.mjpg"));
    second.Send(Get("/stream.mjpg"));
    ASSERT_TRUE(
        first.ReadUntil([](const std::string& s) { return s.find("\r\n\r\n") != std::string::npos; }));
    ASSERT_TRUE(
        second.ReadUntil([](const std::string& s) { return s.find("\r\n\r\n") != std::string::npos; }));
    EXPECT_NE(first.received.find("Content-Type: multipart/x-mixed-replace; boundary=tavrelframe"),
              std::string::npos);
    for (int id = 1; id <= 3; ++id) {
        // The capture time does not fit in 32 bits, so a narrowing on the way would show, and each
        // frame has its own size. The next frame is published only when both viewers hold this
        // one, so none can be replaced by a newer one before it is sent.
        hub.PublishFrame(id, 1'767'000'000'000 + id, Jpeg(1000 * static_cast<std::size_t>(id), id));
        for (Client* client : {&first, &second})
            ASSERT_TRUE(
                client->ReadUntil([&](const std::string& s) { return Parts(s).size() == std::size_t(id); }));
    }
    const auto parts = Parts(second.received);
    ASSERT_EQ(parts.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(parts[std::size_t(i)].frameId, i + 1);
        EXPECT_EQ(parts[std::size_t(i)].captureTime, 1'767'000'000'000 + i + 1);
        EXPECT_EQ(parts[std::size_t(i)].size, 1000u * std::size_t(i + 1));
    }
}

TEST_F(Viewers, AViewerThatStopsReadingNeitherSlowsTheOthersNorQueuesFrames) {
    // The small receive buffer makes this viewer's connection fill up early. It is never read from
    // in this test.
    Client stalled(server->port(), 4096);
    stalled.Send(Get("/stream.mjpg"));
    Client reader(server->port());
    reader.Send(Get("/stream.mjpg"));
    ASSERT_TRUE(
        reader.ReadUntil([](const std::string& s) { return s.find("\r\n\r\n") != std::string::npos; }));
    // Far more than the stalled viewer's socket buffers hold.
    for (int id = 1; id <= 60; ++id) {
        const auto before = Clock::now();
        hub.PublishFrame(id, id, Jpeg(200'000, id));
        EXPECT_LT(Clock::now() - before, 100ms) << "publishing never waits for a viewer";
        // Looks at the last frame, not at the count.
        ASSERT_TRUE(reader.ReadUntil([&](const std::string& s) {
            const auto parts = Parts(s);
            return !parts.empty() && parts.back().frameId == id;
        })) << "the reading viewer did not get frame "
            << id;
    }
    // The stalled viewer is left behind but not thrown out.
    EXPECT_EQ(server->connections(), 2);
}

TEST_F(Viewers, StateEventsComeOnChangeOnly) {
    Client events(server->port());
    events.Send(Get("/events"));
    ASSERT_TRUE(
        events.ReadUntil([](const std::string& s) { return s.find("data: {}\n\n") != std::string::npos; }));
    EXPECT_NE(events.received.find("Content-Type: text/event-stream"), std::string::npos);
    hub.PublishState(R"({"step":1})");
    hub.PublishState(R"({"step":1})");
    hub.PublishState(R"({"step":2})");
    ASSERT_TRUE(events.ReadUntil(
        [](const std::string& s) { return s.find(R"(data: {"step":2})") != std::string::npos; }));
    // The event for step 2 comes after any event for step 1, so a repeated one would already be in
    // the text. The check also accepts a step 1 that was skipped altogether, as both searches then
    // find nothing.
    const std::string& text = events.received;
    EXPECT_EQ(text.find(R"({"step":1})"), text.rfind(R"({"step":1})")) << "the same state twice is one event";
}

class CrowdedViewers : public Viewers {
protected:
    CrowdedViewers() : Viewers(ViewerServerLimits{8, 8192, 300ms, 20s, 10s}) {}
};

TEST_F(CrowdedViewers, AHundredIdleConnectionsAreRefusedOrClosedWhileTheStreamGoesOn) {
    Client viewer(server->port());
    viewer.Send(Get("/stream.mjpg"));
    ASSERT_TRUE(
        viewer.ReadUntil([](const std::string& s) { return s.find("\r\n\r\n") != std::string::npos; }));
    // These clients send nothing, so each must end in one of two ways: refused with 503 on
    // arrival, or let in and closed with 408 when no request comes.
    std::vector<std::unique_ptr<Client>> crowd;
    for (int i = 0; i < 100; ++i)
        crowd.push_back(std::make_unique<Client>(server->port()));
    for (int id = 1; id <= 10; ++id) {
        hub.PublishFrame(id, id, Jpeg(5000, id));
        ASSERT_TRUE(viewer.ReadUntil([&](const std::string& s) {
            const auto parts = Parts(s);
            return !parts.empty() && parts.back().frameId == id;
        }));
        // Spreads the ten frames over at least 200 ms, so the stream is tested while the crowd is
        // still connected.
        std::this_thread::sleep_for(20ms);
    }
    int refused = 0;
    for (auto& client : crowd) {
        const std::string answer = client->ReadAll();
        EXPECT_TRUE(client->closedByServer) << "every idle connection ends";
        if (answer.rfind("HTTP/1.1 503", 0) == 0)
            ++refused;
        else
            EXPECT_EQ(answer.rfind("HTTP/1.1 408", 0), 0u) << answer;
    }
    EXPECT_GE(refused, 90) << "past the limit, a connection is refused at once";
    hub.PublishFrame(11, 11, Jpeg(5000, 11));
    // back() needs at least one part, and the ten frames read before are still in received.
    EXPECT_TRUE(viewer.ReadUntil([&](const std::string& s) { return Parts(s).back().frameId == 11; }));
}

} // namespace
} // namespace tavrel::stream

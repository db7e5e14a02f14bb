#pragma once
// A loopback HTTP server for the request benchmarks: answers every POST and PUT with "received" and
// notes when it answered, so a benchmark can tell how soon the client saw the answer.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace tavrel::bench {

class AnsweringServer {
public:
    using Clock = std::chrono::steady_clock;

    AnsweringServer() {
        auto answer = [this](const httplib::Request&, httplib::Response& res) {
            res.set_content("received", "text/plain");
            lastAnswer_ = Clock::now().time_since_epoch().count();
        };
        server_.Post(".*", answer);
        server_.Put(".*", answer);
        server_.set_keep_alive_timeout(1);
        // httplib writes headers and body separately; with Nagle on, the body waits for the client's
        // delayed ACK (tens of ms), which would measure the test server rather than the client.
        server_.set_tcp_nodelay(true);
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~AnsweringServer() {
        server_.stop();
        thread_.join();
    }
    AnsweringServer(const AnsweringServer&) = delete;
    AnsweringServer& operator=(const AnsweringServer&) = delete;

    std::string Url(const char* path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    // When the handler last returned; the answer goes on the wire right after.
    Clock::time_point LastAnswer() const { return Clock::time_point(Clock::duration(lastAnswer_.load())); }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::atomic<Clock::rep> lastAnswer_{0};
};

} // namespace tavrel::bench

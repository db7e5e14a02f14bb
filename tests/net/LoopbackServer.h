#pragma once
// A real HTTP server on 127.0.0.1 and an ephemeral port, for driving the client against actual
// sockets. Every route answers something the client has to cope with.
#include <httplib.h>
#include <sys/socket.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tavrel::net::testing {

struct ReceivedRequest {
    std::string method;
    std::string path;
    std::string body;
    httplib::Headers headers;
};

class LoopbackServer {
public:
    LoopbackServer() {
        auto record = [this](const httplib::Request& req) {
            std::lock_guard lock(mutex_);
            received_.push_back({req.method, req.path, req.body, req.headers});
        };
        auto echo = [record](const httplib::Request& req, httplib::Response& res) {
            record(req);
            res.set_content(req.body, "application/octet-stream");
        };
        server_.Post("/echo", echo);
        server_.Put("/echo", echo);
        server_.Get("/echo", echo);
        server_.Post(R"(/status/(\d+))", [record](const httplib::Request& req, httplib::Response& res) {
            record(req);
            res.status = std::stoi(req.matches[1]);
            res.set_content("T", "text/plain");
        });
        server_.Post("/redirect", [record](const httplib::Request& req, httplib::Response& res) {
            record(req);
            res.set_redirect("/echo", 302);
        });
        // Holds the answer back until the test releases it.
        server_.Post("/stall", [this, record](const httplib::Request& req, httplib::Response& res) {
            record(req);
            std::unique_lock lock(mutex_);
            released_.wait_for(lock, std::chrono::seconds(30), [this] { return release_; });
            res.set_content("late", "text/plain");
        });
        server_.Get(R"(/big/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(Pattern(std::stoul(req.matches[1])), "application/octet-stream");
        });
        // Announces 1 MiB, sends the first 64 KiB, then drops the connection.
        server_.Get("/cut", [](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(1 << 20, "application/octet-stream",
                                     [](size_t offset, size_t, httplib::DataSink& sink) {
                                         if (offset >= 64 * 1024) return false;
                                         std::string chunk(16 * 1024, 'x');
                                         return sink.write(chunk.data(), chunk.size());
                                     });
        });
        // One request per connection: a kept-alive connection would hold stop() for the keep-alive
        // time-out at the end of every test.
        server_.set_keep_alive_max_count(1);
        // The library listens with a backlog of 5 (built into Debian's shared library, so its macro
        // cannot change it); tests open a hundred connections at once, and under load the kernel
        // drops those beyond the backlog. Listening again on the bound socket raises it.
        server_.set_socket_options([this](socket_t sock) {
            httplib::default_socket_options(sock);
            listening_ = sock;
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        if (port_ > 0) ::listen(listening_, SOMAXCONN);
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    ~LoopbackServer() {
        Release();
        server_.stop();
        thread_.join();
    }

    // Deterministic, non-repeating-looking bytes so truncation or reordering shows.
    static std::string Pattern(std::size_t size) {
        std::string bytes(size, '\0');
        for (std::size_t i = 0; i < size; ++i)
            bytes[i] = static_cast<char>((i * 31 + i / 251) & 0xff);
        return bytes;
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    int port() const { return port_; }

    void Release() {
        {
            std::lock_guard lock(mutex_);
            release_ = true;
        }
        released_.notify_all();
    }

    std::vector<ReceivedRequest> Received() const {
        std::lock_guard lock(mutex_);
        return received_;
    }

private:
    httplib::Server server_;
    int port_ = -1;
    socket_t listening_ = INVALID_SOCKET;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::condition_variable released_;
    bool release_ = false;
    std::vector<ReceivedRequest> received_;
};

} // namespace tavrel::net::testing

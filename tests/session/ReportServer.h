#pragma once
// A report receiver on 127.0.0.1 and an ephemeral port for the session tests. Every route takes
// POST and PUT and records what arrived; each answers in a way the uploader has to cope with.
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tavrel::test {

struct ReceivedReport {
    std::string method;
    std::string path;
    std::string body;
    httplib::Headers headers;

    std::size_t HeaderCount(const std::string& name) const { return headers.count(name); }
    std::string Header(const std::string& name) const {
        auto found = headers.find(name);
        return found == headers.end() ? std::string() : found->second;
    }
};

class ReportServer {
public:
    static constexpr std::size_t kBigBody = 10 * 1024 * 1024;
    static constexpr const char* kHostileBody = "ok\nWEBREQUEST Received: 200:forged\r\n\x1b[31mred\x1b[0m";

    ReportServer() {
        Route("/ok", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("received", "text/plain");
        });
        Route(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.status = std::stoi(req.matches[1]);
            res.set_content("T", "text/plain");
        });
        // Rate limited, with the wait the server asks for.
        Route(R"(/retry-after/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.status = 429;
            res.set_header("Retry-After", req.matches[1].str());
            res.set_content("slow down", "text/plain");
        });
        Route("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(kBigBody, 'b'), "text/plain");
        });
        // Announces 1 MiB, sends 64 KiB of it, then drops the connection.
        Route("/cut", [](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(1 << 20, "text/plain",
                                     [](size_t offset, size_t, httplib::DataSink& sink) {
                                         if (offset >= 64 * 1024) return false;
                                         const std::string chunk(16 * 1024, 'x');
                                         return sink.write(chunk.data(), chunk.size());
                                     });
        });
        // An answer written to forge log lines and colour a terminal.
        Route("/hostile", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(kHostileBody, "text/plain");
        });
        // 503 until Recover(): a server that is down for a while.
        Route("/flaky", [this](const httplib::Request&, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            res.status = down_ ? 503 : 200;
            res.set_content(down_ ? "down" : "received", "text/plain");
        });
        // Holds the answer back until Release().
        Route("/stall", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(mutex_);
            changed_.wait_for(lock, std::chrono::seconds(30), [this] { return released_; });
            res.set_content("late", "text/plain");
        });
        // One request per connection, so stop() never waits out a keep-alive.
        server_.set_keep_alive_max_count(1);
        // One worker: requests that arrive together (the report and the mark) are answered in turn.
        // The packaged library is not instrumented, so the thread sanitizer cannot see how its
        // workers order the first use of its internal statics and would report that as a race.
        server_.new_task_queue = [] { return new httplib::ThreadPool(1); };
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    ~ReportServer() {
        Release();
        server_.stop();
        thread_.join();
    }

    ReportServer(const ReportServer&) = delete;
    ReportServer& operator=(const ReportServer&) = delete;

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    void Release() {
        {
            std::lock_guard lock(mutex_);
            released_ = true;
        }
        changed_.notify_all();
    }

    void Recover() {
        std::lock_guard lock(mutex_);
        down_ = false;
    }

    std::vector<ReceivedReport> Received() const {
        std::lock_guard lock(mutex_);
        return received_;
    }

    // Waits (real time) until `count` requests have arrived; false when `limit` passes first.
    bool WaitForRequests(std::size_t count, std::chrono::milliseconds limit = std::chrono::seconds(5)) const {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, limit, [&] { return received_.size() >= count; });
    }

private:
    template <class Handler> void Route(const std::string& pattern, Handler handler) {
        auto recorded = [this, handler](const httplib::Request& req, httplib::Response& res) {
            {
                std::lock_guard lock(mutex_);
                received_.push_back({req.method, req.path, req.body, req.headers});
            }
            changed_.notify_all();
            handler(req, res);
        };
        server_.Post(pattern, recorded);
        server_.Put(pattern, recorded);
    }

    httplib::Server server_;
    int port_ = -1;
    std::thread thread_;
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    bool released_ = false;
    bool down_ = true;
    std::vector<ReceivedReport> received_;
};

} // namespace tavrel::test

#include "report-sink/ReportSink.h"

#include <chrono>
#include <stdexcept>
#include <thread>

namespace tavrel::reportsink {

namespace {
constexpr time_t kConnectionTimeoutSeconds = 2;
constexpr std::size_t kWorkers = 64;
} // namespace

ReportSink::ReportSink(SinkOptions options, std::ostream& console)
    : options_(std::move(options)), console_(console),
      out_(options_.outPath, std::ios::app | std::ios::binary) {
    if (!out_) throw std::runtime_error("cannot open " + options_.outPath + " for appending");

    auto handle = [this](const httplib::Request& request, httplib::Response& response) {
        Handle(request, response);
    };
    server_.Post(".*", handle);
    server_.Put(".*", handle);
    // A connection kept alive by a client would hold up stopping for the keep-alive time-out.
    server_.set_keep_alive_max_count(1);
    // A client that connects and then sends nothing (or next to nothing) holds a worker until its
    // read times out; short time-outs and a pool far larger than a test or a ward ever needs keep
    // such clients from making the others wait.
    server_.set_read_timeout(kConnectionTimeoutSeconds, 0);
    server_.set_write_timeout(kConnectionTimeoutSeconds, 0);
    server_.new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
    // The logger runs once the answer is written, which is when a request counts as answered.
    server_.set_logger([this](const httplib::Request& request, const httplib::Response&) {
        if (request.method != "POST" && request.method != "PUT") return;
        {
            std::lock_guard lock(stateMutex_);
            ++answered_;
        }
        stateChanged_.notify_all();
    });
}

int ReportSink::Bind() {
    if (options_.port == 0) return server_.bind_to_any_port(options_.host);
    return server_.bind_to_port(options_.host, options_.port) ? options_.port : -1;
}

void ReportSink::Run() {
    bool listenerDone = false; // guarded by stateMutex_
    std::thread listener([this, &listenerDone] {
        server_.listen_after_bind();
        {
            std::lock_guard lock(stateMutex_);
            listenerDone = true;
        }
        stateChanged_.notify_all();
    });
    {
        std::unique_lock lock(stateMutex_);
        stateChanged_.wait(lock, [&] {
            return stopping_ || listenerDone || (options_.exitAfter > 0 && answered_ >= options_.exitAfter);
        });
        stopping_ = true; // also ends delays of requests still being answered
    }
    stateChanged_.notify_all();
    // stop() does nothing before the listener has started, and must not be called twice, so wait
    // for the server to be up (or for the listener to have given up) and call it once.
    for (;;) {
        if (server_.is_running()) {
            server_.stop();
            break;
        }
        std::unique_lock lock(stateMutex_);
        if (stateChanged_.wait_for(lock, std::chrono::milliseconds(1), [&] { return listenerDone; })) break;
    }
    listener.join();
}

void ReportSink::Stop() {
    {
        std::lock_guard lock(stateMutex_);
        stopping_ = true;
    }
    stateChanged_.notify_all();
}

std::size_t ReportSink::Answered() const {
    std::lock_guard lock(stateMutex_);
    return answered_;
}

void ReportSink::Handle(const httplib::Request& request, httplib::Response& response) {
    const std::string key = request.get_header_value("Idempotency-Key");
    std::size_t arrival = 0;
    bool duplicate = false;
    {
        std::lock_guard lock(stateMutex_);
        arrival = ++arrived_;
        duplicate = options_.dropDuplicates && !key.empty() && recordedKeys_.contains(key);
        // Claimed at once, so two copies arriving together are still recorded once.
        if (options_.dropDuplicates && !key.empty() && arrival > options_.failFirst)
            recordedKeys_.insert(key);
    }
    if (arrival <= options_.failFirst) {
        Note("== " + request.method + ' ' + request.path + ": answered 503 on purpose (--fail-first, " +
             std::to_string(arrival) + " of " + std::to_string(options_.failFirst) + "), not recorded\n\n");
        response.status = 503;
        response.set_content("failing on purpose", "text/plain");
        return;
    }
    if (duplicate) {
        Note("== " + request.method + ' ' + request.path + ": Idempotency-Key " + key +
             " was recorded before; answered 200, not recorded again\n\n");
        response.status = 200;
        response.set_content(options_.answerBody, "text/plain");
        return;
    }
    RecordedRequest recorded = RecordedRequest::Decode(
        UtcTimestamp(), request.method, request.path, request.get_header_value("Content-Type"), request.body);
    recorded.idempotencyKey = key;
    Record(recorded);
    if (options_.delaySeconds > 0) {
        std::unique_lock lock(stateMutex_);
        stateChanged_.wait_for(lock, std::chrono::duration<double>(options_.delaySeconds),
                               [this] { return stopping_; });
    }
    response.status = options_.status;
    response.set_content(options_.answerBody, "text/plain");
}

void ReportSink::Note(const std::string& text) {
    std::lock_guard lock(outputMutex_);
    console_ << text;
    console_.flush();
}

void ReportSink::Record(const RecordedRequest& recorded) {
    std::lock_guard lock(outputMutex_);
    out_ << recorded.ToJsonLine() << '\n';
    out_.flush();
    console_ << recorded.ToReadableBlock();
    console_.flush();
}

} // namespace tavrel::reportsink

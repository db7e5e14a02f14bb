#include "report-sink/ReportSink.h"

#include <chrono>
#include <stdexcept>
#include <thread>

namespace tavrel::reportsink {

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
    Record(RecordedRequest::Decode(UtcTimestamp(), request.method, request.path,
                                   request.get_header_value("Content-Type"), request.body));
    if (options_.delaySeconds > 0) {
        std::unique_lock lock(stateMutex_);
        stateChanged_.wait_for(lock, std::chrono::duration<double>(options_.delaySeconds),
                               [this] { return stopping_; });
    }
    response.status = options_.status;
    response.set_content(options_.answerBody, "text/plain");
}

void ReportSink::Record(const RecordedRequest& recorded) {
    std::lock_guard lock(outputMutex_);
    out_ << recorded.ToJsonLine() << '\n';
    out_.flush();
    console_ << recorded.ToReadableBlock();
    console_.flush();
}

} // namespace tavrel::reportsink

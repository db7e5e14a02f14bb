#pragma once
// A local stand-in for the server that receives training-session reports: it accepts POST and PUT
// on any path, shows each request on the console, appends it to a JSON Lines file and answers with a
// chosen status after an optional delay, so the application's handling of slow and failing servers
// can be tried by hand. It can also fail the first requests on purpose and drop resends it has
// already recorded (by their Idempotency-Key), to show the report outbox at work.
#include "report-sink/RecordedRequest.h"

#include <httplib.h>

#include <condition_variable>
#include <cstddef>
#include <fstream>
#include <mutex>
#include <ostream>
#include <set>
#include <string>

namespace tavrel::reportsink {

struct SinkOptions {
    std::string host = "127.0.0.1";
    int port = 8089; // 0: any free port (Bind tells which)
    std::string outPath = "report-sink.jsonl";
    int status = 200;                    // status of every answer
    double delaySeconds = 0;             // wait before answering
    std::string answerBody = "received"; // body of every answer (text/plain)
    std::size_t exitAfter = 0;           // stop after this many answered requests; 0: never
    std::size_t failFirst = 0;           // answer the first this many requests with 503
    bool dropDuplicates = false;         // a repeated Idempotency-Key is answered 200, not recorded
};

class ReportSink {
public:
    // Opens the out file for appending; throws std::runtime_error when it cannot.
    ReportSink(SinkOptions options, std::ostream& console);
    ReportSink(const ReportSink&) = delete;
    ReportSink& operator=(const ReportSink&) = delete;

    // Binds the listening socket; returns the port, or -1 when the address cannot be bound.
    int Bind();
    // Serves until Stop() or until `exitAfter` requests have been answered. Call after Bind.
    void Run();
    // Ends Run soon, also when an answer is being delayed; safe from any thread, also before Run.
    void Stop();
    // Requests answered so far.
    std::size_t Answered() const;

private:
    void Handle(const httplib::Request& request, httplib::Response& response);
    void Record(const RecordedRequest& recorded);
    void Note(const std::string& text); // console only

    SinkOptions options_;
    std::ostream& console_;
    std::ofstream out_;
    httplib::Server server_;
    std::mutex outputMutex_; // console and file, so blocks and lines never interleave

    mutable std::mutex stateMutex_;
    std::condition_variable stateChanged_;
    bool stopping_ = false;              // guarded by stateMutex_
    std::size_t answered_ = 0;           // guarded by stateMutex_
    std::size_t arrived_ = 0;            // guarded by stateMutex_
    std::set<std::string> recordedKeys_; // guarded by stateMutex_
};

} // namespace tavrel::reportsink

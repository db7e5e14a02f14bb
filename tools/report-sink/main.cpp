// tavrel-report-sink: receives the score reports and finished marks a training session sends, so a
// session can be tried without the real server.
#include "report-sink/ReportSink.h"

#include <CLI/CLI.hpp>

#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <iostream>
#include <thread>

int main(int argc, char** argv) {
    tavrel::reportsink::SinkOptions options;
    CLI::App app{"Local receiver for training-session reports: prints each request and appends it to a "
                 "JSON Lines file."};
    app.add_option("--host", options.host, "address to listen on")->capture_default_str();
    app.add_option("--port", options.port, "port to listen on; 0 picks a free one")
        ->check(CLI::Range(0, 65535))
        ->capture_default_str();
    app.add_option("--out", options.outPath, "JSON Lines file the requests are appended to")
        ->capture_default_str();
    app.add_option("--status", options.status, "HTTP status of every answer")
        ->check(CLI::Range(100, 599))
        ->capture_default_str();
    app.add_option("--delay", options.delaySeconds, "seconds to wait before answering")
        ->check(CLI::NonNegativeNumber)
        ->capture_default_str();
    app.add_option("--body", options.answerBody, "body of every answer")->capture_default_str();
    app.add_option("--exit-after", options.exitAfter, "exit after answering this many requests; 0 never")
        ->capture_default_str();
    app.add_option("--fail-first", options.failFirst, "answer the first N requests with 503, unrecorded")
        ->capture_default_str();
    app.add_flag("--drop-duplicates", options.dropDuplicates,
                 "answer a request whose Idempotency-Key was recorded before with 200, unrecorded");
    CLI11_PARSE(app, argc, argv);

    // Signals are taken by one thread with sigwait, so stopping runs as ordinary code rather than in a
    // handler. The mask must be in place before any other thread starts, as threads inherit it.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    try {
        tavrel::reportsink::ReportSink sink(options, std::cout);
        const int port = sink.Bind();
        if (port < 0) {
            std::cerr << "tavrel-report-sink: cannot listen on " << options.host << ':' << options.port
                      << '\n';
            return 1;
        }
        std::cout << "listening on http://" << options.host << ':' << port << std::endl;

        std::atomic<bool> finished{false};
        std::thread signalWaiter([&] {
            int signal = 0;
            sigwait(&stopSignals, &signal);
            if (!finished) sink.Stop();
        });
        sink.Run();
        finished = true;
        pthread_kill(signalWaiter.native_handle(), SIGTERM); // wakes the waiter if no signal came
        signalWaiter.join();
        std::cout << "stopped after " << sink.Answered() << " request(s)" << std::endl;
    } catch (const std::exception& error) {
        std::cerr << "tavrel-report-sink: " << error.what() << '\n';
        return 1;
    }
    return 0;
}

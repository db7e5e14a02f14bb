#pragma once
// Keeps every report and finished mark on disk until the server has acknowledged it, and resends
// what is left at the next start and when the application regains focus.
//
// One worker thread does all of it: the main thread only hands the bytes over. The worker stores an
// entry durably (OutboxStore), then sends it exactly as it would be sent without the outbox, plus an
// Idempotency-Key header so a server can drop a duplicate resend. A 2xx answer removes the entry, and
// so does a 409 (the server has that key already); 408, 425, 429, a 5xx or a network error keep it
// for later; any other 4xx removes it, logged as refused (sending it again would not help). Resends
// go oldest first, one at a time, with a growing, capped delay after a failed try (longer when the
// server asks for it with Retry-After); an entry that failed goes behind the others, so one that
// stalls does not hold them back.
//
// Each runtime has its own (context.Service<ReportOutbox>()); several, in this process or others,
// may share a folder. Each stores what it is handed, but only the one holding the folder's lock
// resends and tidies. What cannot be stored (a full disk, a read-only folder) is kept in memory for
// the rest of the run, resent like the rest, and storing it is tried again at each resend pass.
#include "platform/net/HttpClient.h"
#include "session/OutboxStore.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace tavrel {

class RuntimeContext;

class ReportOutbox {
public:
    using Clock = std::chrono::steady_clock;
    using Sent = std::shared_future<std::shared_ptr<net::HttpOperation>>;

    struct Settings {
        std::filesystem::path folder; // where the entries live
        OutboxStore::Limits limits;
        std::chrono::milliseconds firstRetryDelay{1000};
        std::chrono::milliseconds maxRetryDelay{60'000};
    };

    // The application's data folder (process-wide): `--data DIR`, else $XDG_DATA_HOME/tavrel-vr,
    // else ~/.local/share/tavrel-vr. The outbox is its "outbox" folder.
    static void SetDataFolder(std::filesystem::path folder);
    static std::filesystem::path DataFolder();
    // The settings of the application's outbox, in the data folder as it is now.
    static Settings DefaultSettings();

    // The runtime's outbox (what context.Service<ReportOutbox>() makes): the default settings. Its
    // requests go through the context's HTTP client, and their completions to its main thread.
    explicit ReportOutbox(RuntimeContext& context);
    ReportOutbox(RuntimeContext& context, Settings settings);
    // Stop().
    ~ReportOutbox();
    ReportOutbox(const ReportOutbox&) = delete;
    ReportOutbox& operator=(const ReportOutbox&) = delete;

    // Opens the store and resends what it holds; only the first call does anything.
    void Start();
    // Hands a request over and returns at once. The worker stores it, then sends it through the
    // HTTP client; `onComplete` runs on the main thread with the answer, like any completion of the
    // client. The result yields the operation once the request is on its way.
    Sent Submit(std::string method, std::string url, std::string body,
                net::HttpClient::Completion onComplete);
    // Resends what is stored now, from the shortest delay.
    void ResendNow();
    // Blocks until every request handed over so far has been stored and sent and no resend is due
    // or on its way (one waiting out its delay does not count), or until `deadline`.
    bool WaitIdle(Clock::time_point deadline);
    // Ends the worker once the work already queued is done. Requests handed over but not sent by then
    // stay stored for the next start; their callbacks are told so, as network errors.
    void Stop();

    // Requests handed over and not yet sent, plus the acknowledgements not yet handled.
    std::size_t Queued() const;
    // For tests, before Start: runs before each step of each write; an OutboxError thrown from it
    // fails the write as a full disk would.
    void SetStoreHook(OutboxStore::CrashHook hook) { storeHook_ = std::move(hook); }

private:
    struct Job {
        enum class Kind { Store, Acknowledge } kind;
        OutboxEntry entry;
        net::HttpClient::Completion onComplete;
        std::shared_ptr<std::promise<std::shared_ptr<net::HttpOperation>>> sent;
        net::HttpResponse response; // Acknowledge
    };

    void Run();
    void Open();
    // At the start of a resend pass: takes the folder's lock when it is free and, holding it, loads
    // what others have stored since; then tries again to store what is kept in memory.
    void BeginPass();
    // Stores `entry`, or keeps it in memory when it cannot be stored.
    void Keep(OutboxEntry& entry);
    void Forget(const std::string& key);
    const OutboxEntry* NextToResend();
    void Handle(Job& job);
    // Tells the caller of a request that will not be sent, as a network error.
    void Abandon(Job& job, std::string reason);
    void StoreAndSend(Job& job);
    void Settle(const std::string& key, const net::HttpResponse& response, bool resend);
    void ResendStep();
    net::HttpRequest Request(const OutboxEntry& entry) const;

    Settings settings_;
    RuntimeContext& context_;
    net::HttpClient& client_;
    std::optional<OutboxStore> store_; // worker only
    OutboxStore::CrashHook storeHook_;

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Job> jobs_;         // guarded by mutex_
    std::size_t unsent_ = 0;       // Store jobs not yet sent; guarded by mutex_
    bool started_ = false;         // guarded by mutex_
    bool stopping_ = false;        // guarded by mutex_
    bool resendRequested_ = false; // guarded by mutex_
    bool resendBusy_ = false;      // a resend is on its way or due; guarded by mutex_
    std::size_t inHand_ = 0;       // jobs taken from jobs_ and not yet done; guarded by mutex_
    std::thread worker_;

    // Worker only.
    std::set<std::string> firstSends_;      // keys whose first send has not been answered yet
    std::vector<OutboxEntry> unstored_;     // what could not be stored, oldest first
    std::set<std::string> failedThisRound_; // resends that failed since every entry was last tried
    bool toldUnstored_ = false;
    bool toldNotHolder_ = false;
    bool resending_ = false;
    std::chrono::milliseconds retryDelay_{0};
    Clock::time_point nextTry_{};
    OutboxEntry resendEntry_;
    std::shared_ptr<net::HttpOperation> resend_; // the resend in flight
};

} // namespace tavrel

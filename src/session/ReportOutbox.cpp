/*
 * Callers and HTTP answers only append jobs under mutex_; one worker thread, Run, swaps the queue
 * out and does the disk and network work. A Store job is given a key, kept and sent, and its
 * answer comes back as an Acknowledge job that Settle uses to drop or retain the entry. After each
 * batch ResendStep moves the resend pass on by at most one request. The store, the in-memory list
 * and the retry state belong to the worker and need no lock, while the counters WaitIdle and
 * Queued read are guarded by mutex_. After Stop no job is accepted.
 */
#include "session/ReportOutbox.h"

#include "platform/core/Log.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/RuntimeContext.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

namespace tavrel {

namespace fs = std::filesystem;

namespace {

constexpr const char* kKeyHeader = "Idempotency-Key";
// How often the worker looks at a resend in flight; the answer itself arrives on the client's thread.
constexpr std::chrono::milliseconds kResendPoll{5};
// The longest wait a server's Retry-After is honoured with, so a wild value cannot park the outbox.
constexpr std::chrono::seconds kMaxRetryAfter{3600};

std::mutex g_folderMutex;
fs::path g_dataFolder; // guarded by g_folderMutex

// What an answer means for the entry it answers.
enum class Outcome {
    Delivered,
    AlreadyDelivered, // 409: the server has this key
    Refused,          // a 4xx that sending again would not change
    CannotBeMade,     // the client refuses the address itself
    TryAgain,         // a network error, 408, 425, 429, a 5xx
};

// The order of the tests matters: a network error is looked at before the status, and the single
// 4xx codes before the 4xx range, which would otherwise drop them as refused.
Outcome Classify(const net::HttpResponse& response) {
    if (response.networkError)
        return response.refusedBeforeSending ? Outcome::CannotBeMade : Outcome::TryAgain;
    const long status = response.status;
    if (status >= 200 && status < 300) return Outcome::Delivered;
    if (status == 409) return Outcome::AlreadyDelivered;
    if (status == 408 || status == 425 || status == 429) return Outcome::TryAgain;
    if (status >= 400 && status < 500) return Outcome::Refused;
    // Whatever is left is kept for another try: 5xx, but also 1xx and 3xx, so 503 and 302 both end
    // here while 404 was refused above.
    return Outcome::TryAgain;
}

// Retry-After as delta seconds or an HTTP date; nothing when absent or unreadable.
std::optional<std::chrono::seconds> RetryAfter(const net::HttpResponse& response) {
    const std::string value = response.Header("Retry-After");
    if (value.empty()) return std::nullopt;
    long long seconds = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), seconds);
    // The number must fill the whole value. "120" gives 120 s and "7200" is cut to 3600 s; "12x",
    // a negative number or one too big for long long goes on to the date parser.
    if (error == std::errc() && end == value.data() + value.size() && seconds >= 0)
        return std::chrono::seconds(std::min<long long>(seconds, kMaxRetryAfter.count()));
    if (const auto when = net::ParseHttpDate(value)) {
        const auto left =
            std::chrono::duration_cast<std::chrono::seconds>(*when - std::chrono::system_clock::now());
        // A date already past gives 0, which Settle then ignores in favour of its own delay.
        return std::clamp(left, std::chrono::seconds(0), kMaxRetryAfter);
    }
    return std::nullopt;
}

std::string Readable(std::chrono::milliseconds delay) {
    if (delay < std::chrono::seconds(1)) return std::to_string(delay.count()) + " ms";
    // Cuts to tenths instead of rounding: 1250 ms gives 12 tenths and reads "1.2 s", 2000 ms gives
    // 20 and reads "2 s".
    const auto tenths = delay.count() / 100;
    return std::to_string(tenths / 10) + (tenths % 10 ? "." + std::to_string(tenths % 10) : "") + " s";
}

} // namespace

void ReportOutbox::SetDataFolder(fs::path folder) {
    std::lock_guard lock(g_folderMutex);
    g_dataFolder = std::move(folder);
}

fs::path ReportOutbox::DataFolder() {
    {
        std::lock_guard lock(g_folderMutex);
        if (!g_dataFolder.empty()) return g_dataFolder;
    }
    // A variable that is set but empty counts as unset, so the path never starts from an empty
    // base.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "tavrel-vr";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".local" / "share" / "tavrel-vr";
    return fs::current_path() / "tavrel-vr-data";
}

ReportOutbox::Settings ReportOutbox::DefaultSettings() {
    // The folder is resolved here, once; a later SetDataFolder does not move an outbox that
    // already has its settings.
    return Settings{
        DataFolder() / "outbox", {}, std::chrono::milliseconds(1000), std::chrono::milliseconds(60'000)};
}

ReportOutbox::ReportOutbox(RuntimeContext& context) : ReportOutbox(context, DefaultSettings()) {}

// The client is the context's own, made before this outbox, so it outlives the outbox's worker.
ReportOutbox::ReportOutbox(RuntimeContext& context, Settings settings)
    : settings_(std::move(settings)), context_(context), client_(context.Service<net::HttpClient>()) {}

ReportOutbox::~ReportOutbox() {
    Stop();
}

void ReportOutbox::Start() {
    std::lock_guard lock(mutex_);
    // stopping_ is never cleared, so a stopped outbox cannot be started again, and a Submit after
    // Stop starts no thread.
    if (started_ || stopping_) return;
    started_ = true;
    resendRequested_ = true; // what the last run left behind goes first
    worker_ = std::thread([this] { Run(); });
}

ReportOutbox::Sent ReportOutbox::Submit(std::string method, std::string url, std::string body,
                                        net::HttpClient::Completion onComplete) {
    Start();
    Job job{Job::Kind::Store, {}, std::move(onComplete), {}, {}};
    // The key is made on the worker: reading the system's random source is not the frame's business.
    job.entry = OutboxEntry{{}, std::move(method), std::move(url), std::move(body), {}};
    job.sent = std::make_shared<std::promise<std::shared_ptr<net::HttpOperation>>>();
    Sent sent = job.sent->get_future().share();
    bool queued = false;
    {
        // The check and the push share one lock, and Run reads stopping_ in the same lock that
        // empties jobs_. A job is therefore either in the worker's last batch or turned away here,
        // never left in the queue unseen.
        std::lock_guard lock(mutex_);
        if (!stopping_) {
            jobs_.push_back(std::move(job));
            ++unsent_;
            queued = true;
        }
    }
    // Only once the application is ending: nobody would store or send it any more.
    if (!queued) Abandon(job, "abandoned: the outbox had stopped, so it was neither stored nor sent");
    // The worker and the WaitIdle callers sleep on the same condition variable, so waking just one
    // could wake the wrong one.
    changed_.notify_all();
    return sent;
}

void ReportOutbox::ResendNow() {
    {
        std::lock_guard lock(mutex_);
        // Nothing is lost by returning here, since Start requests a pass itself.
        if (!started_) return;
        resendRequested_ = true;
    }
    changed_.notify_all();
}

bool ReportOutbox::WaitIdle(Clock::time_point deadline) {
    std::unique_lock lock(mutex_);
    // A first send still waiting for its answer does not hold this up: unsent_ drops once the
    // request is sent, and the answer counts only when it arrives as a job. Returns false when the
    // deadline passes first.
    return changed_.wait_until(lock, deadline, [this] {
        return unsent_ == 0 && !resendBusy_ && !resendRequested_ && jobs_.empty() && inHand_ == 0;
    });
}

std::size_t ReportOutbox::Queued() const {
    std::lock_guard lock(mutex_);
    return jobs_.size() + inHand_;
}

void ReportOutbox::Stop() {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        stopping_ = true;
    }
    changed_.notify_all();
    // Joined without mutex_ held, because the worker needs it to finish its last batch. Must not
    // be called from the worker, which would be joining itself.
    if (worker_.joinable()) worker_.join();
}

void ReportOutbox::Open() {
    try {
        // Nothing is touched before the lock says this one may tidy (BeginPass).
        store_.emplace(settings_.folder, settings_.limits, OutboxStore::Open::WriteOnly);
        store_->SetCrashHook(storeHook_);
    } catch (const std::exception& error) {
        // Whatever the folder holds, the worker goes on: reports still go out, kept in memory.
        Debug::LogError(std::string("OUTBOX Cannot use the outbox: ") + error.what() +
                        "; reports are kept in memory until the application ends");
        // Keeps Keep from reporting the same trouble again for the next report.
        toldUnstored_ = true;
    }
}

void ReportOutbox::BeginPass() {
    if (!store_) Open();
    if (!store_) return;
    // Without the lock the pass still goes on to the in-memory entries below, which this instance
    // has to store and resend itself.
    if (store_->holdsLock() || store_->TryLock()) {
        try {
            store_->Rescan();
        } catch (const OutboxError& error) {
            Debug::LogError(std::string("OUTBOX Cannot read the outbox: ") + error.what());
        }
    } else if (!toldNotHolder_) {
        toldNotHolder_ = true;
        Debug::Log("OUTBOX Another instance of the application is using the outbox in " +
                   settings_.folder.string() +
                   ": this one stores its reports there and leaves resending and tidying to that one");
    }
    // What was kept in memory goes to disk as soon as the disk takes it.
    std::vector<OutboxEntry> kept = std::move(unstored_);
    unstored_.clear();
    std::size_t stored = 0;
    for (OutboxEntry& entry : kept) {
        try {
            store_->Write(entry);
            ++stored;
        } catch (const OutboxError&) {
            // Entries that fail again go back in the order they came, so the list stays oldest
            // first.
            unstored_.push_back(std::move(entry));
        }
    }
    if (stored > 0)
        Debug::Log("OUTBOX Stored " + std::to_string(stored) + " report" + (stored == 1 ? "" : "s") +
                   " that had been kept in memory");
}

// The entry must have its key by now, as that is how Forget and Settle find it later. The failure
// is logged once, not per report.
void ReportOutbox::Keep(OutboxEntry& entry) {
    std::string reason = "the outbox folder cannot be used";
    if (store_) {
        try {
            store_->Write(entry);
            return;
        } catch (const OutboxError& error) {
            reason = error.what();
        }
    }
    unstored_.push_back(entry);
    if (toldUnstored_) return;
    toldUnstored_ = true;
    Debug::LogError("OUTBOX Cannot store reports in " + settings_.folder.string() + ": " + reason +
                    "; they are kept in memory and resent until the application ends, and storing them is "
                    "tried again at each resend");
}

// An entry is either in the store or in unstored_, so the list is searched only when the store
// removed nothing.
void ReportOutbox::Forget(const std::string& key) {
    if (store_ && store_->Remove(key)) return;
    std::erase_if(unstored_, [&](const OutboxEntry& entry) { return entry.key == key; });
}

// First sends and resends are both built here, so a resend carries the same body and the same key
// as the first try.
net::HttpRequest ReportOutbox::Request(const OutboxEntry& entry) const {
    net::HttpRequest request;
    request.method = entry.method;
    request.url = entry.url;
    request.body = entry.body;
    request.SetHeader("Content-Type", "application/json");
    request.SetHeader(kKeyHeader, entry.key);
    return request;
}

void ReportOutbox::Run() {
    Open();
    for (;;) {
        std::deque<Job> jobs;
        bool stopping = false;
        bool passStarts = false;
        {
            std::unique_lock lock(mutex_);
            // Also checked before sleeping, so a job or request that came in while the worker was
            // busy is not missed.
            const auto due = [this] {
                return !jobs_.empty() || stopping_ || resendRequested_ || (resend_ && resend_->IsDone());
            };
            // Three ways to sleep: short polls while a resend is in flight, as its end does not
            // signal changed_; until nextTry_ while a pass waits out its delay; otherwise until
            // somebody notifies.
            if (resend_)
                changed_.wait_for(lock, kResendPoll, due);
            else if (resending_)
                changed_.wait_until(lock, nextTry_, due);
            else
                changed_.wait(lock, due);
            jobs.swap(jobs_);
            // Set under the same lock as the swap, so Queued and WaitIdle never see these jobs
            // vanish between the queue and the worker's hands.
            inHand_ = jobs.size();
            stopping = stopping_;
            if (resendRequested_ && !stopping) {
                resendRequested_ = false;
                resendBusy_ = true; // until this loop has sent the first try, nobody may read idle
                passStarts = true;
            }
        }
        if (passStarts) {
            BeginPass();
            resending_ = true;
            // A new pass cuts short a delay being waited out and starts again from zero. With a
            // resend in flight the retry state is left alone, since its answer will still update
            // it.
            if (!resend_) {
                retryDelay_ = std::chrono::milliseconds(0);
                nextTry_ = Clock::now();
                failedThisRound_.clear();
            }
        }
        for (Job& job : jobs) {
            // Acknowledge jobs are still handled while stopping, so a report already answered does
            // not stay in the outbox to be sent again.
            if (stopping && job.kind == Job::Kind::Store) {
                // Stored but not sent: the next start sends it. Its caller still hears of it.
                job.entry.key = OutboxStore::NewKey();
                Keep(job.entry);
                Abandon(job, "abandoned: the application ended before it was sent; it stays in the outbox "
                             "for the next start");
                std::lock_guard lock(mutex_);
                --unsent_;
                continue;
            }
            Handle(job);
        }
        // Leaves before ResendStep, so no new resend begins once stopping.
        if (stopping) break;
        ResendStep();
        {
            std::lock_guard lock(mutex_);
            // A pass that is only waiting out its delay counts as idle: with 4 s left until
            // nextTry_ this is false, and it turns true when the time has come.
            resendBusy_ = resend_ != nullptr || (resending_ && Clock::now() >= nextTry_);
            inHand_ = 0;
        }
        changed_.notify_all();
    }
}

void ReportOutbox::Abandon(Job& job, std::string reason) {
    net::HttpResponse abandoned;
    abandoned.networkError = true;
    abandoned.errorText = std::move(reason);
    // Set even though there is no operation, so a caller blocked on the result wakes up and gets
    // null.
    job.sent->set_value(nullptr);
    // Completions belong to the main thread, like the client's; the exit drains them.
    if (job.onComplete)
        context_.mainThread().Post(
            [callback = std::move(job.onComplete), abandoned] { callback(abandoned); });
}

void ReportOutbox::Handle(Job& job) {
    if (job.kind == Job::Kind::Acknowledge) {
        Settle(job.entry.key, job.response, /*resend=*/false);
        return;
    }
    StoreAndSend(job);
    // Counted down only after the send, so WaitIdle cannot return between storing and sending.
    std::lock_guard lock(mutex_);
    --unsent_;
}

void ReportOutbox::StoreAndSend(Job& job) {
    job.entry.key = OutboxStore::NewKey();
    // Stored before it is sent: if the process dies in between, the entry is on disk for the next
    // start.
    Keep(job.entry);
    // Hides the entry from NextToResend until its first answer; otherwise a running pass could
    // send it a second time meanwhile.
    firstSends_.insert(job.entry.key);
    auto onComplete = std::move(job.onComplete);
    const std::string key = job.entry.key;
    auto operation =
        client_.Send(Request(job.entry), [this, key, onComplete](const net::HttpResponse& response) {
            // Runs before mutex_ is taken, so the caller's callback may itself call Submit without
            // deadlocking. The store is not touched here; the key goes back to the worker as a
            // job.
            if (onComplete) onComplete(response);
            {
                std::lock_guard lock(mutex_);
                Job acknowledge{Job::Kind::Acknowledge, {}, {}, {}, response};
                acknowledge.entry.key = key;
                jobs_.push_back(std::move(acknowledge));
            }
            changed_.notify_all();
        });
    job.sent->set_value(std::move(operation));
}

void ReportOutbox::Settle(const std::string& key, const net::HttpResponse& response, bool resend) {
    // Done whatever the answer, so an entry whose first send failed becomes open to resending.
    if (!resend) firstSends_.erase(key);
    const bool known = (store_ && store_->Find(key)) ||
                       std::any_of(unstored_.begin(), unstored_.end(),
                                   [&](const OutboxEntry& entry) { return entry.key == key; });
    // An answer for an entry no longer held changes nothing, neither the store nor the retry
    // delay.
    if (!known) return;
    switch (Classify(response)) {
    case Outcome::Delivered:
        Forget(key);
        if (resend) Debug::Log("OUTBOX Resent " + key + ": " + std::to_string(response.status));
        break;
    case Outcome::AlreadyDelivered:
        Forget(key);
        Debug::Log("OUTBOX The server already has " + key + " (status 409); counted as delivered");
        break;
    case Outcome::Refused:
        Forget(key);
        Debug::LogError("OUTBOX The server refused " + key + " with status " +
                        std::to_string(response.status) + "; it is not sent again");
        break;
    case Outcome::CannotBeMade:
        Forget(key);
        Debug::LogError("OUTBOX Dropped " + key + ": " + response.errorText + "; it cannot be sent");
        break;
    case Outcome::TryAgain: {
        if (!resend) break; // the next pass (start, focus) tries again
        // Doubling zero would stay zero, so the first failure takes firstRetryDelay. With the
        // defaults the delays run 1, 2, 4, 8, 16, 32 and then 60 s, as 64 is capped.
        const auto doubled = retryDelay_.count() == 0 ? settings_.firstRetryDelay : retryDelay_ * 2;
        retryDelay_ = std::min(doubled, settings_.maxRetryDelay);
        std::chrono::milliseconds wait = retryDelay_;
        std::string asked;
        // Retry-After can only lengthen the wait, even past maxRetryDelay. With a delay of 4 s, 2
        // is ignored and 120 waits 120 s; retryDelay_ stays at 4 s, so the next failure still
        // doubles to 8.
        if (const auto retryAfter = RetryAfter(response); retryAfter && *retryAfter > wait) {
            wait = *retryAfter;
            asked = " (the server asked to wait)";
        }
        nextTry_ = Clock::now() + wait;
        const std::string reason =
            response.networkError ? response.errorText : "status " + std::to_string(response.status);
        Debug::LogError("OUTBOX Resend of " + key + " failed: " + reason + "; next try in " + Readable(wait) +
                        asked);
        break;
    }
    }
}

const OutboxEntry* ReportOutbox::NextToResend() {
    // Stored entries only for the lock's holder: another instance resends them. What is in memory
    // nobody else knows of.
    std::vector<const OutboxEntry*> candidates;
    if (store_ && store_->holdsLock())
        for (const auto& entry : store_->entries())
            if (!firstSends_.contains(entry.key)) candidates.push_back(&entry);
    for (const auto& entry : unstored_)
        if (!firstSends_.contains(entry.key)) candidates.push_back(&entry);
    if (candidates.empty()) return nullptr;
    for (const OutboxEntry* entry : candidates)
        if (!failedThisRound_.contains(entry->key)) return entry;
    // With entries A and B, a failed A lets B go next; if B fails too, or is delivered and leaves
    // only A, the set is emptied and A comes up again.
    failedThisRound_.clear(); // every one has failed once: round again, oldest first
    return candidates.front();
}

void ReportOutbox::ResendStep() {
    if (resend_) {
        if (!resend_->IsDone()) return;
        // Takes the operation out of resend_ so the next one can start in this same call; the
        // local pointer keeps the response alive until Settle is done.
        const auto operation = std::exchange(resend_, nullptr);
        const auto& response = operation->Response();
        const bool failed = Classify(response) == Outcome::TryAgain;
        if (failed) failedThisRound_.insert(resendEntry_.key);
        Settle(resendEntry_.key, response, /*resend=*/true);
        // Any final answer, even a refusal, shows the server can be reached, so the next entry
        // goes out without delay.
        if (!failed) {
            retryDelay_ = std::chrono::milliseconds(0);
            nextTry_ = Clock::now();
        }
    }
    if (!resending_ || Clock::now() < nextTry_) return;
    const OutboxEntry* next = NextToResend();
    if (!next) {
        // Ends the pass; entries that need resending later wait for the next ResendNow or start.
        resending_ = false;
        failedThisRound_.clear();
        return;
    }
    // Copied because next points into the store or unstored_, and both can change while the
    // request is in flight.
    resendEntry_ = *next;
    Debug::Log("OUTBOX Resending " + resendEntry_.key + " (" + resendEntry_.method + " " + resendEntry_.url +
               ")");
    // Sent without a completion; Run polls IsDone and the answer is settled by the next call of
    // this method.
    resend_ = client_.Send(Request(resendEntry_));
}

} // namespace tavrel

#include "session/ReportOutbox.h"

#include "platform/core/Log.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/RuntimeContext.h"

#include <cstdlib>

namespace tavrel {

namespace fs = std::filesystem;

namespace {

constexpr const char* kKeyHeader = "Idempotency-Key";
// How often the worker looks at a resend in flight; the answer itself arrives on the client's thread.
constexpr std::chrono::milliseconds kResendPoll{5};

std::mutex g_folderMutex;
fs::path g_dataFolder; // guarded by g_folderMutex

std::mutex g_sharedMutex;
ReportOutbox* g_shared = nullptr;   // guarded by g_sharedMutex
ReportOutbox* g_override = nullptr; // guarded by g_sharedMutex

bool IsSuccess(const net::HttpResponse& response) {
    return !response.networkError && response.status >= 200 && response.status < 300;
}
bool IsRefusal(const net::HttpResponse& response) {
    return !response.networkError && response.status >= 400 && response.status < 500;
}
// Sending again cannot help an address the client refuses to use.
bool CannotBeMade(const net::HttpResponse& response) {
    return response.networkError && response.refusedBeforeSending;
}

std::string Readable(std::chrono::milliseconds delay) {
    if (delay < std::chrono::seconds(1)) return std::to_string(delay.count()) + " ms";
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
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "tavrel-vr";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".local" / "share" / "tavrel-vr";
    return fs::current_path() / "tavrel-vr-data";
}

ReportOutbox& ReportOutbox::Shared() {
    {
        std::lock_guard lock(g_sharedMutex);
        if (g_override) return *g_override;
    }
    static ReportOutbox outbox(Settings{
        DataFolder() / "outbox", {}, std::chrono::milliseconds(1000), std::chrono::milliseconds(60'000)});
    std::lock_guard lock(g_sharedMutex);
    g_shared = &outbox;
    return outbox;
}

ReportOutbox* ReportOutbox::SharedIfStarted() {
    std::lock_guard lock(g_sharedMutex);
    return g_override ? g_override : g_shared;
}

void ReportOutbox::Override(ReportOutbox* outbox) {
    std::lock_guard lock(g_sharedMutex);
    g_override = outbox;
}

ReportOutbox::ReportOutbox(Settings settings) : settings_(std::move(settings)) {}

ReportOutbox::~ReportOutbox() {
    Stop();
    std::lock_guard lock(g_sharedMutex);
    if (g_shared == this) g_shared = nullptr;
    if (g_override == this) g_override = nullptr;
}

void ReportOutbox::Start() {
    std::lock_guard lock(mutex_);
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
        std::lock_guard lock(mutex_);
        if (!stopping_) {
            jobs_.push_back(std::move(job));
            ++unsent_;
            queued = true;
        }
    }
    // Only once the application is ending: nobody would store or send it any more.
    if (!queued) Abandon(job, "abandoned: the outbox had stopped, so it was neither stored nor sent");
    changed_.notify_all();
    return sent;
}

void ReportOutbox::ResendNow() {
    {
        std::lock_guard lock(mutex_);
        if (!started_) return;
        resendRequested_ = true;
    }
    changed_.notify_all();
}

bool ReportOutbox::WaitIdle(Clock::time_point deadline) {
    std::unique_lock lock(mutex_);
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
    if (worker_.joinable()) worker_.join();
}

void ReportOutbox::Open() {
    try {
        store_.emplace(settings_.folder, settings_.limits);
    } catch (const std::exception& error) {
        // Whatever the folder holds, the worker goes on: reports still go out, only without a copy.
        Debug::LogError(std::string("OUTBOX Cannot use the outbox: ") + error.what() +
                        "; reports are sent without a stored copy");
    }
}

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
        {
            std::unique_lock lock(mutex_);
            const auto due = [this] {
                return !jobs_.empty() || stopping_ || resendRequested_ || (resend_ && resend_->IsDone());
            };
            if (resend_)
                changed_.wait_for(lock, kResendPoll, due);
            else if (resending_)
                changed_.wait_until(lock, nextTry_, due);
            else
                changed_.wait(lock, due);
            jobs.swap(jobs_);
            inHand_ = jobs.size();
            stopping = stopping_;
            if (resendRequested_ && !stopping) {
                resendRequested_ = false;
                resendBusy_ = true; // until this loop has sent the first try, nobody may read idle
                resending_ = true;
                if (!resend_) {
                    retryDelay_ = std::chrono::milliseconds(0);
                    nextTry_ = Clock::now();
                }
            }
        }
        for (Job& job : jobs) {
            if (stopping && job.kind == Job::Kind::Store) {
                // Stored but not sent: the next start sends it. Its caller still hears of it.
                job.entry.key = OutboxStore::NewKey();
                if (store_) {
                    try {
                        store_->Write(job.entry);
                    } catch (const OutboxError& error) {
                        Debug::LogError("OUTBOX Could not store " + job.entry.key + ": " + error.what());
                    }
                }
                Abandon(job, "abandoned: the application ended before it was sent; it stays in the outbox "
                             "for the next start");
                std::lock_guard lock(mutex_);
                --unsent_;
                continue;
            }
            Handle(job);
        }
        if (stopping) break;
        ResendStep();
        {
            std::lock_guard lock(mutex_);
            resendBusy_ = resend_ != nullptr || (resending_ && store_ && Clock::now() >= nextTry_);
            inHand_ = 0;
        }
        changed_.notify_all();
    }
}

void ReportOutbox::Abandon(Job& job, std::string reason) {
    net::HttpResponse abandoned;
    abandoned.networkError = true;
    abandoned.errorText = std::move(reason);
    job.sent->set_value(nullptr);
    // Completions belong to the main thread, like the client's; the exit drains them.
    net::HttpClient* client = client_.load();
    if (job.onComplete && client)
        client->context().mainThread().Post(
            [callback = std::move(job.onComplete), abandoned] { callback(abandoned); });
}

void ReportOutbox::Handle(Job& job) {
    if (job.kind == Job::Kind::Acknowledge) {
        Settle(job.entry.key, job.response, /*resend=*/false);
        return;
    }
    StoreAndSend(job);
    std::lock_guard lock(mutex_);
    --unsent_;
}

void ReportOutbox::StoreAndSend(Job& job) {
    job.entry.key = OutboxStore::NewKey();
    if (store_) {
        try {
            store_->Write(job.entry);
            firstSends_.insert(job.entry.key);
        } catch (const OutboxError& error) {
            // Not lost for that: it still goes out now, only without a copy for a resend.
            Debug::LogError("OUTBOX Could not store " + job.entry.key + ": " + error.what() +
                            "; sending it without a stored copy");
        }
    }
    auto onComplete = std::move(job.onComplete);
    const std::string key = job.entry.key;
    auto operation =
        client_.load()->Send(Request(job.entry), [this, key, onComplete](const net::HttpResponse& response) {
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
    if (!resend) firstSends_.erase(key);
    if (!store_ || !store_->Find(key)) return;
    if (IsSuccess(response)) {
        store_->Remove(key);
        if (resend) Debug::Log("OUTBOX Resent " + key + ": " + std::to_string(response.status));
    } else if (IsRefusal(response)) {
        store_->Remove(key);
        Debug::LogError("OUTBOX The server refused " + key + " with status " +
                        std::to_string(response.status) + "; it is not sent again");
    } else if (CannotBeMade(response)) {
        store_->Remove(key);
        Debug::LogError("OUTBOX Dropped " + key + ": " + response.errorText + "; it cannot be sent");
    } else if (resend) {
        const auto doubled = retryDelay_.count() == 0 ? settings_.firstRetryDelay : retryDelay_ * 2;
        retryDelay_ = std::min(doubled, settings_.maxRetryDelay);
        nextTry_ = Clock::now() + retryDelay_;
        const std::string reason =
            response.networkError ? response.errorText : "status " + std::to_string(response.status);
        Debug::LogError("OUTBOX Resend of " + key + " failed: " + reason + "; next try in " +
                        Readable(retryDelay_));
    }
}

void ReportOutbox::ResendStep() {
    if (resend_) {
        if (!resend_->IsDone()) return;
        const auto operation = std::exchange(resend_, nullptr);
        const auto& response = operation->Response();
        const bool wasFailure = !IsSuccess(response) && !IsRefusal(response) && !CannotBeMade(response);
        Settle(resendEntry_.key, operation->Response(), /*resend=*/true);
        if (!wasFailure) {
            retryDelay_ = std::chrono::milliseconds(0);
            nextTry_ = Clock::now();
        }
    }
    if (!resending_ || !store_ || Clock::now() < nextTry_) return;
    const OutboxEntry* next = nullptr;
    for (const auto& entry : store_->entries()) {
        if (!firstSends_.contains(entry.key)) {
            next = &entry;
            break;
        }
    }
    if (!next) {
        resending_ = false;
        return;
    }
    resendEntry_ = *next;
    Debug::Log("OUTBOX Resending " + resendEntry_.key + " (" + resendEntry_.method + " " + resendEntry_.url +
               ")");
    resend_ = client_.load()->Send(Request(resendEntry_));
}

} // namespace tavrel

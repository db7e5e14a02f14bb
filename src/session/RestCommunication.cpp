#include "session/RestCommunication.h"

#include "platform/core/ErrorGuard.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/reflect/Reflect.h"
#include "session/GlobalsManager.h"
#include "session/ReportOutbox.h"

#include <nlohmann/json.hpp>

namespace tavrel {

struct RestCommunication::Pending {
    std::string method; // "POST" or "PUT"
    std::string url;
    std::string body;
    Ref<RestCommunication> owner;
    ReportOutbox::Sent sent; // the operation, once the request is on its way
    bool handled = false;    // main thread only: the outcome has been logged
};

namespace {

constexpr const char* kFinishedMark = R"({"completed":true})";

// The label write is guarded on its own so that a missing label (a scene mistake) is reported
// without hiding the outcome, which is already in the log by then.
void Mirror(RestCommunication& owner, const std::string& text) {
    if (!owner.reportToTextMesh) return;
    Guarded(&owner, "TmErrory", [&] { owner.TmErrory->SetText(text); });
}

// Logs the outcome of `pending` once; later calls (the posted completion after a direct wait has
// already handled it) do nothing.
void Deliver(RestCommunication::Pending& pending, const net::HttpResponse& response) {
    if (pending.handled) return;
    pending.handled = true;
    RestCommunication* owner = pending.owner.get();
    if (pending.method == "POST") {
        Debug::Log("WEBREQUEST Sending data" + pending.body);
        Debug::Log("WEBREQUEST URL" + pending.url);
        if (response.networkError) {
            const std::string line = "Error While Sending: " + response.errorText;
            Debug::Log(line);
            if (owner) Mirror(*owner, line);
        } else {
            Debug::Log("WEBREQUEST Received: " + std::to_string(response.status) + ":" +
                       Debug::Excerpt(response.body, RestCommunication::kLoggedBodyBytes));
            if (owner) Mirror(*owner, "Received: " + response.body);
        }
        if (owner) owner->sending = false;
    } else {
        if (response.networkError) {
            const std::string line = "Error While Sending: " + response.errorText;
            Debug::Log(line);
            if (owner) Mirror(*owner, line);
        } else {
            Debug::Log("Received: " + Debug::Excerpt(response.body, RestCommunication::kLoggedBodyBytes));
            if (owner) Mirror(*owner, "Received: " + response.body);
        }
    }
}

// The identifier as the content of a JSON string. The launcher's identifiers are plain ASCII and
// come out unchanged; anything else (a quote, a control character, bytes that are not UTF-8) would
// otherwise break the envelope for the receiver, so it is escaped, and the body stays ASCII.
std::string JsonStringContent(const std::string& text) {
    const std::string quoted =
        nlohmann::json(text).dump(-1, ' ', /*ensure_ascii=*/true, nlohmann::json::error_handler_t::replace);
    return quoted.substr(1, quoted.size() - 2);
}

} // namespace

std::string RestCommunication::BuildScoreReport(const TileGameScore& scor) {
    const auto& sessionId = GlobalsManager::ConfigurationManager().SessionID();
    std::string body = "{ \"sessionId\": \"";
    if (sessionId) body += JsonStringContent(*sessionId);
    body += "\",\"version\": \"1.0.0\",\"ordinal\": 1,\"reportData\": ";
    body += GlobalsManager::ToLiteral(scor.ToJson());
    body += '}';
    return body;
}

std::shared_ptr<RestCommunication::Pending>
RestCommunication::Send(const char* method, const std::string& url, std::string body) {
    auto pending = std::make_shared<Pending>();
    pending->method = method;
    pending->url = url;
    pending->body = body;
    pending->owner = Ref<RestCommunication>(this);

    auto onComplete = [pending](const net::HttpResponse& response) { Deliver(*pending, response); };
    if (UsesOutbox()) {
        pending->sent = Outbox().Submit(method, url, std::move(body), std::move(onComplete));
        return pending;
    }
    net::HttpRequest request;
    request.method = method;
    // An absent address arrives here as "", which the client refuses as a network error, as it
    // does any scheme other than http and https.
    request.url = url;
    request.body = std::move(body);
    request.SetHeader("Content-Type", "application/json");
    std::promise<std::shared_ptr<net::HttpOperation>> sent;
    sent.set_value(
        runtime().context().Service<net::HttpClient>().Send(std::move(request), std::move(onComplete)));
    pending->sent = sent.get_future().share();
    return pending;
}

Routine RestCommunication::PostJsonRequest(std::string url, std::string json) {
    Debug::Log("WEBREQUEST BEFORE WEBREQUEST");
    auto pending = Send("POST", url, std::move(json));
    lastPost_ = pending;
    // A named awaitable and a plain-pointer capture (the frame keeps `pending` alive): GCC 12
    // mishandles the lifetime of temporaries with non-trivial members inside a co_await expression.
    const Pending* request = pending.get();
    WaitUntil answered{[request] { return request->handled; }};
    co_await answered;
}

void RestCommunication::StartPostJsonRequest(std::string url, std::string json) {
    StartRoutine(PostJsonRequest(std::move(url), std::move(json)), "PostJsonRequest");
}

void RestCommunication::PostJsonRequestSynchronous(const std::string& url, const std::string& json) {
    sending = true;
    lastPost_.reset();
    StartPostJsonRequest(url, json);
    const std::shared_ptr<Pending> pending = std::exchange(lastPost_, {});
    if (!pending) return;
    // Waiting on the operation itself wakes the moment the answer is in, rather than at the next
    // 100 ms poll; the worker thread finishes the transfer meanwhile. Only this request's outcome
    // is handled here: draining the whole main-thread queue would run other components' completions
    // in the middle of whatever hook called us.
    // With the outbox the request is stored first; that counts against the same bound.
    const auto deadline = net::HttpOperation::Clock::now() + kSynchronousWait;
    if (pending->sent.wait_until(deadline) != std::future_status::ready) return;
    const auto operation = pending->sent.get();
    if (operation && operation->WaitUntil(deadline))
        Guarded(this, "PostJsonRequest", [&] { Deliver(*pending, operation->Response()); });
}

void RestCommunication::PostJsonRequestNotAsync(const std::string& url, const std::string& json) {
    Send("PUT", url, json.empty() ? std::string("{}") : json);
}

void RestCommunication::PostData(const TileGameScore& scor) {
    const auto& url = GlobalsManager::ConfigurationManager().ReportsUrl();
    PostJsonRequestSynchronous(url.value_or(""), BuildScoreReport(scor));
}

void RestCommunication::PostDataFinish(const TileGameScore& scor) {
    const std::string body = BuildScoreReport(scor);
    Debug::Log(body);
    const auto& url = GlobalsManager::ConfigurationManager().ReportsUrl();
    StartPostJsonRequest(url.value_or(""), body);
}

ReportOutbox& RestCommunication::Outbox() const {
    return runtime().context().Service<ReportOutbox>();
}

bool RestCommunication::UsesOutbox() const {
    return outbox || GlobalsManager::ConfigurationManager().Outbox();
}

void RestCommunication::StartOutbox() {
    if (UsesOutbox()) Outbox().Start();
}

void RestCommunication::OnApplicationFocus(bool hasFocus) {
    if (hasFocus && UsesOutbox()) Outbox().ResendNow();
}

void RestCommunication::ThisSceneEnd() {
    const auto& url = GlobalsManager::ConfigurationManager().FinishedUrl();
    PostJsonRequestNotAsync(url.value_or(""), kFinishedMark);
}

struct RestCommunicationRegistration {
    static void Register(Registry& registry) {
        registry.Component<RestCommunication>("RestCommunication")
            .Summary("Sends the score report and the end-of-session mark; logs each outcome")
            .TAVREL_FIELD(reportToTextMesh)
            .TAVREL_FIELD(TmErrory)
            .TAVREL_FIELD(sending)
            .TAVREL_FIELD(outbox)
            .Method("PostData", &RestCommunication::PostData)
            .Method("PostDataFinish", &RestCommunication::PostDataFinish)
            .Method("ThisSceneEnd", &RestCommunication::ThisSceneEnd)
            .Method("PostJsonRequestSynchronous", &RestCommunication::PostJsonRequestSynchronous)
            .Method("PostJsonRequest", &RestCommunication::StartPostJsonRequest)
            .Method("PostJsonRequestNotAsync", &RestCommunication::PostJsonRequestNotAsync);
    }
};

TAVREL_REGISTER(RestCommunication) {
    RestCommunicationRegistration::Register(registry);
}

} // namespace tavrel

#pragma once
// Sends the session's score report (POST) and end-of-session mark (PUT) to the addresses of the
// launch configuration, and logs every outcome, optionally mirroring it on a label.
//
// Transfers run on the HTTP client's worker; their outcomes are handled on the main thread, in a
// later frame. The one exception is PostJsonRequestSynchronous, which blocks the main thread until
// its answer is in (at most 10 s of real time) and handles that answer before returning.
//
// A request outlives the component that started it: a scene change never waits for it, and its
// outcome is still logged when it comes (the label is left alone then, as it went with the scene).
// At quit the application gives whatever is still in flight one bounded grace period.
//
// With the outbox on (the `outbox` field, or "outbox": "on" in the launch configuration) every
// request is first stored on disk and sent from the outbox's worker, with the same bytes, headers
// and log lines plus an Idempotency-Key header; see ReportOutbox.
//
// Outside text enters the log one line per event; an answer body is cut to kLoggedBodyBytes there,
// with its full length noted, while the label shows it whole.
#include "platform/canvas/TextLabel.h"
#include "platform/core/Component.h"
#include "platform/net/HttpClient.h"
#include "session/TileGameScore.h"

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

namespace tavrel {

class ReportOutbox;

class RestCommunication : public Component {
public:
    // How long PostJsonRequestSynchronous (and the flush at destruction) waits, in real time.
    static constexpr std::chrono::seconds kSynchronousWait{10};
    // The most of an answer body that goes into one log line.
    static constexpr std::size_t kLoggedBodyBytes = 4096;

    // When set, each outcome is also written to TmErrory. Default false.
    bool reportToTextMesh = false;
    // The label outcomes are mirrored on.
    Ref<TextLabel> TmErrory;
    // Set while a report started by PostData is in flight. Default false.
    bool sending = false;
    // Keep every report and mark on disk until the server has acknowledged it. Default false; the
    // launch configuration can also switch it on.
    bool outbox = false;

    // True when this component sends through the outbox.
    bool UsesOutbox() const;
    // This runtime's outbox.
    ReportOutbox& Outbox() const;

    // Sends the report of `scor` to ReportsUrl and returns once it is answered or 10 s have passed.
    void PostData(const TileGameScore& scor);
    // Logs the report of `scor` and starts sending it to ReportsUrl; returns at once.
    void PostDataFinish(const TileGameScore& scor);
    // Puts {"completed":true} to FinishedUrl; returns at once.
    void ThisSceneEnd();
    // Posts `json` to `url` and waits for the answer, at most kSynchronousWait of real time. An answer
    // that comes later is still handled, in a later frame.
    void PostJsonRequestSynchronous(const std::string& url, const std::string& json);
    // The POST routine: sends, then ends once the outcome has been logged and `sending` cleared.
    Routine PostJsonRequest(std::string url, std::string json);
    // Puts `json` (or {} when it is empty) to `url`; returns at once, the outcome is logged later.
    void PostJsonRequestNotAsync(const std::string& url, const std::string& json);

    // The report envelope of `scor` with the configured session identifier: one line of printable
    // ASCII, { "sessionId": "ID","version": "1.0.0","ordinal": 1,"reportData": "<record as a literal>"}.
    static std::string BuildScoreReport(const TileGameScore& scor);

    // Starts the outbox when it is on, which resends what an earlier run left. Runs before the first
    // frame; GameManager calls it again once it has read the launch configuration.
    void StartOutbox();
    void Start() override { StartOutbox(); }
    // Focus regained: what is still stored is resent.
    void OnApplicationFocus(bool hasFocus) override;

    struct Pending; // one request in flight; shared with its completion

private:
    // What event lists and scenario steps call as "PostJsonRequest": starts the routine.
    void StartPostJsonRequest(std::string url, std::string json);
    std::shared_ptr<Pending> Send(const char* method, const std::string& url, std::string body);
    friend struct RestCommunicationRegistration;

    std::shared_ptr<Pending> lastPost_; // the request the latest PostJsonRequest sent
};

} // namespace tavrel

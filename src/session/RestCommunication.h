#pragma once
// Sends the session's score report (POST) and end-of-session mark (PUT) to the addresses of the
// launch configuration, and logs every outcome, optionally mirroring it on a label.
//
// Transfers run on the HTTP client's worker; their outcomes are handled on the main thread, in a
// later frame. The one exception is PostJsonRequestSynchronous, which blocks the main thread until
// its answer is in (at most 10 s of real time) and handles that answer before returning.
//
// A request still in flight when the component is destroyed (scene change, quit) is waited for, up
// to the same 10 s, so a report sent just before the application ends is not lost.
#include "platform/canvas/TextLabel.h"
#include "platform/core/Component.h"
#include "platform/net/HttpClient.h"
#include "session/TileGameScore.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace tavrel {

class RestCommunication : public Component {
public:
    // How long PostJsonRequestSynchronous (and the flush at destruction) waits, in real time.
    static constexpr std::chrono::seconds kSynchronousWait{10};

    // When set, each outcome is also written to TmErrory. Default false.
    bool reportToTextMesh = false;
    // The label outcomes are mirrored on.
    Ref<TextLabel> TmErrory;
    // Set while a report started by PostData is in flight. Default false.
    bool sending = false;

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

    void OnDestroy() override;

    struct Pending; // one request in flight; shared with its completion

private:
    // What event lists and scenario steps call as "PostJsonRequest": starts the routine.
    void StartPostJsonRequest(std::string url, std::string json);
    std::shared_ptr<Pending> Send(const char* method, const std::string& url, std::string body);
    friend struct RestCommunicationRegistration;

    std::vector<std::shared_ptr<Pending>> pending_;
    std::shared_ptr<Pending> lastPost_; // the request the latest PostJsonRequest sent
};

} // namespace tavrel

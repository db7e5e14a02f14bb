#pragma once
// The typed launch configuration of a training session. It starts at its defaults and takes the
// launcher's settings when a component calls InitConfigurationFromJSON before its first frame.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace tavrel {

struct ConfigurationRAW;

class ConfigurationManager {
public:
    enum class SimulationHandPosition : std::int32_t { Left = 0, Right = 1, Both = 2 };
    enum class SimulationHumanPosition : std::int32_t { Standing = 0, Sitting = 1, Lying = 2 };
    enum class SimulationLanguage : std::int32_t { Czech = 0, English = 1 };
    enum class SimulationDiagnosis : std::int32_t { CMP = 0, RS = 1, Fyzio = 2 };
    enum class ApplicationLevel : std::int32_t { Easy = 0, Medium = 1, Hard = 2 };
    // The value is the session length in minutes.
    enum class ApplicationTime : std::int32_t { Ten = 10, Fifteen = 15 };

    // The hand to train. Default Right.
    SimulationHandPosition HandPosition() const { return handPosition_; }
    void set_HandPosition(SimulationHandPosition value) { handPosition_ = value; }
    // The trainee's posture. Default Standing.
    SimulationHumanPosition HumanPosition() const { return humanPosition_; }
    void set_HumanPosition(SimulationHumanPosition value) { humanPosition_ = value; }
    // Default Czech.
    SimulationLanguage ApplicationLanguage() const { return applicationLanguage_; }
    void set_ApplicationLanguage(SimulationLanguage value) { applicationLanguage_ = value; }
    // Never taken from the launch settings. Default CMP.
    SimulationDiagnosis ApplicationDiagnosis() const { return applicationDiagnosis_; }
    void set_ApplicationDiagnosis(SimulationDiagnosis value) { applicationDiagnosis_ = value; }
    // Default Easy.
    ApplicationLevel Applevel() const { return applevel_; }
    void set_Applevel(ApplicationLevel value) { applevel_ = value; }
    // Default Ten.
    ApplicationTime AppTime() const { return appTime_; }
    void set_AppTime(ApplicationTime value) { appTime_ = value; }
    // Copied into every report. Default absent.
    const std::optional<std::string>& SessionID() const { return sessionID_; }
    void set_SessionID(std::optional<std::string> value) { sessionID_ = std::move(value); }
    // Where score reports are posted. Default absent.
    const std::optional<std::string>& ReportsUrl() const { return reportsUrl_; }
    void set_ReportsUrl(std::optional<std::string> value) { reportsUrl_ = std::move(value); }
    // Stored only. Default absent.
    const std::optional<std::string>& SessionUrl() const { return sessionUrl_; }
    void set_SessionUrl(std::optional<std::string> value) { sessionUrl_ = std::move(value); }
    // Where the end-of-session mark is put. Default absent.
    const std::optional<std::string>& FinishedUrl() const { return finishedUrl_; }
    void set_FinishedUrl(std::optional<std::string> value) { finishedUrl_ = std::move(value); }

    // Reports kept on disk until acknowledged: "outbox": "on" ("off" clears it, anything else keeps
    // the earlier setting). Default off.
    bool Outbox() const { return outbox_; }
    void set_Outbox(bool value) { outbox_ = value; }

    // Diagnostic text for a debug label. Nothing fills it.
    std::optional<std::string> MyText;

    // Reads the "vr-medical-data" extra of the launch intent and applies it. Throws
    // LaunchIntentError, leaving every setting untouched, when there is no intent, the extra is
    // missing or its text is not a JSON object. Reading the same intent again gives the same result.
    void InitConfigurationFromJSON();
    // Applies one raw record. An absent or unrecognised enumeration text keeps the earlier
    // setting (matching is exact and case-sensitive); the identifier and the three addresses are
    // copied as they are, so an absent one clears the earlier value.
    void ConvertFromRAWData(const ConfigurationRAW& raw);
    // "Medium", "Hard", or "Easy" for anything else.
    std::string AppLevelSetup() const;
    // The session length in seconds: 900 for Fifteen, 600 for anything else.
    float AppFinalTimeSetup() const;

private:
    SimulationHandPosition handPosition_ = SimulationHandPosition::Right;
    SimulationHumanPosition humanPosition_ = SimulationHumanPosition::Standing;
    SimulationLanguage applicationLanguage_ = SimulationLanguage::Czech;
    SimulationDiagnosis applicationDiagnosis_ = SimulationDiagnosis::CMP;
    ApplicationLevel applevel_ = ApplicationLevel::Easy;
    ApplicationTime appTime_ = ApplicationTime::Ten;
    std::optional<std::string> sessionID_;
    std::optional<std::string> reportsUrl_;
    std::optional<std::string> sessionUrl_;
    std::optional<std::string> finishedUrl_;
    bool outbox_ = false;
};

} // namespace tavrel

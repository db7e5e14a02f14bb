#pragma once
// The intent the application was launched with. On the headset an Android bridge supplies it; on a
// desktop the command line stands in for the launcher (`--intent-json JSON`, `--intent-file F`).
// Readers go through LaunchIntent::Current(), so the source can be swapped without touching them.
#include "platform/core/InputFile.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tavrel {

// Name of the string extra the training launcher fills with the session's JSON settings.
inline constexpr std::string_view kMedicalDataExtra = "vr-medical-data";

// Raised when the intent or one of its extras cannot be read. Callers catch it and log; nothing
// here logs by itself, because each caller has its own fixed text for the failure.
class LaunchIntentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class LaunchIntentSource {
public:
    virtual ~LaunchIntentSource() = default;
    // The extra's text, or nothing when the intent does not carry it.
    virtual std::optional<std::string> GetStringExtra(std::string_view name) = 0;
};

// An intent whose only extra is the medical-data text taken from the command line.
class CommandLineIntentSource final : public LaunchIntentSource {
public:
    explicit CommandLineIntentSource(std::string medicalData);
    // Reads the whole file as the extra's text; throws std::runtime_error naming the file when it
    // cannot be read, is not a regular file or is larger than `maxBytes`.
    static std::shared_ptr<CommandLineIntentSource> FromFile(const std::string& path,
                                                             std::uint64_t maxBytes = kDefaultMaxInputBytes);

    std::optional<std::string> GetStringExtra(std::string_view name) override;

private:
    std::string medicalData_;
};

// The process-wide access point. No source is installed by default, which is what a run started
// without an intent looks like.
class LaunchIntent {
public:
    // Installs `source` for every later reader; nullptr removes it again.
    static void SetSource(std::shared_ptr<LaunchIntentSource> source);
    // The installed source; throws LaunchIntentError when there is none.
    static std::shared_ptr<LaunchIntentSource> Current();
    // The named extra of the current intent; throws LaunchIntentError when there is no intent or
    // the intent lacks that extra.
    static std::string RequireStringExtra(std::string_view name);
};

} // namespace tavrel

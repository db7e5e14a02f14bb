/*
 * Holds one process-wide intent source behind a mutex and reads named text extras from it.
 * SetSource swaps the shared pointer, Current hands out a copy of it, and RequireStringExtra turns
 * a missing source or extra into LaunchIntentError.
 */
#include "platform/intent/LaunchIntent.h"

#include <mutex>

namespace tavrel {

CommandLineIntentSource::CommandLineIntentSource(std::string medicalData)
    : medicalData_(std::move(medicalData)) {}

std::shared_ptr<CommandLineIntentSource> CommandLineIntentSource::FromFile(const std::string& path,
                                                                           std::uint64_t maxBytes) {
    std::string text, error;
    // This failure is a plain std::runtime_error, so a handler for LaunchIntentError does not
    // catch it.
    if (!ReadInputFile(path, maxBytes, text, error))
        throw std::runtime_error("intent file \"" + path + "\": " + error);
    return std::make_shared<CommandLineIntentSource>(std::move(text));
}

std::optional<std::string> CommandLineIntentSource::GetStringExtra(std::string_view name) {
    if (name == kMedicalDataExtra) return medicalData_;
    return std::nullopt;
}

namespace {
// The source is normally set once at start-up, but tests and tools swap it; the lock keeps a
// reader from seeing a half-replaced pointer.
std::mutex& SourceMutex() {
    static std::mutex mutex;
    return mutex;
}
// Call this only with SourceMutex held, since the returned reference gives direct access to the
// shared pointer.
std::shared_ptr<LaunchIntentSource>& InstalledSource() {
    static std::shared_ptr<LaunchIntentSource> source;
    return source;
}
} // namespace

void LaunchIntent::SetSource(std::shared_ptr<LaunchIntentSource> source) {
    std::lock_guard lock(SourceMutex());
    InstalledSource() = std::move(source);
}

std::shared_ptr<LaunchIntentSource> LaunchIntent::Current() {
    // The copy shares ownership, so a reader's source stays alive even if SetSource replaces it
    // right after the lock is released.
    std::shared_ptr<LaunchIntentSource> source;
    {
        std::lock_guard lock(SourceMutex());
        source = InstalledSource();
    }
    if (!source) throw LaunchIntentError("no launch intent: the application was started without one");
    return source;
}

std::string LaunchIntent::RequireStringExtra(std::string_view name) {
    auto extra = Current()->GetStringExtra(name);
    // Only an absent extra throws; one that is present but empty is returned as an empty string.
    if (!extra) throw LaunchIntentError("launch intent has no \"" + std::string(name) + "\" extra");
    return std::move(*extra);
}

} // namespace tavrel

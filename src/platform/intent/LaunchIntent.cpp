#include "platform/intent/LaunchIntent.h"

#include <fstream>
#include <mutex>
#include <sstream>

namespace tavrel {

CommandLineIntentSource::CommandLineIntentSource(std::string medicalData)
    : medicalData_(std::move(medicalData)) {}

std::shared_ptr<CommandLineIntentSource> CommandLineIntentSource::FromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open intent file \"" + path + "\"");
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file makes rdbuf insertion set failbit on the output stream; that is still a valid
    // (empty) extra, so only a read error on the input counts.
    if (in.bad()) throw std::runtime_error("cannot read intent file \"" + path + "\"");
    return std::make_shared<CommandLineIntentSource>(std::move(text).str());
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
    if (!extra) throw LaunchIntentError("launch intent has no \"" + std::string(name) + "\" extra");
    return std::move(*extra);
}

} // namespace tavrel

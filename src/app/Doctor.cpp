/*
 * Runs the pre-flight checks one after another and turns their findings into an exit status. The
 * launch configuration is read first, since it supplies the addresses to try; the checks of the
 * data folder, ports, graphics and OpenXR do not need it. Each check writes to one shared
 * Findings, which prints at once and remembers whether anything failed. A failed check does not
 * stop the later ones, so one run shows every problem it can find.
 */
#include "app/Doctor.h"

#include "app/RunCommand.h"
#include "platform/core/Log.h"
#include "platform/core/RuntimeContext.h"
#include "platform/intent/LaunchIntent.h"
#include "platform/net/HttpClient.h"
#include "platform/net/UdpSocket.h"
#include "platform/render/Graphics.h"
#include "session/GlobalsManager.h"
#include "session/OutboxStore.h"
#include "session/ReportOutbox.h"

#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace tavrel {

namespace fs = std::filesystem;

namespace {

// A clock further off than this makes certificates look invalid and report times wrong.
constexpr std::chrono::seconds kMaxClockSkew{300};
// Longer than the client's own time limits, so the request always ends by itself first.
constexpr std::chrono::seconds kAnswerWait{75};

// Prints each finding as it is made and keeps only whether one of them was a failure. Info lines
// leave the exit status alone, so they suit facts that are not wrong in themselves.
class Findings {
public:
    explicit Findings(std::ostream& out) : out_(out) {}
    void Ok(const std::string& name, const std::string& detail) { Line("ok   ", name, detail); }
    void Info(const std::string& name, const std::string& detail) { Line("info ", name, detail); }
    void Fail(const std::string& name, const std::string& detail) {
        failed_ = true;
        Line("FAIL ", name, detail);
    }
    bool failed() const { return failed_; }

private:
    void Line(const char* mark, const std::string& name, const std::string& detail) {
        // The detail can carry text from outside, such as a server's Date header or a system
        // error, so it goes through Debug::Escape before it is printed.
        out_ << mark << name << ": " << Debug::Escape(detail) << "\n";
    }
    std::ostream& out_;
    bool failed_ = false;
};

// Rounds to the nearest millisecond: 0.0126 s prints as 13 ms, and 0.0004 s as 0 ms.
std::string Milliseconds(double seconds) {
    return std::to_string(std::lround(seconds * 1000)) + " ms";
}

// Every stage of reaching `url` as a report would: the proxy, the name, the connection, TLS, an
// answer and the server's clock. A stage that fails ends the address's lines.
void CheckAddress(Findings& findings, net::HttpClient& client, const std::string& label,
                  const std::optional<std::string>& url, bool configured) {
    // A missing address is a failure only when a configuration was given. Without one there was
    // nothing to read it from, so it is merely reported.
    if (!url || url->empty()) {
        if (configured)
            findings.Fail("address " + label,
                          "the launch configuration has none, so nothing can be sent there");
        else
            findings.Info("address " + label,
                          "no launch configuration given (--intent-json or --intent-file)");
        return;
    }
    const bool https = url->rfind("https://", 0) == 0;
    const std::string proxy = net::HttpClient::ProxyVariableFor(https ? "https" : "http");
    findings.Info("proxy " + label, proxy.empty() ? "none: " + *url + " is reached directly"
                                                  : "through the proxy set in " + proxy);
    net::HttpRequest request;
    request.method = "GET";
    request.url = *url;
    const auto operation = client.Send(std::move(request));
    operation->WaitUntil(net::HttpOperation::Clock::now() + kAnswerWait);
    const net::HttpResponse& response = operation->Response();
    using Stage = net::HttpResponse::Stage;
    // Tested before the stages, because a refused request never went through any of them and an ok
    // line for dns would be untrue.
    if (response.refusedBeforeSending) return findings.Fail("address " + label, response.errorText);
    const auto& took = response.timings;
    // The stages are tested in the order a connection goes through them, since each ok line claims
    // that its stage was passed. A failure at Connect prints ok for dns and FAIL for tcp, then
    // returns without tls, http or clock lines.
    if (response.failedAt == Stage::Resolve) return findings.Fail("dns " + label, response.errorText);
    findings.Ok("dns " + label, "resolved (" + Milliseconds(took.resolve) + ")");
    if (response.failedAt == Stage::Connect) return findings.Fail("tcp " + label, response.errorText);
    findings.Ok("tcp " + label,
                "connected to " + response.remoteAddress + " (" + Milliseconds(took.connect) + ")");
    if (!https) {
        findings.Info("tls " + label, "plain http: nothing is encrypted");
    } else {
        if (response.failedAt == Stage::Tls) return findings.Fail("tls " + label, response.errorText);
        findings.Ok("tls " + label, "handshake and certificate accepted (" + Milliseconds(took.tls) + ")");
    }
    // Takes the network failures left after the named stages, such as a connection that drops
    // before the answer.
    if (response.networkError) return findings.Fail("http " + label, response.errorText);
    // An answer with any status is ok, 404 included: the check asks whether the server can be
    // reached, not whether it likes a bare GET.
    findings.Ok("http " + label,
                "answered " + std::to_string(response.status) + " (" + Milliseconds(took.total) + ")");
    const std::string date = response.Header("Date");
    const auto serverTime = net::ParseHttpDate(date);
    if (!serverTime) return findings.Info("clock " + label, "the answer has no Date to compare with");
    // Positive when the local clock is ahead. The cast drops fractions, so 300.9 s counts as 300
    // and passes, while a local 12:05:01 against a server's 12:00:00 gives 301 and fails.
    const auto skew =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now() - *serverTime);
    const std::string detail = std::to_string(std::abs(skew.count())) + " s " +
                               (skew.count() >= 0 ? "ahead of" : "behind") + " the server's clock (" + date +
                               ")";
    if (std::chrono::abs(skew) > kMaxClockSkew)
        findings.Fail("clock " + label, detail);
    else
        findings.Ok("clock " + label, detail);
}

// The folder the outbox keeps reports in: creatable, writable, with room for a full outbox.
void CheckDataFolder(Findings& findings, const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    // The error code is tested and not the return value, which is also false when the folder
    // already exists.
    if (error) return findings.Fail("data", "cannot create " + folder.string() + ": " + error.message());
    // The process id keeps two runs at the same time from using the same probe file.
    const fs::path probe = folder / (".doctor-" + std::to_string(::getpid()));
    // O_EXCL makes the open fail if the name exists, so an existing file is never overwritten, and
    // O_NOFOLLOW refuses a symbolic link.
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return findings.Fail("data", "cannot write in " + folder.string() + ": " + std::strerror(errno));
    // The fsync pushes the byte to the disk, which brings out errors that a write into the cache
    // alone would hide.
    const bool written = ::write(fd, "x", 1) == 1 && ::fsync(fd) == 0;
    // Saved at once, because close and unlink below may change errno. Both run before the result
    // is judged, so a failed write does not leave the probe behind.
    const int writeError = errno;
    ::close(fd);
    ::unlink(probe.c_str());
    if (!written)
        return findings.Fail("data", "cannot write in " + folder.string() + ": " + std::strerror(writeError));
    struct statvfs space {};
    // Only information, since the probe has already shown that the folder can be written.
    if (::statvfs(folder.c_str(), &space) != 0)
        return findings.Info("data", folder.string() + " is writable; its free space is unknown");
    // f_bavail counts the blocks open to unprivileged users, in units of f_frsize. The cast comes
    // before the multiplication so that the product is computed in 64 bits.
    const std::uint64_t freeBytes = static_cast<std::uint64_t>(space.f_bavail) * space.f_frsize;
    const std::uint64_t needed = OutboxLimits{}.maxBytes;
    // Shifting by 20 divides by 1048576, rounding down: 1500000000 bytes print as 1430 MB.
    const std::string detail =
        folder.string() + " is writable, " + std::to_string(freeBytes >> 20) + " MB free";
    if (freeBytes < needed)
        findings.Fail("data",
                      detail + ", less than the " + std::to_string(needed >> 20) + " MB a full outbox takes");
    else
        findings.Ok("data", detail);
}

// The two ports are judged differently. The application binds the tick port itself, so a port
// already taken is a failure; the other belongs to the receiver, so being in use may be just what
// is wanted.
void CheckStreamPorts(Findings& findings, int receiverPort, int tickPort) {
    try {
        UdpSocket tick;
        tick.Bind(UdpEndpoint::Loopback(static_cast<std::uint16_t>(tickPort)));
        findings.Ok("stream ticks", "port " + std::to_string(tickPort) + " is free for the receiver's ticks");
    } catch (const std::exception& error) {
        findings.Fail("stream ticks", "port " + std::to_string(tickPort) + " is taken: " + error.what());
    }
    try {
        UdpSocket receiver;
        receiver.Bind(UdpEndpoint::Loopback(static_cast<std::uint16_t>(receiverPort)));
        findings.Ok("stream frames", "port " + std::to_string(receiverPort) + " is free for a receiver");
    } catch (const std::exception&) {
        // A receiver already listening is what the frames need.
        findings.Info("stream frames",
                      "port " + std::to_string(receiverPort) + " is in use (a receiver listening?)");
    }
}

void CheckGraphics(Findings& findings) {
    std::string error;
    // Only whether the context opens matters; it is not kept.
    if (Graphics::CreateHeadless(error))
        findings.Ok("gl", "a headless drawing context opens");
    else
        findings.Fail("gl", error);
}

// Where the OpenXR loader looks for the active runtime.
void CheckXrRuntime(Findings& findings) {
    std::vector<fs::path> candidates;
    if (const char* named = std::getenv("XR_RUNTIME_JSON"); named && *named) candidates.emplace_back(named);
    // XDG_CONFIG_HOME replaces the .config folder under HOME, so at most one of the two is tried.
    // A variable set to nothing counts as unset.
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config)
        candidates.push_back(fs::path(config) / "openxr/1/active_runtime.json");
    else if (const char* home = std::getenv("HOME"); home && *home)
        candidates.push_back(fs::path(home) / ".config/openxr/1/active_runtime.json");
    candidates.emplace_back("/etc/xdg/openxr/1/active_runtime.json");
    candidates.emplace_back("/etc/openxr/1/active_runtime.json");
    std::error_code error;
    // The order is the precedence: the named file, then the user's, then the system's. The
    // error_code overload returns false for a path that is missing or cannot be examined, so the
    // search moves on instead of throwing.
    for (const auto& candidate : candidates)
        if (fs::is_regular_file(candidate, error))
            return findings.Info("xr", "an OpenXR runtime is installed (" + candidate.string() + ")");
    findings.Info("xr", "no OpenXR runtime installed (a desktop has none; a headset brings its own)");
}

} // namespace

// Returns 2 when the options conflict or the configuration cannot be read, before any check has
// run; otherwise 1 if a check failed and 0 if none did.
int DoctorCommand(const DoctorOptions& options, std::ostream& out, std::ostream& err) {
    if (options.intentJson && options.intentFile) {
        err << "tavrel-vr: give --intent-json or --intent-file, not both\n";
        return 2;
    }
    GlobalsManager::Reset();
    const bool configured = options.intentJson || options.intentFile;
    try {
        UseLaunchIntent(options.intentJson, options.intentFile, options.maxFileBytes);
        // Read only when the caller gave a configuration; otherwise CheckAddress is told so and
        // reports a missing address as information.
        if (configured) GlobalsManager::ConfigurationManager().InitConfigurationFromJSON();
    } catch (const std::exception& error) {
        // The source is global, so it is cleared on this path as well as after the address checks.
        LaunchIntent::SetSource(nullptr);
        err << "tavrel-vr: " << error.what() << "\n";
        return 2;
    }
    Findings findings(out);
    {
        // The block ends the context, and with it the use of the client and of the configuration
        // reference, before GlobalsManager is reset below.
        RuntimeContext context;
        auto& client = context.Service<net::HttpClient>();
        const auto& configuration = GlobalsManager::ConfigurationManager();
        CheckAddress(findings, client, "reports", configuration.ReportsUrl(), configured);
        CheckAddress(findings, client, "finished", configuration.FinishedUrl(), configured);
    }
    LaunchIntent::SetSource(nullptr);
    GlobalsManager::Reset();
    CheckDataFolder(findings, options.dataFolder.empty() ? ReportOutbox::DataFolder() : options.dataFolder);
    CheckStreamPorts(findings, options.receiverPort, options.tickPort);
    CheckGraphics(findings);
    CheckXrRuntime(findings);
    return findings.failed() ? 1 : 0;
}

} // namespace tavrel

#include "session/OutboxStore.h"

#include "platform/core/Log.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>

namespace tavrel {

namespace fs = std::filesystem;

namespace {

constexpr const char* kEntrySuffix = ".entry";
constexpr std::size_t kStampDigits = 20;
constexpr std::size_t kKeyLength = 36;

[[noreturn]] void Fail(const std::string& what) {
    throw OutboxError(what + ": " + std::strerror(errno));
}

// An owned descriptor; closing is all the clean-up it does, so a simulated crash leaves the files
// exactly as a real one would.
struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

void MakePrivateFolder(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) throw OutboxError("cannot create " + folder.string() + ": " + error.message());
    // Reports name the trainee's session: nobody else on the machine reads them.
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, error);
    if (error) throw OutboxError("cannot restrict " + folder.string() + ": " + error.message());
}

void FlushFolder(const fs::path& folder) {
    Descriptor dir{::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (dir.fd < 0) Fail("cannot open " + folder.string());
    if (::fsync(dir.fd) != 0) Fail("cannot flush " + folder.string());
}

bool IsKey(std::string_view text) {
    if (text.size() != kKeyLength) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? c != '-' : !std::isxdigit(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

// The time stamp of an entry name, when it is one.
std::optional<std::uint64_t> StampOfName(const std::string& name) {
    std::uint64_t stamp = 0;
    const char* end = name.data() + std::min(kStampDigits, name.size());
    const auto [stop, error] = std::from_chars(name.data(), end, stamp);
    if (error != std::errc() || stop != end || name.size() < kStampDigits) return std::nullopt;
    return stamp;
}

// The key a well-formed entry name carries ("<stamp>-<key>.entry"), or "".
std::string KeyOfName(const std::string& name) {
    const std::size_t expected = kStampDigits + 1 + kKeyLength + std::strlen(kEntrySuffix);
    if (name.size() != expected || !name.ends_with(kEntrySuffix) || name[kStampDigits] != '-') return {};
    if (!StampOfName(name)) return {};
    const std::string key = name.substr(kStampDigits + 1, kKeyLength);
    return IsKey(key) ? key : std::string();
}

// Why `text` is not the whole entry named `name`, or "" when it is.
std::string Check(const std::string& name, const std::string& text, OutboxEntry& entry) {
    if (name.starts_with(".") && name.ends_with(".tmp")) return "a write that did not finish";
    const std::string key = KeyOfName(name);
    if (key.empty()) return "not an outbox entry name";
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception&) {
        return "not a whole entry (cut short or damaged)";
    }
    if (!json.is_object() || !json.contains("format") || json["format"] != OutboxStore::kFormat)
        return "not an outbox entry";
    for (const char* member : {"key", "method", "url", "body"})
        if (!json.contains(member) || !json[member].is_string()) return std::string("no ") + member;
    if (!json.contains("bytes") || !json["bytes"].is_number_unsigned()) return "no bytes";
    entry.key = json["key"];
    entry.method = json["method"];
    entry.url = json["url"];
    entry.body = json["body"];
    entry.file = name;
    if (entry.key != key) return "its key differs from its name";
    if (entry.method != "POST" && entry.method != "PUT") return "unknown method";
    if (json["bytes"].get<std::uint64_t>() != entry.body.size()) return "body length differs";
    return {};
}

} // namespace

OutboxStore::OutboxStore(fs::path folder, Limits limits) : folder_(std::move(folder)), limits_(limits) {
    MakePrivateFolder(folder_);
    std::vector<fs::path> files;
    std::error_code error;
    for (const auto& item : fs::directory_iterator(folder_, error)) {
        if (item.path().filename() == "aside") continue;
        files.push_back(item.path());
    }
    if (error) throw OutboxError("cannot list " + folder_.string() + ": " + error.message());
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        const std::string name = file.filename().string();
        std::string reason;
        OutboxEntry entry;
        if (!fs::is_regular_file(file, error)) {
            reason = "not a file";
        } else {
            std::ifstream in(file, std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            reason = in ? Check(name, text.str(), entry) : "unreadable";
        }
        if (!reason.empty()) {
            MoveAside(file, reason);
            continue;
        }
        const std::uintmax_t size = fs::file_size(file, error);
        entries_.push_back(std::move(entry));
        sizes_.push_back(error ? 0 : size);
        bytes_ += sizes_.back();
        lastStamp_ = std::max(lastStamp_, StampOfName(name).value_or(0));
    }
}

void OutboxStore::MoveAside(const fs::path& file, const std::string& reason) {
    MakePrivateFolder(asideFolder());
    fs::path target = asideFolder() / file.filename();
    for (int n = 1; fs::exists(target); ++n)
        target = asideFolder() / (file.filename().string() + "." + std::to_string(n));
    std::error_code error;
    fs::rename(file, target, error);
    if (error) {
        Debug::LogError("OUTBOX Cannot move aside " + file.filename().string() + " (" + reason +
                        "): " + error.message());
        return;
    }
    Debug::LogError("OUTBOX Moved aside " + file.filename().string() + ": " + reason);
}

std::string OutboxStore::NextFileName(const std::string& key) {
    // Wall-clock nanoseconds keep the order across runs; the step past the last one keeps it within
    // a run when the clock stands still or steps back.
    const auto now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    lastStamp_ = std::max<std::uint64_t>(lastStamp_ + 1, static_cast<std::uint64_t>(now));
    std::string stamp = std::to_string(lastStamp_);
    stamp.insert(0, kStampDigits - std::min(kStampDigits, stamp.size()), '0');
    return stamp + "-" + key + kEntrySuffix;
}

void OutboxStore::DropOldest(std::uintmax_t incoming) {
    while (!entries_.empty() &&
           (entries_.size() >= limits_.maxEntries || bytes_ + incoming > limits_.maxBytes)) {
        const std::string key = entries_.front().key;
        Debug::LogError("OUTBOX Dropped the oldest entry " + key + ": the outbox holds at most " +
                        std::to_string(limits_.maxEntries) + " entries or " +
                        std::to_string(limits_.maxBytes / (1024 * 1024)) + " MB");
        Remove(key);
    }
}

void OutboxStore::Write(OutboxEntry& entry) {
    if (!IsKey(entry.key)) throw OutboxError("not an idempotency key: " + entry.key);
    const nlohmann::json json = {{"format", kFormat}, {"key", entry.key},           {"method", entry.method},
                                 {"url", entry.url},  {"bytes", entry.body.size()}, {"body", entry.body}};
    std::string text;
    try {
        text = json.dump();
    } catch (const nlohmann::json::exception& error) {
        throw OutboxError(std::string("cannot store the entry: ") + error.what());
    }
    text += '\n';
    DropOldest(text.size());

    const std::string name = NextFileName(entry.key);
    const fs::path temporary = folder_ / ("." + name + ".tmp");
    const fs::path placed = folder_ / name;
    const auto step = [&](WriteStep at) {
        if (crashHook_) crashHook_(at);
    };
    bool created = false;
    try {
        Descriptor file;
        step(WriteStep::CreateTemporary);
        file.fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
        if (file.fd < 0) Fail("cannot create " + temporary.string());
        created = true;
        step(WriteStep::WriteBytes);
        for (std::size_t done = 0; done < text.size();) {
            const ssize_t wrote = ::write(file.fd, text.data() + done, text.size() - done);
            if (wrote < 0 && errno == EINTR) continue;
            if (wrote <= 0) Fail("cannot write " + temporary.string());
            done += static_cast<std::size_t>(wrote);
        }
        step(WriteStep::Flush);
        if (::fsync(file.fd) != 0) Fail("cannot flush " + temporary.string());
        step(WriteStep::Rename);
        if (::rename(temporary.c_str(), placed.c_str()) != 0) Fail("cannot rename " + temporary.string());
        created = false;
        step(WriteStep::FlushFolder);
        FlushFolder(folder_);
    } catch (const OutboxError&) {
        // A real failure (disk full, say): leave nothing half-written behind.
        if (created) ::unlink(temporary.c_str());
        throw;
    }
    entry.file = name;
    entries_.push_back(entry);
    sizes_.push_back(text.size());
    bytes_ += text.size();
}

bool OutboxStore::Remove(const std::string& key) {
    const auto found = std::find_if(entries_.begin(), entries_.end(),
                                    [&](const OutboxEntry& entry) { return entry.key == key; });
    if (found == entries_.end()) return false;
    const auto index = static_cast<std::size_t>(found - entries_.begin());
    std::error_code error;
    fs::remove(folder_ / found->file, error);
    if (error) Debug::LogError("OUTBOX Cannot remove " + found->file + ": " + error.message());
    bytes_ -= sizes_[index];
    sizes_.erase(sizes_.begin() + static_cast<std::ptrdiff_t>(index));
    entries_.erase(found);
    return true;
}

const OutboxEntry* OutboxStore::Find(const std::string& key) const {
    for (const auto& entry : entries_)
        if (entry.key == key) return &entry;
    return nullptr;
}

std::string OutboxStore::NewKey() {
    // Straight from the system's random source: keys from two headsets must never meet.
    thread_local std::random_device device;
    const auto random64 = [] { return (static_cast<std::uint64_t>(device()) << 32) | device(); };
    std::uint64_t high = random64(), low = random64();
    high = (high & 0xFFFFFFFFFFFF0FFFull) | 0x0000000000004000ull; // version 4
    low = (low & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;   // variant 1
    char text[37];
    std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(high >> 32),
                  static_cast<unsigned>((high >> 16) & 0xFFFF), static_cast<unsigned>(high & 0xFFFF),
                  static_cast<unsigned>(low >> 48), static_cast<unsigned long long>(low & 0xFFFFFFFFFFFFull));
    return text;
}

} // namespace tavrel

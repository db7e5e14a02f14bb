#include "session/OutboxStore.h"

#include "platform/core/Log.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/file.h>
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

// Creates `folder` when missing and restricts it to the user. Whatever else stands at that name (a
// symbolic link, a file) is refused rather than followed: following a link would change the mode
// of, and move files into, a folder the outbox does not own. A folder that cannot be restricted (a
// read-only one) is still used: what it holds can be read and sent.
void MakePrivateFolder(const fs::path& folder) {
    std::error_code error;
    if (folder.has_parent_path()) fs::create_directories(folder.parent_path(), error);
    if (error) throw OutboxError("cannot create " + folder.parent_path().string() + ": " + error.message());
    if (::mkdir(folder.c_str(), S_IRWXU) != 0 && errno != EEXIST) Fail("cannot create " + folder.string());
    Descriptor dir{::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)};
    if (dir.fd < 0) {
        if (errno == ELOOP || errno == ENOTDIR)
            throw OutboxError(folder.string() + " is not a folder (a symbolic link is not followed)");
        Fail("cannot open " + folder.string());
    }
    // Reports name the trainee's session: nobody else on the machine reads them.
    struct stat info {};
    if (::fstat(dir.fd, &info) == 0 && (info.st_mode & 0777) != S_IRWXU && ::fchmod(dir.fd, S_IRWXU) != 0)
        Debug::LogError("OUTBOX Cannot restrict " + folder.string() +
                        " to its user: " + std::strerror(errno));
}

// Reads `file` whole into `text`, refusing what is not a plain file or is larger than `limit`;
// returns why it could not, or "".
std::string ReadEntryFile(const fs::path& file, std::uintmax_t limit, std::string& text) {
    // Non-blocking, so a FIFO planted under an entry's name cannot stall the open.
    Descriptor in{::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC)};
    if (in.fd < 0)
        return errno == ELOOP ? "a symbolic link (not followed)"
                              : std::string("unreadable: ") + std::strerror(errno);
    struct stat info {};
    if (::fstat(in.fd, &info) != 0) return std::string("unreadable: ") + std::strerror(errno);
    if (!S_ISREG(info.st_mode)) return "not a file";
    if (static_cast<std::uintmax_t>(info.st_size) > limit)
        return "larger than an entry may be (" + std::to_string(limit) + " bytes)";
    text.assign(static_cast<std::size_t>(info.st_size), '\0');
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t got = ::read(in.fd, text.data() + done, text.size() - done);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return std::string("unreadable: ") + std::strerror(errno);
        if (got == 0) break;
        done += static_cast<std::size_t>(got);
    }
    text.resize(done);
    return {};
}

bool IsTemporaryName(const std::string& name) {
    return name.starts_with(".") && name.ends_with(".tmp");
}

// A write in progress holds a lock on its temporary file until it is renamed; one whose writer
// died has none (the kernel dropped it with the process).
bool IsBeingWritten(const fs::path& file) {
    Descriptor probe{::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC)};
    if (probe.fd < 0) return false;
    return ::flock(probe.fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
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
    if (IsTemporaryName(name)) return "a write that did not finish";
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

OutboxStore::OutboxStore(fs::path folder, Limits limits, Open open)
    : folder_(std::move(folder)), limits_(limits) {
    MakePrivateFolder(folder_);
    if (open == Open::Tidy) Rescan();
}

OutboxStore::LockFile::~LockFile() {
    if (fd >= 0) ::close(fd);
}

bool OutboxStore::TryLock() {
    if (lock_.fd >= 0) return true;
    Descriptor file{
        ::open((folder_ / kLockFile).c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR)};
    if (file.fd < 0 || ::flock(file.fd, LOCK_EX | LOCK_NB) != 0) return false;
    std::swap(lock_.fd, file.fd);
    return true;
}

void OutboxStore::Rescan() {
    std::vector<fs::path> files;
    std::error_code error;
    for (const auto& item : fs::directory_iterator(folder_, error)) {
        const std::string name = item.path().filename().string();
        if (name == "aside" || name == kLockFile) continue;
        files.push_back(item.path());
    }
    if (error) throw OutboxError("cannot list " + folder_.string() + ": " + error.message());
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        const std::string name = file.filename().string();
        if (std::any_of(entries_.begin(), entries_.end(),
                        [&](const OutboxEntry& known) { return known.file == name; }))
            continue;
        if (IsTemporaryName(name) && IsBeingWritten(file)) continue;
        std::string text;
        OutboxEntry entry;
        std::string reason = ReadEntryFile(file, limits_.maxEntryBytes, text);
        if (reason.empty()) reason = Check(name, text, entry);
        if (!reason.empty()) {
            MoveAside(file, reason);
            continue;
        }
        entries_.push_back(std::move(entry));
        sizes_.push_back(text.size());
        bytes_ += text.size();
        lastStamp_ = std::max(lastStamp_, StampOfName(name).value_or(0));
    }
    // Entries another process wrote meanwhile may sort before the ones already known.
    std::vector<std::size_t> order(entries_.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return entries_[a].file < entries_[b].file; });
    std::vector<OutboxEntry> sortedEntries;
    std::vector<std::uintmax_t> sortedSizes;
    for (const std::size_t i : order) {
        sortedEntries.push_back(std::move(entries_[i]));
        sortedSizes.push_back(sizes_[i]);
    }
    entries_ = std::move(sortedEntries);
    sizes_ = std::move(sortedSizes);
}

void OutboxStore::MoveAside(const fs::path& file, const std::string& reason) {
    const std::string name = file.filename().string();
    try {
        MakePrivateFolder(asideFolder());
    } catch (const OutboxError& error) {
        // The entries are still usable; only the file that is not one stays where it is, unread.
        if (!asideRefused_)
            Debug::LogError(std::string("OUTBOX Cannot move files aside: ") + error.what() + "; " + name +
                            " (" + reason + ") and any like it stay in the outbox, unread");
        asideRefused_ = true;
        return;
    }
    fs::path target = asideFolder() / file.filename();
    std::error_code error;
    for (int n = 1; fs::exists(fs::symlink_status(target, error)); ++n)
        target = asideFolder() / (name + "." + std::to_string(n));
    fs::rename(file, target, error);
    if (error) {
        Debug::LogError("OUTBOX Cannot move aside " + name + " (" + reason + "): " + error.message());
        return;
    }
    Debug::LogError("OUTBOX Moved aside " + name + ": " + reason);
    BoundAside();
}

// aside/ keeps what was set apart for someone to look at, within the outbox's own bounds: beyond
// them the oldest go first.
void OutboxStore::BoundAside() {
    struct Item {
        fs::path path;
        std::int64_t modified;
        std::uintmax_t size;
    };
    std::vector<Item> items;
    std::uintmax_t total = 0;
    std::error_code error;
    for (const auto& item : fs::directory_iterator(asideFolder(), error)) {
        struct stat info {};
        if (::lstat(item.path().c_str(), &info) != 0) continue;
        const std::uintmax_t size = S_ISREG(info.st_mode) ? static_cast<std::uintmax_t>(info.st_size) : 0;
        items.push_back(
            {item.path(),
             static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec, size});
        total += size;
    }
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        return a.modified != b.modified ? a.modified < b.modified : a.path < b.path;
    });
    std::size_t count = items.size();
    for (const Item& item : items) {
        if (count <= limits_.maxEntries && total <= limits_.maxBytes) break;
        fs::remove_all(item.path, error); // never follows a link: removes the link itself
        Debug::LogError("OUTBOX Deleted " + item.path.filename().string() + " from aside: it holds at most " +
                        std::to_string(limits_.maxEntries) + " files or " +
                        std::to_string(limits_.maxBytes / (1024 * 1024)) + " MB");
        --count;
        total -= item.size;
    }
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
    if (text.size() > limits_.maxEntryBytes)
        throw OutboxError("the entry is " + std::to_string(text.size()) +
                          " bytes, more than an entry may be (" + std::to_string(limits_.maxEntryBytes) +
                          ")");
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
        // Held until the descriptor closes: a process tidying the folder meanwhile leaves it be.
        ::flock(file.fd, LOCK_EX);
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

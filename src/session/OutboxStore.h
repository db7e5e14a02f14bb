#pragma once
// The reports waiting to be acknowledged by the server, one file per entry in a folder readable by
// the user only. A write goes to a temporary name, is flushed, renamed into place and the folder
// flushed, so a crash or power loss leaves the old state or the new, never half an entry. Files
// that are not whole entries (a write cut short, something foreign) are moved aside when the store
// opens, never sent. Nothing in the folder is trusted: a symbolic link is never followed, a file is
// read only up to the entry limit, and the folder beside it (aside/) is bounded like the entries.
// Several processes may write into one folder; only the one that tidies (the holder of the folder's
// lock, see FolderLock) moves files aside, and a write in progress holds a lock on its temporary
// file, so the tidying one leaves it alone. Not thread-safe: one thread (the outbox worker) owns a
// store.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tavrel {

struct OutboxEntry {
    std::string key;    // the idempotency key, a UUID made when the entry is first written
    std::string method; // "POST" or "PUT"
    std::string url;
    std::string body;
    std::string file; // its file name in the folder; names sort oldest first
};

class OutboxError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The most the outbox holds; beyond it the oldest entries go.
struct OutboxLimits {
    std::size_t maxEntries = 1000;
    std::uintmax_t maxBytes = 50ull * 1024 * 1024;
    // One entry's file; a larger file is not read, a larger entry not stored.
    std::uintmax_t maxEntryBytes = 4ull * 1024 * 1024;
};

class OutboxStore {
public:
    using Limits = OutboxLimits;

    // The steps of a write, in order; the crash hook runs before each.
    enum class WriteStep { CreateTemporary, WriteBytes, Flush, Rename, FlushFolder };
    // For tests: throwing from it stops the write at that step, as a crash would.
    using CrashHook = std::function<void(WriteStep)>;

    static constexpr const char* kFormat = "tavrel-outbox/1";
    // The lock file in the folder (never an entry).
    static constexpr const char* kLockFile = ".lock";

    // What opening does with the files already there.
    enum class Open {
        Tidy,      // load every whole entry, move aside what is not one
        WriteOnly, // load nothing and touch nothing: another process tidies this folder
    };

    // Creates `folder` (user-only) when missing, then opens it as `open` says. Throws OutboxError
    // when the folder cannot be used (a symbolic link or a file in its place, say). A folder whose
    // mode cannot be restricted (a read-only one) is still read.
    explicit OutboxStore(std::filesystem::path folder, Limits limits = {}, Open open = Open::Tidy);

    // Takes the folder's lock (a file in it, held while the store lives) unless another store holds
    // it, in this process or another; true when this store holds it. Only the holder should Rescan.
    bool TryLock();
    bool holdsLock() const { return lock_.fd >= 0; }

    // Loads the whole entries written since (by another process, say) and moves aside what is not
    // one; entries already known stay as they are.
    void Rescan();

    // Pending entries, oldest first.
    const std::vector<OutboxEntry>& entries() const { return entries_; }
    std::uintmax_t bytes() const { return bytes_; }
    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path asideFolder() const { return folder_ / "aside"; }

    // Stores `entry` durably (fills in its file name) and returns once it survives a crash. Makes
    // room first by dropping the oldest entries beyond the limits, each with a log line. Throws
    // OutboxError, leaving the store as it was, when the write fails.
    void Write(OutboxEntry& entry);
    // Forgets the entry of `key`; false when there is none.
    bool Remove(const std::string& key);
    const OutboxEntry* Find(const std::string& key) const;

    void SetCrashHook(CrashHook hook) { crashHook_ = std::move(hook); }

    // A random (version 4) UUID.
    static std::string NewKey();

private:
    void MoveAside(const std::filesystem::path& file, const std::string& reason);
    void BoundAside();
    void DropOldest(std::uintmax_t incoming);
    std::string NextFileName(const std::string& key);

    std::filesystem::path folder_;
    Limits limits_;
    std::vector<OutboxEntry> entries_;
    std::vector<std::uintmax_t> sizes_; // file size of each entry, same order
    std::uintmax_t bytes_ = 0;
    std::uint64_t lastStamp_ = 0;
    bool asideRefused_ = false; // aside/ is not a usable folder; said once
    struct LockFile {
        int fd = -1;
        LockFile() = default;
        LockFile(const LockFile&) = delete;
        LockFile& operator=(const LockFile&) = delete;
        ~LockFile();
    } lock_;
    CrashHook crashHook_;
};

} // namespace tavrel

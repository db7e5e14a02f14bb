/*
 * Checks that OutboxStore keeps entries on disk through restarts, crashes, damaged files and full
 * folders. The usual path is to write entries through one store, disturb the folder or stop the
 * writer, then open a second store on the same folder and compare what it finds. Files that are
 * not whole entries should end up in the aside folder with a log line, which the fixture's log
 * capture lets the tests look for. Crashes are simulated both by a hook that throws at a chosen
 * step and by killing a real child process.
 */
#include "session/OutboxStore.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

namespace tavrel {
namespace {

namespace fs = std::filesystem;

// A fresh folder per test, removed afterwards.
class OutboxStoreTest : public ::testing::Test {
protected:
    // The process id and the test name keep parallel runs apart, and remove_all clears what an
    // earlier run with the same id may have left. The outbox folder itself is not created here, so
    // the store has to make it.
    OutboxStoreTest() {
        root = fs::temp_directory_path() / ("tavrel-outbox-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        folder = root / "outbox";
    }
    ~OutboxStoreTest() override { fs::remove_all(root); }

    // Builds an entry with a new key and no file name yet. Tests that need the file read
    // entry.file after Write has been called.
    static OutboxEntry Entry(std::string body, std::string method = "POST") {
        return OutboxEntry{
            OutboxStore::NewKey(), std::move(method), "http://127.0.0.1:9/reports", std::move(body), {}};
    }
    // Keeps the store's order, so comparing with the keys in writing order also checks the
    // sorting.
    std::vector<std::string> Keys(const OutboxStore& store) const {
        std::vector<std::string> keys;
        for (const auto& entry : store.entries())
            keys.push_back(entry.key);
        return keys;
    }
    // Counts regular files directly in the folder, not those in subfolders such as aside. A folder
    // that does not exist counts as zero, which matters when nothing was ever moved aside.
    std::size_t FilesIn(const fs::path& where) const {
        if (!fs::exists(where)) return 0;
        return static_cast<std::size_t>(
            std::count_if(fs::directory_iterator(where), fs::directory_iterator{},
                          [](const fs::directory_entry& item) { return item.is_regular_file(); }));
    }

    ScopedLogCapture log;
    fs::path root;
    fs::path folder;
};

TEST_F(OutboxStoreTest, EntriesSurviveReopeningInOrderAndArePrivate) {
    std::vector<std::string> written;
    {
        // The block ends this store before the folder is opened again, so the second store can
        // know the entries only from disk.
        OutboxStore store(folder);
        for (const char* body : {R"({ "sessionId": "S1"})", R"({"completed":true})", "third"}) {
            OutboxEntry entry = Entry(body);
            store.Write(entry);
            written.push_back(entry.key);
        }
    }
    OutboxStore reopened(folder);
    EXPECT_EQ(Keys(reopened), written);
    EXPECT_EQ(reopened.entries()[1].body, R"({"completed":true})");
    EXPECT_EQ(reopened.entries()[1].url, "http://127.0.0.1:9/reports");

    struct stat info {};
    ASSERT_EQ(::stat(folder.c_str(), &info), 0);
    // The mask leaves the permission bits and drops the file type. Reports are private: 0700 for
    // the folder and 0600 for an entry keep other users out.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    ASSERT_EQ(::stat((folder / reopened.entries()[0].file).c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // Remove tells whether the key was there: true the first time, false once it is gone. The line
    // after the two calls opens another store to see that the file has gone from disk too.
    EXPECT_TRUE(reopened.Remove(written[1]));
    EXPECT_FALSE(reopened.Remove(written[1]));
    EXPECT_EQ(Keys(OutboxStore(folder)), (std::vector<std::string>{written[0], written[2]}));
}

// A UUID in text form is 8-4-4-4-12 hex digits, 36 characters with the dashes. Index 14 holds the
// version and index 19 the variant, whose top bits 10 allow just 8, 9, a or b.
TEST_F(OutboxStoreTest, KeysAreDistinctVersionFourUuids) {
    std::set<std::string> keys;
    for (int i = 0; i < 1000; ++i) {
        const std::string key = OutboxStore::NewKey();
        ASSERT_EQ(key.size(), 36u);
        EXPECT_EQ(key[14], '4');
        EXPECT_NE(std::string("89ab").find(key[19]), std::string::npos) << key;
        keys.insert(key);
    }
    EXPECT_EQ(keys.size(), 1000u);
}

// A crash before each step of a write: the entries acknowledged before it are all there, the one
// being written is either whole or absent, and nothing half-written is ever taken for an entry.
TEST_F(OutboxStoreTest, ACrashAtAnyStepOfAWriteLeavesNoTornEntryAndLosesNoAcknowledgedOne) {
    using Step = OutboxStore::WriteStep;
    // Not derived from std::exception, so it cannot be mistaken for an error the store itself
    // throws.
    struct Crash {};
    const struct {
        // The hook fires before the named step is carried out. An entry counts from its rename on,
        // so only a stop at FlushFolder, after the rename, leaves the new entry in place.
        Step step;
        bool entryKept; // the entry being written is there after the crash
    } cases[] = {{Step::CreateTemporary, false},
                 {Step::WriteBytes, false},
                 {Step::Flush, false},
                 {Step::Rename, false},
                 {Step::FlushFolder, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.step));
        fs::remove_all(folder);
        std::string acknowledged, crashed;
        {
            OutboxStore store(folder);
            OutboxEntry first = Entry("acknowledged");
            store.Write(first);
            acknowledged = first.key;
            // Set after the first write, so that one completes undisturbed and stands for an entry
            // already acknowledged.
            store.SetCrashHook([&](Step at) {
                if (at == c.step) throw Crash{};
            });
            // The key is noted before the write, because nothing after the throwing call in the
            // store can report it.
            OutboxEntry second = Entry(std::string(64 * 1024, 'x'));
            crashed = second.key;
            EXPECT_THROW(store.Write(second), Crash);
        }
        // Drops the lines of the writing phase, so the checks below see only what reopening
        // logged.
        log.sink().Clear();
        OutboxStore reopened(folder);
        const auto keys = Keys(reopened);
        EXPECT_EQ(keys.front(), acknowledged);
        EXPECT_EQ(keys.size(), c.entryKept ? 2u : 1u);
        if (c.entryKept) {
            EXPECT_EQ(keys.back(), crashed);
            // The size is checked as well as the key: an entry that was kept must have its full
            // 65536 bytes.
            EXPECT_EQ(reopened.entries().back().body.size(), 64u * 1024);
        }
        // The temporary file of a write that stopped half-way is moved aside, not left or sent.
        const bool temporaryLeft =
            c.step != Step::CreateTemporary && !c.entryKept && c.step != Step::FlushFolder;
        // Before CreateTemporary there is no file to clean up. A stop at WriteBytes, Flush or
        // Rename leaves one temporary file, and by FlushFolder it has already become the entry.
        EXPECT_EQ(FilesIn(reopened.asideFolder()), temporaryLeft ? 1u : 0u);
        EXPECT_EQ(log.Contains("OUTBOX Moved aside"), temporaryLeft);
    }
}

TEST_F(OutboxStoreTest, TornAndForeignFilesAreMovedAsideWithALogLine) {
    std::string kept;
    {
        OutboxStore store(folder);
        OutboxEntry entry = Entry("whole");
        store.Write(entry);
        kept = entry.key;
        OutboxEntry torn = Entry("cut short");
        store.Write(torn);
        const fs::path tornFile = folder / torn.file;
        // Half the file keeps a valid entry name, so the damage can be found only by looking at
        // the content.
        fs::resize_file(tornFile, fs::file_size(tornFile) / 2);
    }
    std::ofstream(folder / "notes.txt") << "someone else's file";
    // This name and the next have the right shape, a twenty-digit number and a key, so the files
    // are rejected for what they contain: an unknown format text here, a number in its place
    // below.
    std::ofstream(folder / ("00000000000000000001-" + OutboxStore::NewKey() + ".entry"))
        << R"({"format":"x"})";
    std::ofstream(folder / ("00000000000000000002-" + OutboxStore::NewKey() + ".entry")) << R"({"format":5})";
    // A time stamp beyond what the store can count.
    std::ofstream(folder / ("99999999999999999999-" + OutboxStore::NewKey() + ".entry")) << "{}";
    fs::create_directory(folder / "sub");

    OutboxStore reopened(folder);
    EXPECT_EQ(Keys(reopened), std::vector<std::string>{kept});
    // Six items: the torn entry, notes.txt, the three badly formed entries and the directory sub.
    // The plain count of directory items is used because FilesIn would leave sub out.
    EXPECT_EQ(std::distance(fs::directory_iterator(reopened.asideFolder()), fs::directory_iterator{}), 6);
    EXPECT_TRUE(log.Contains("not a whole entry (cut short or damaged)"));
    EXPECT_TRUE(log.Contains("OUTBOX Moved aside notes.txt: not an outbox entry name"));
    // Moved once: the next start finds nothing more to move.
    log.sink().Clear();
    OutboxStore again(folder);
    EXPECT_FALSE(log.Contains("OUTBOX Moved aside"));
}

// Nothing in the folder is trusted: links are not followed, files are read only up to the entry
// limit, and what stands where aside/ belongs does not stop the entries from being used.
TEST_F(OutboxStoreTest, PlantedFilesAndLinksAreNeitherFollowedNorReadWhole) {
    OutboxStore::Limits limits;
    // A small limit keeps the oversized file below cheap to make.
    limits.maxEntryBytes = 64 * 1024;
    std::string kept;
    {
        OutboxStore store(folder, limits);
        OutboxEntry entry = Entry("whole");
        store.Write(entry);
        kept = entry.key;
    }
    const fs::path outside = root / "elsewhere";
    fs::create_directories(outside);
    {
        OutboxStore foreign(outside);
        OutboxEntry entry = Entry("not ours");
        foreign.Write(entry);
        // The link has a proper entry name and points to a whole, valid entry. Being a link is the
        // one thing left to refuse it for.
        fs::create_symlink(outside / entry.file, folder / ("00000000000000000003-" + entry.key + ".entry"));
    }
    const std::string bigName = "00000000000000000004-" + OutboxStore::NewKey() + ".entry";
    std::ofstream(folder / bigName).close();
    // Extends the empty file to 1 MiB, sixteen times the limit of 64 KiB, without writing the
    // data.
    fs::resize_file(folder / bigName, 1 << 20);

    OutboxStore reopened(folder, limits);
    EXPECT_EQ(Keys(reopened), std::vector<std::string>{kept});
    EXPECT_TRUE(log.Contains("a symbolic link (not followed)"));
    EXPECT_TRUE(log.Contains("larger than an entry may be"));
    // Opens the target folder as a store of its own and looks up its first entry, to show that the
    // file behind the link was neither moved nor deleted.
    EXPECT_TRUE(fs::is_regular_file(outside / OutboxStore(outside).entries().at(0).file))
        << "the link's target stays";

    // A file where aside/ belongs: the entries are still used, the bad file stays unread.
    fs::remove_all(folder / "aside");
    // The real aside folder from the reopening above was removed first, since its name must be
    // free for this file.
    std::ofstream(folder / "aside") << "a plain file";
    std::ofstream(folder / "notes.txt") << "foreign";
    log.sink().Clear();
    OutboxStore withFileAside(folder, limits);
    EXPECT_EQ(Keys(withFileAside), std::vector<std::string>{kept});
    EXPECT_TRUE(log.Contains("OUTBOX Cannot move files aside"));

    // A link where aside/ or the outbox itself belongs is refused, and its target's mode stays.
    fs::remove(folder / "aside");
    // A store makes its own folder 0700. Starting from 0755 lets the test notice if that mode were
    // applied through the link to the target.
    fs::permissions(outside, fs::perms(0755), fs::perm_options::replace);
    fs::create_directory_symlink(outside, folder / "aside");
    OutboxStore withLinkAside(folder, limits);
    // notes.txt is foreign and would normally be moved. With a link in place of aside there is
    // nowhere to put it, so it stays.
    EXPECT_TRUE(fs::exists(folder / "notes.txt")) << "not moved into the link's target";
    EXPECT_EQ(fs::status(outside).permissions(), fs::perms(0755));
    fs::create_directory_symlink(outside, root / "linked");
    // For aside a link only stops the tidying, but for the outbox itself it is an error: entries
    // would be written somewhere else.
    EXPECT_THROW(OutboxStore(root / "linked"), OutboxError);
    EXPECT_EQ(fs::status(outside).permissions(), fs::perms(0755));
}

// The process that tidies leaves a temporary file alone while its writer still holds it.
TEST_F(OutboxStoreTest, AWriteInProgressInAnotherProcessIsNotMovedAside) {
    fs::create_directories(folder);
    // Both names have the form of temporary files, with a leading dot and a .tmp ending. They
    // differ in whether somebody holds a lock on them.
    const fs::path writing = folder / ".00000000000000000001-x.entry.tmp";
    const fs::path abandoned = folder / ".00000000000000000002-y.entry.tmp";
    std::ofstream(writing) << "half";
    std::ofstream(abandoned) << "half";
    const int held = ::open(writing.c_str(), O_RDONLY);
    // An flock lock belongs to the open file description, so the store's own open of this file
    // conflicts with it even within one process. That lets the test play the other writer without
    // a fork.
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    OutboxStore store(folder);
    EXPECT_TRUE(fs::exists(writing));
    EXPECT_FALSE(fs::exists(abandoned));
    ::close(held);
    // Closing the descriptor released the lock, so the same file now counts as abandoned and a
    // rescan takes it away.
    store.Rescan();
    EXPECT_FALSE(fs::exists(writing)) << "its writer is gone now";

    // One lock per folder, in this process or another.
    EXPECT_TRUE(store.TryLock());
    // Opened write-only while the first store still holds the folder lock; the lock must be
    // refused even though both are in the same process.
    OutboxStore second(folder, {}, OutboxStore::Open::WriteOnly);
    EXPECT_FALSE(second.TryLock());
}

TEST_F(OutboxStoreTest, AsideIsBoundedLikeTheOutbox) {
    OutboxStore::Limits limits;
    // The entry limit bounds aside too: of the five foreign files moved there, two remain and the
    // others are deleted with a log line.
    limits.maxEntries = 2;
    fs::create_directories(folder);
    for (int i = 0; i < 5; ++i)
        std::ofstream(folder / ("foreign-" + std::to_string(i))) << i;
    OutboxStore store(folder, limits);
    EXPECT_EQ(FilesIn(store.asideFolder()), 2u);
    EXPECT_TRUE(log.Contains("from aside: it holds at most 2 files"));
}

TEST_F(OutboxStoreTest, TheBoundDropsTheOldestWithALogLine) {
    OutboxStore::Limits limits;
    limits.maxEntries = 3;
    OutboxStore store(folder, limits);
    std::vector<std::string> keys;
    // Five writes with room for three: the fourth pushes out keys[0] and the fifth keys[1],
    // leaving 2, 3 and 4 in order.
    for (int i = 0; i < 5; ++i) {
        OutboxEntry entry = Entry("report " + std::to_string(i));
        store.Write(entry);
        keys.push_back(entry.key);
    }
    EXPECT_EQ(Keys(store), (std::vector<std::string>{keys[2], keys[3], keys[4]}));
    EXPECT_EQ(FilesIn(folder), 3u);
    EXPECT_TRUE(log.Contains("OUTBOX Dropped the oldest entry " + keys[0]));

    // Bytes bound too: a large entry pushes out as many old ones as it needs.
    limits.maxEntries = 1000;
    // The entry limit is raised out of the way so that bytes decide. The big body with even one
    // small one takes 3000 + 1000 = 4000 of the 4096 bytes before anything else an entry stores,
    // so the big entry is expected to end up alone.
    limits.maxBytes = 4096;
    OutboxStore small(root / "small", limits);
    for (int i = 0; i < 3; ++i) {
        OutboxEntry entry = Entry(std::string(1000, 'a'));
        small.Write(entry);
    }
    OutboxEntry big = Entry(std::string(3000, 'b'));
    small.Write(big);
    EXPECT_LE(small.bytes(), 4096u);
    EXPECT_EQ(small.entries().back().key, big.key);
    EXPECT_EQ(small.entries().size(), 1u);
}

// The real thing: a writer killed at a random moment, many times over.
TEST_F(OutboxStoreTest, AWriterKilledMidWriteNeverLeavesATornEntry) {
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        fs::remove_all(folder);
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        // The child inherits the write end of the pipe and loops until it is killed. It must not
        // fall through into the rest of the test, so its one way out is _exit, which skips the
        // parent's cleanup and test reporting.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            OutboxStore store(folder);
            for (;;) {
                OutboxEntry entry = Entry(std::string(8 * 1024, 'k'));
                store.Write(entry);
                // Sent after Write has returned, so a key in the pipe is a promise that the entry
                // is on disk. At 37 bytes the message is well below the size up to which pipe
                // writes are atomic, and a kill cannot split it.
                const std::string acknowledged = entry.key + "\n";
                if (::write(pipeFds[1], acknowledged.data(), acknowledged.size()) < 0) ::_exit(1);
            }
        }
        ::close(pipeFds[1]);
        std::set<std::string> acknowledged;
        std::string buffer;
        char chunk[256];
        // The rounds wait for 3, 10, 17, 24 and 31 acknowledgements, so the kill falls at
        // different depths of the folder.
        const std::size_t killAfter = 3 + static_cast<std::size_t>(round) * 7;
        while (acknowledged.size() < killAfter) {
            const ssize_t got = ::read(pipeFds[0], chunk, sizeof chunk);
            ASSERT_GT(got, 0);
            buffer.append(chunk, static_cast<std::size_t>(got));
            // A read may end in the middle of a key. Complete lines are taken out and the rest
            // stays in the buffer for the next chunk.
            for (std::size_t end; (end = buffer.find('\n')) != std::string::npos; buffer.erase(0, end + 1))
                acknowledged.insert(buffer.substr(0, end));
        }
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        // The writer may have finished more entries between the last read and the kill: their
        // acknowledgements are still in the pipe.
        for (ssize_t got; (got = ::read(pipeFds[0], chunk, sizeof chunk)) > 0;)
            buffer.append(chunk, static_cast<std::size_t>(got));
        // The drain above ends because the parent closed its own write end and the child is dead,
        // which makes read return 0. Without that close it would block for ever.
        for (std::size_t end; (end = buffer.find('\n')) != std::string::npos; buffer.erase(0, end + 1))
            acknowledged.insert(buffer.substr(0, end));
        ::close(pipeFds[0]);

        OutboxStore reopened(folder);
        std::set<std::string> found;
        for (const auto& entry : reopened.entries()) {
            // A torn entry would show here as a body shorter than 8192 bytes.
            EXPECT_EQ(entry.body.size(), 8u * 1024);
            found.insert(entry.key);
        }
        for (const auto& key : acknowledged)
            EXPECT_TRUE(found.contains(key)) << key << " was acknowledged and is gone";
        // One entry more than acknowledged is allowed: the child may have been killed after Write
        // finished but before its key was sent. Two are impossible, since the next write starts
        // after the send.
        EXPECT_LE(found.size(), acknowledged.size() + 1);
    }
}

} // namespace
} // namespace tavrel

/*
 * Drives an uploader component and its outbox against a local HTTP server and checks three places:
 * the requests that arrived, the entry files on disk and the log lines. The fixture wires one
 * world, one server and one folder together, and Install swaps in a new outbox on that folder to
 * play a restart. Work finishes on other threads while completions wait in a main thread queue, so
 * tests run frames or drain that queue before they assert. Resends need a trigger, such as Start
 * or a return of focus.
 */
#include "session/ReportOutbox.h"

#include "ReportServer.h"
#include "SessionFixture.h"
#include "platform/core/Log.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/RuntimeContext.h"
#include "session/RestCommunication.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <regex>

namespace tavrel {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Fixed values, so that two passes posting this score can be compared body for body.
TileGameScore Score() {
    TileGameScore score;
    score.OdkryvaniId = 11111;
    score.DateAndTime = "D";
    score.FinalResult = "Nedokončeno";
    return score;
}

// An uploader whose outbox lives in a folder of its own, with short resend delays.
class ReportOutboxTest : public ::testing::Test {
protected:
    ReportOutboxTest() {
        // Entries left under the same folder name by an aborted run would otherwise be counted as
        // this test's own.
        fs::remove_all(root);
        rest.outbox = true;
        rest.reportToTextMesh = true;
        rest.TmErrory = &label;
        // Comes after the folder is cleared; outbox is still null here, so Install skips its
        // shutdown part.
        Install();
    }
    ~ReportOutboxTest() override {
        // Every completion runs while the outbox it calls back into still exists.
        world.runtime.context().Service<net::HttpClient>().Settle(Clock::now() + 5s);
        // Settle ends the transfers but does not run their callbacks; those wait in this queue and
        // refer to objects that are about to go.
        world.runtime.context().mainThread().Drain();
        outbox->Stop();
        fs::remove_all(root);
    }

    // The last two values are the first resend delay and its cap: successive failures wait 20, 40,
    // 80 and again 80 ms.
    ReportOutbox::Settings Settings() const { return {root / "outbox", {}, 20ms, 80ms}; }
    // Stands for the next start of the application: the runtime gets a new outbox on the same
    // folder (and a client with `client` settings, when given).
    void Install(std::optional<net::HttpClient::Options> client = std::nullopt) {
        RuntimeContext& context = world.runtime.context();
        // Null only on the call from the constructor. Later calls finish the old outbox's work
        // first, so no completion of the previous run lands in the next one.
        if (outbox) {
            context.Service<net::HttpClient>().Settle(Clock::now() + 5s);
            context.mainThread().Drain();
            outbox->Stop();
        }
        // The client is replaced before the outbox is made, so the new outbox finds it in place.
        if (client) context.MakeService<net::HttpClient>(*client);
        // Start is left to the test, which can then prepare entries or the server before the
        // stored ones are resent.
        outbox = &context.MakeService<ReportOutbox>(Settings());
    }
    // Entries an earlier run left, one for each address.
    std::vector<std::string> Leave(const std::vector<std::string>& urls) const {
        // Writes to the store directly, so nothing is submitted and no first try reaches the
        // server.
        OutboxStore store(root / "outbox");
        std::vector<std::string> keys;
        for (const auto& url : urls) {
            // A fresh key for each address keeps equal addresses apart: two times /ok gives two
            // entries. The keys come back in the order of the addresses.
            OutboxEntry entry{OutboxStore::NewKey(), "POST", url, R"({"left":true})", {}};
            store.Write(entry);
            keys.push_back(entry.key);
        }
        return keys;
    }

    std::vector<std::string> StoredFiles() const {
        std::vector<std::string> names;
        // The folder may not exist yet, and directory_iterator would throw on a missing one.
        // Below, only regular .entry files count, so anything else in the folder is ignored.
        if (!fs::exists(root / "outbox")) return names;
        for (const auto& item : fs::directory_iterator(root / "outbox"))
            if (item.is_regular_file() && item.path().extension() == ".entry")
                names.push_back(item.path().filename().string());
        return names;
    }
    // Blocks without running frames, so completions for the main thread may still be waiting
    // afterwards.
    bool Idle() { return outbox->WaitIdle(Clock::now() + 5s); }
    // Frames until the outbox has nothing due and every completion has been handled.
    bool Settled() {
        return test::FramesUntil(world.runtime, [&] {
            // A deadline of now turns WaitIdle into a poll; a longer one would hold up the frames
            // that empty the main thread queue.
            return outbox->Queued() == 0 && world.runtime.context().mainThread().Empty() &&
                   outbox->WaitIdle(Clock::now());
        });
    }
    std::vector<std::string> Lines() { return world.log.sink().Lines(); }

    // Process id and test name keep tests that run side by side out of each other's folders.
    const fs::path root =
        fs::temp_directory_path() / ("tavrel-outbox-" + std::to_string(::getpid()) + "-" +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Declared before the session, which needs its addresses, and before the world, so it is
    // destroyed after both and can answer until they are gone.
    test::ReportServer server;
    test::ScopedSession session{"S1", server.Url("/ok"), server.Url("/ok")};
    test::TestWorld world;
    ReportOutbox* outbox = nullptr;
    RestCommunication& rest = world.Create("GM").AddComponent<RestCommunication>();
    TextLabel& label = world.Create("Errors").AddComponent<TextLabel>();
};

// With the outbox the request is the same but for its key, and the log is the same line for line.
TEST_F(ReportOutboxTest, TheOutboxAddsOnlyTheIdempotencyKeyOnTheWireAndNothingToTheLog) {
    // Indexed by the bool of the loop: 0 holds the pass without the outbox, 1 the pass with it.
    std::vector<std::string> logs[2];
    std::vector<test::ReceivedReport> received[2];
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on ? "outbox on" : "outbox off");
        rest.outbox = on;
        world.log.sink().Clear();
        // The server keeps recording across both passes, so this offset, 0 and then 2, cuts out
        // the requests of the current one.
        const std::size_t before = server.Received().size();
        rest.PostData(Score());
        rest.ThisSceneEnd();
        ASSERT_TRUE(server.WaitForRequests(before + 2));
        // Settled looks at the outbox, which has no part in the first pass; waiting for five log
        // lines covers that pass too.
        ASSERT_TRUE(test::FramesUntil(world.runtime, [&] { return world.log.sink().Count() >= 5; }));
        ASSERT_TRUE(Settled());
        logs[on] = Lines();
        const auto all = server.Received();
        received[on].assign(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
        EXPECT_TRUE(StoredFiles().empty()) << "answered 200, so nothing stays";
    }
    EXPECT_EQ(logs[true], logs[false]);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(received[true][i].method, received[false][i].method);
        EXPECT_EQ(received[true][i].body, received[false][i].body);
        EXPECT_EQ(received[true][i].Header("Content-Type"), "application/json");
        EXPECT_EQ(received[false][i].HeaderCount("Idempotency-Key"), 0u);
        // The pattern of a random UUID: the third group starts with 4 and the fourth with 8, 9, a
        // or b.
        EXPECT_TRUE(std::regex_match(
            received[true][i].Header("Idempotency-Key"),
            std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
            << received[true][i].Header("Idempotency-Key");
    }
    // The key belongs to a request, not to a session or a run, so the two requests of one pass
    // differ.
    EXPECT_NE(received[true][0].Header("Idempotency-Key"), received[true][1].Header("Idempotency-Key"));
}

// An entry that stays is one a later resend may still deliver; one that goes has its final
// outcome, whether delivered or given up.
TEST_F(ReportOutboxTest, WhatTheAnswerSaysDecidesWhetherTheEntryStays) {
    test::RefusingPort closed;
    const struct {
        const char* name;
        std::string url;
        bool stays;
        const char* logged; // a line that must be in the log; "" none
    } cases[] = {
        {"2xx", server.Url("/ok"), false, ""},
        {"5xx", server.Url("/status/500"), true, ""},
        {"network error", closed.Url("/reports"), true, ""},
        {"4xx: a resend would not help", server.Url("/status/422"), false, "OUTBOX The server refused "},
        {"408: the server timed out", server.Url("/status/408"), true, ""},
        {"425: too early", server.Url("/status/425"), true, ""},
        {"429: rate limited", server.Url("/status/429"), true, ""},
        {"409: the key was delivered before", server.Url("/status/409"), false,
         "(status 409); counted as delivered"},
        {"an address that cannot be used", "ftp://127.0.0.1/reports", false, "; it cannot be sent"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts with an empty folder and a new outbox, so the file count below belongs
        // to that row alone.
        fs::remove_all(root);
        Install();
        world.log.sink().Clear();
        rest.PostJsonRequestSynchronous(c.url, R"({"n":1})");
        // Checked before any frame has run: the flag is already down when the call returns.
        EXPECT_FALSE(rest.sending);
        ASSERT_TRUE(Settled());
        EXPECT_EQ(StoredFiles().size(), c.stays ? 1u : 0u);
        if (*c.logged) {
            EXPECT_TRUE(world.Logged(c.logged)) << ::testing::PrintToString(Lines());
        }
        EXPECT_FALSE(world.Logged("OUTBOX Resending")) << "nothing is resent before the next start";
    }
}

// The next start sends what the last run left, oldest first and one at a time, with the key it was
// stored with; a failing server is tried again after growing, capped delays.
TEST_F(ReportOutboxTest, TheNextStartResendsOldestFirstWithTheSameKeyAndBacksOff) {
    // /flaky answers 503 until Recover, so both first tries fail and leave their entries.
    for (const char* body : {"first", "second"})
        rest.PostJsonRequestSynchronous(server.Url("/flaky"), body);
    ASSERT_TRUE(Settled());
    ASSERT_EQ(StoredFiles().size(), 2u);
    // Kept for the keys of the first tries, which the resends must repeat.
    const auto firstTries = server.Received();
    ASSERT_EQ(firstTries.size(), 2u);

    world.log.sink().Clear();
    Install();
    outbox->Start();
    // Down for a while: the two are tried in turn, oldest first.
    ASSERT_TRUE(test::FramesUntil(world.runtime, [&] { return server.Received().size() >= 6; }));
    // Recovery waits for six requests: the two first tries and two full rounds of resends.
    server.Recover();
    ASSERT_TRUE(test::FramesUntil(world.runtime, [&] { return StoredFiles().empty(); }));
    // The file vanishing does not mean the outbox has finished its pass, so wait for that before
    // reading requests and log.
    ASSERT_TRUE(Idle());

    const auto all = server.Received();
    std::vector<std::string> bodies;
    // Starts at 2 to skip the first tries; the body then tells which of the two keys to expect.
    for (std::size_t i = 2; i < all.size(); ++i) {
        bodies.push_back(all[i].body);
        const auto& original = all[i].body == "first" ? firstTries[0] : firstTries[1];
        EXPECT_EQ(all[i].Header("Idempotency-Key"), original.Header("Idempotency-Key"));
    }
    // Guards the begin() + 4 below, which would run past the end of a shorter list.
    ASSERT_GE(bodies.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(bodies.begin(), bodies.begin() + 4),
              (std::vector<std::string>{"first", "second", "first", "second"}));

    std::vector<std::string> delays;
    for (const auto& line : Lines()) {
        std::smatch match;
        if (std::regex_search(line, match, std::regex("failed: status 503; next try in (\\d+ ms)")))
            delays.push_back(match[1]);
    }
    ASSERT_GE(delays.size(), 4u);
    // The delay grows across entries, not for each one: "first" gets 20, "second" 40, "first" 80,
    // and the next doubling to 160 is capped at 80. Separate counts would give 20, 20, 40, 40.
    EXPECT_EQ(std::vector<std::string>(delays.begin(), delays.begin() + 4),
              (std::vector<std::string>{"20 ms", "40 ms", "80 ms", "80 ms"}));
    EXPECT_TRUE(world.Logged("OUTBOX Resending "));
    EXPECT_TRUE(world.Logged("OUTBOX Resent "));
}

TEST_F(ReportOutboxTest, RegainingFocusResendsWhatIsStillStored) {
    rest.PostJsonRequestSynchronous(server.Url("/flaky"), "report");
    outbox->Start(); // the start's pass has already found nothing
    ASSERT_TRUE(Settled());
    ASSERT_EQ(StoredFiles().size(), 1u) << ::testing::PrintToString(Lines());
    // The server is healthy from here on, so an entry that stays shows that recovery alone
    // triggers no resend.
    server.Recover();
    world.Frames(5);
    EXPECT_EQ(StoredFiles().size(), 1u) << "not resent without a reason";

    // Focus is dropped first so that the next call is a real return of focus.
    world.runtime.SetFocus(false);
    world.runtime.SetFocus(true);
    ASSERT_TRUE(test::FramesUntil(world.runtime, [&] { return StoredFiles().empty(); }));
    EXPECT_TRUE(world.Logged("OUTBOX Resending "));
}

TEST_F(ReportOutboxTest, ARequestMadeAfterTheOutboxStoppedStillGetsItsOneOutcome) {
    outbox->Stop();
    const auto start = Clock::now();
    rest.PostJsonRequestSynchronous(server.Url("/ok"), "{}");
    // A generous bound that still shows the call does not sit waiting for an answer that cannot
    // come.
    EXPECT_LT(Clock::now() - start, 1s);
    world.runtime.context().mainThread().Drain();
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 4u);
    // rfind with position 0 can match only at the start of the line, so this is a prefix test. The
    // exact count above makes it the last line.
    EXPECT_EQ(lines[3].rfind("Error While Sending: abandoned: the outbox had stopped", 0), 0u) << lines[3];
}

TEST_F(ReportOutboxTest, TheLaunchConfigurationCanSwitchItOn) {
    rest.outbox = false;
    GlobalsManager::ConfigurationManager().set_Outbox(true);
    rest.PostJsonRequestSynchronous(server.Url("/status/503"), "{}");
    // The configuration outlives this test, so the switch is reset before an assertion can return
    // early. The request has already been made with it on.
    GlobalsManager::ConfigurationManager().set_Outbox(false);
    ASSERT_TRUE(Settled());
    EXPECT_EQ(StoredFiles().size(), 1u);
    EXPECT_EQ(server.Received().back().HeaderCount("Idempotency-Key"), 1u);
}

// A server that takes the connection and never answers costs its own entry a try, and the entries
// behind it still go.
TEST_F(ReportOutboxTest, AServerThatNeverAnswersHoldsBackOnlyItsOwnEntry) {
    // A short transfer timeout, so the silent server costs 300 ms a try.
    Install(net::HttpClient::Options{.transferTimeoutMs = 300});
    test::SilentPort silent;
    // The silent address is written first, which puts it at the head of the queue with the two
    // good entries behind it.
    const auto keys = Leave({silent.Url("/reports"), server.Url("/ok"), server.Url("/ok")});
    outbox->Start();
    ASSERT_TRUE(test::FramesUntil(
        world.runtime, [&] { return StoredFiles().size() == 1; }, 20s))
        << ::testing::PrintToString(Lines());
    // Exactly two: each good entry was sent once and was not repeated while the silent one kept
    // failing.
    EXPECT_EQ(server.Received().size(), 2u);
    EXPECT_TRUE(world.Logged("OUTBOX Resend of " + keys[0] + " failed: Timeout"))
        << ::testing::PrintToString(Lines());
}

TEST_F(ReportOutboxTest, ARetryAfterLongerThanTheBackOffIsWaitedOut) {
    Leave({server.Url("/retry-after/7")});
    outbox->Start();
    ASSERT_TRUE(test::FramesUntil(world.runtime, [&] { return world.Logged("failed: status 429"); }))
        << ::testing::PrintToString(Lines());
    // Without the server's wish the first delay would be 20 ms, and at most 80. The test reads the
    // announced wait and does not sit out the 7 seconds.
    EXPECT_TRUE(world.Logged("; next try in 7 s (the server asked to wait)"))
        << ::testing::PrintToString(Lines());
    EXPECT_EQ(StoredFiles().size(), 1u);
}

// Two instances on one data folder: both may store, but only one resends, so every entry goes once.
TEST_F(ReportOutboxTest, OfTwoInstancesOnOneFolderOnlyOneResends) {
    // /stall withholds its answer until Release, so the entries are still undelivered while the
    // second instance starts.
    Leave({server.Url("/stall"), server.Url("/stall"), server.Url("/stall")});
    RuntimeContext otherContext;
    ReportOutbox& other = otherContext.MakeService<ReportOutbox>(Settings());
    outbox->Start();
    other.Start();
    ASSERT_TRUE(server.WaitForRequests(1));
    server.Release();
    ASSERT_TRUE(test::FramesUntil(world.runtime, [&] {
        // No frames run for this second context, so its completions have to be drained by hand.
        otherContext.mainThread().Drain();
        return StoredFiles().empty() && outbox->WaitIdle(Clock::now()) && other.WaitIdle(Clock::now());
    }));
    // Three entries, three requests: a second resender would have pushed the count higher.
    EXPECT_EQ(server.Received().size(), 3u);
    const auto lines = Lines();
    EXPECT_EQ(std::count_if(
                  lines.begin(), lines.end(),
                  [](const std::string& line) { return line.find("Another instance") != std::string::npos; }),
              1);
    // Either may add entries meanwhile.
    other.Submit("POST", server.Url("/ok"), "from the other", {});
    ASSERT_TRUE(server.WaitForRequests(4));
    EXPECT_EQ(server.Received().back().body, "from the other");
    // Stopped here because its context is local and ends with this test.
    other.Stop();
}

// A disk that takes nothing: reports stay in memory, are still resent, and are stored once the disk
// takes them again; the user hears of it once.
TEST_F(ReportOutboxTest, WhatCannotBeStoredIsKeptInMemoryAndStoredLater) {
    bool diskFull = true;
    // Throws from the write steps as long as the flag is set; the lambda reads the local by
    // reference, so clearing it below mends the disk without a new hook.
    outbox->SetStoreHook([&](OutboxStore::WriteStep) {
        if (diskFull) throw OutboxError("cannot write: No space left on device");
    });
    for (const char* body : {"one", "two"})
        rest.PostJsonRequestSynchronous(server.Url("/flaky"), body);
    ASSERT_TRUE(Settled());
    EXPECT_TRUE(StoredFiles().empty());
    const auto lines = Lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) {
                                return line.find("OUTBOX Cannot store reports in") != std::string::npos;
                            }),
              1);
    // Focus comes back: storing works again, and what was kept goes to disk and is resent from there.
    diskFull = false;
    world.runtime.SetFocus(false);
    world.runtime.SetFocus(true);
    ASSERT_TRUE(test::FramesUntil(
        world.runtime, [&] { return world.Logged("OUTBOX Stored 2 reports that had been kept in memory"); }));
    // Until now the server kept answering 503, so the two reports could not be delivered before
    // they were seen to be stored.
    server.Recover();
    ASSERT_TRUE(test::FramesUntil(world.runtime,
                                  [&] { return StoredFiles().empty() && world.Logged("OUTBOX Resent "); }));
    // Adding the comparison counts 1 for each matching body.
    std::size_t resent = 0;
    for (const auto& request : server.Received())
        resent += request.body == "two";
    EXPECT_GE(resent, 2u) << "the first try and a resend";
}

// Two runtimes in one process each have their own outbox: a completion comes back to the runtime
// that asked.
TEST_F(ReportOutboxTest, EachRuntimesCompletionsComeBackToItsOwnMainThread) {
    test::TestWorld other;
    // A folder of its own under root: the two outboxes do not compete for entries, and the
    // fixture's cleanup removes both.
    ReportOutbox& second = other.runtime.context().MakeService<ReportOutbox>(
        ReportOutbox::Settings{root / "other", {}, 20ms, 80ms});
    int mine = 0, theirs = 0;
    for (int i = 0; i < 10; ++i) {
        outbox->Submit("POST", server.Url("/ok"), "a", [&](const net::HttpResponse&) { ++mine; });
        second.Submit("POST", server.Url("/ok"), "b", [&](const net::HttpResponse&) { ++theirs; });
    }
    // These waits end the network work for both runtimes but run no callbacks, so the counters
    // change only at the Drain calls.
    ASSERT_TRUE(outbox->WaitIdle(Clock::now() + 5s));
    ASSERT_TRUE(second.WaitIdle(Clock::now() + 5s));
    world.runtime.context().Service<net::HttpClient>().Settle(Clock::now() + 5s);
    other.runtime.context().Service<net::HttpClient>().Settle(Clock::now() + 5s);
    world.runtime.context().mainThread().Drain();
    EXPECT_EQ(mine, 10);
    EXPECT_EQ(theirs, 0) << "the other runtime's completions wait for its own main thread";
    other.runtime.context().mainThread().Drain();
    EXPECT_EQ(theirs, 10);
    second.Stop();
}

} // namespace
} // namespace tavrel

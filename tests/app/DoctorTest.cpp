// `tavrel-vr doctor`: each check's line, and the exit status that only a FAIL line changes.
#include "app/Doctor.h"
#include "platform/net/UdpSocket.h"
#include "support/RefusingPort.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include <unistd.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace tavrel {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

// The Date header is defined in GMT, hence gmtime_r and not the local time. The text is 29
// characters long, well within the buffer.
std::string HttpDate(std::chrono::system_clock::time_point when) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm parts{};
    ::gmtime_r(&seconds, &parts);
    char text[64];
    std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S GMT", &parts);
    return text;
}

// Binding to port 0 lets the system pick an unused port. The probe is gone on return, which leaves
// the number for the doctor's own bind.
int FreeUdpPort() {
    UdpSocket probe;
    probe.Bind(UdpEndpoint::Loopback(0));
    return probe.LocalPort();
}

// A report server whose /now answers with the right time and /late with a clock an hour behind.
class DoctorTest : public ::testing::Test {
protected:
    DoctorTest() {
        server.Get("/now", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("Date", HttpDate(std::chrono::system_clock::now()));
            res.status = 405; // any answer is an answer
        });
        server.Get("/late", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("Date", HttpDate(std::chrono::system_clock::now() - std::chrono::hours(1)));
        });
        // One request per connection, so no idle connection is left to hold up stop() in the
        // destructor.
        server.set_keep_alive_max_count(1);
        // Binding is separate from listening so that the port is known before the thread starts;
        // the loop below then waits until the server really accepts requests.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // Process id and test name together keep the folder apart from those of other tests. It is
        // just named here, not created.
        data = fs::temp_directory_path() / ("tavrel-doctor-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        options.dataFolder = data;
        options.receiverPort = FreeUdpPort();
        options.tickPort = FreeUdpPort();
    }
    ~DoctorTest() override {
        // listen_after_bind returns once the server is stopped, so joining first would wait
        // forever.
        server.stop();
        thread.join();
        fs::remove_all(data);
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }
    // An empty argument yields an empty address in the JSON, which the doctor reports as having
    // none.
    std::string Intent(const std::string& reports, const std::string& finished) const {
        return R"({"sessionId":"S","reportsUrl":")" + reports + R"(","finishedUrl":")" + finished + R"("})";
    }
    // The streams are emptied first, so a test that runs the command twice checks the second run's
    // lines alone.
    int Run() {
        out.str("");
        err.str("");
        return DoctorCommand(options, out, err);
    }

    httplib::Server server;
    int port = 0;
    std::thread thread;
    fs::path data;
    DoctorOptions options;
    std::ostringstream out, err;
};

TEST_F(DoctorTest, AReachableServerWithTheRightTimeAndAUsableMachinePass) {
    options.intentJson = Intent(Url("/now"), Url("/now"));
    const int code = Run();
    const std::string text = out.str();
    for (const char* line :
         {"info proxy reports: none: ", "ok   dns reports: resolved",
          "ok   tcp reports: connected to 127.0.0.1:", "info tls reports: plain http",
          "ok   http reports: answered 405", "ok   clock reports: 0 s ", "ok   http finished: answered 405",
          "ok   data: ", "ok   stream ticks: port ", "info xr: "})
        EXPECT_THAT(text, HasSubstr(line)) << text;
    // GL depends on the machine; everything else here must pass.
    EXPECT_EQ(code, text.find("FAIL gl:") == std::string::npos ? 0 : 1) << text;
}

TEST_F(DoctorTest, EachKindOfTroubleIsOneFailLineAndTheExitSaysSo) {
    test::RefusingPort closed;
    UdpSocket taken;
    // The socket stays bound for the whole test, which is what makes the doctor's own bind to this
    // port fail.
    taken.Bind(UdpEndpoint::Loopback(static_cast<std::uint16_t>(options.tickPort)));
    // A plain file stands where the data folder should go, so creating the folder fails whatever
    // the user's permissions.
    std::ofstream(data.string() + ".file") << "a file, not a folder";
    options.dataFolder = data.string() + ".file";
    // One address refuses the connection and the other answers with a clock an hour behind, so
    // this machine appears 3600 s ahead.
    options.intentJson = Intent(closed.Url("/reports"), Url("/late"));
    EXPECT_EQ(Run(), 1);
    const std::string text = out.str();
    EXPECT_THAT(text, HasSubstr("ok   dns reports: "));
    EXPECT_THAT(text, HasSubstr("FAIL tcp reports: ")) << text;
    EXPECT_THAT(text, Not(HasSubstr("http reports:"))) << "a stage that failed ends the address's lines";
    EXPECT_THAT(text, HasSubstr("FAIL clock finished: 3600 s ahead of the server's clock")) << text;
    EXPECT_THAT(text, HasSubstr("FAIL data: cannot create ")) << text;
    EXPECT_THAT(text, HasSubstr("FAIL stream ticks: port " + std::to_string(options.tickPort) + " is taken"))
        << text;
    fs::remove(data.string() + ".file");

    options.dataFolder = data;
    // The `.invalid` top-level domain is reserved and never resolves, so the name lookup fails
    // with or without a network.
    options.intentJson = Intent("http://reports.invalid/r", "");
    EXPECT_EQ(Run(), 1);
    EXPECT_THAT(out.str(), HasSubstr("FAIL dns reports: ")) << out.str();
    EXPECT_THAT(out.str(), HasSubstr("FAIL address finished: the launch configuration has none"))
        << out.str();
}

TEST_F(DoctorTest, WithoutALaunchConfigurationTheAddressesAreOnlyMentioned) {
    // The status is not checked here, because the GL check may fail on this machine and turn it
    // into 1.
    Run();
    EXPECT_THAT(out.str(), HasSubstr("info address reports: no launch configuration given"));
    EXPECT_THAT(out.str(), Not(HasSubstr("FAIL address")));
    options.intentJson = "not json";
    // A configuration that cannot be parsed gives 2, distinct from the 1 of a failed check, and
    // its message goes to the error stream.
    EXPECT_EQ(Run(), 2);
    EXPECT_THAT(err.str(), HasSubstr("tavrel-vr: "));
}

} // namespace
} // namespace tavrel

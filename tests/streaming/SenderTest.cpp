#include "streaming/Sender.h"

#include "streaming/DateTimeHelper.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <thread>

namespace tavrel {
namespace {

using namespace std::chrono_literals;

// A port that was free a moment ago: the tests bind the streamer's ports themselves, so they never
// collide with each other or with a receiver on the default ports.
int FreePort() {
    UdpSocket probe;
    probe.Bind(UdpEndpoint::Loopback(0));
    return probe.LocalPort();
}

TEST(Sender, StreamingRunsForFiveSecondsAfterATick) {
    Sender sender(FreePort(), FreePort());
    EXPECT_FALSE(sender.StreamingRunning()) << "no tick yet";
    const std::int64_t tick = 1'700'000'000'000;
    sender.lastTickReceived = tick;
    EXPECT_TRUE(sender.StreamingRunningAt(tick));
    EXPECT_TRUE(sender.StreamingRunningAt(tick + 4999));
    EXPECT_FALSE(sender.StreamingRunningAt(tick + 5000));
}

TEST(Sender, SendsEveryPartInOrderToTheReceiver) {
    UdpSocket receiver;
    receiver.Bind(UdpEndpoint::Loopback(0));
    receiver.SetTimeouts(2s, 2s);
    Sender sender(receiver.LocalPort(), FreePort());
    std::vector<std::byte> image(20000, std::byte{0x5A});
    sender.sendImage(3, image);
    std::array<std::byte, 9000> datagram{};
    std::vector<std::size_t> sizes;
    for (int i = 0; i < 3; ++i) {
        auto length = receiver.Receive(datagram);
        ASSERT_TRUE(length);
        sizes.push_back(*length);
        EXPECT_EQ(datagram[12], std::byte(i)) << "part index";
    }
    EXPECT_EQ(sizes, (std::vector<std::size_t>{8017, 8017, 4017}));
}

class TickLoop : public ::testing::Test {
protected:
    void SetUp() override {
        output = std::tmpfile();
        sender.set_output(output);
    }
    void TearDown() override {
        Stop();
        std::fclose(output);
    }
    void Run() {
        thread = std::thread([this] {
            try {
                sender.tickReceiver();
            } catch (const UdpError&) {
                failed = true;
            }
        });
    }
    void Stop() {
        sender.running = false;
        if (thread.joinable()) thread.join();
    }
    std::string Output() {
        std::fflush(output);
        std::rewind(output);
        std::string text;
        char buffer[512];
        while (std::size_t n = std::fread(buffer, 1, sizeof buffer, output))
            text.append(buffer, n);
        return text;
    }
    template <class F> static bool Within(std::chrono::milliseconds limit, F condition) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!condition()) {
            if (std::chrono::steady_clock::now() > end) return false;
            std::this_thread::sleep_for(5ms);
        }
        return true;
    }

    int tickPort = FreePort();
    Sender sender{FreePort(), tickPort};
    std::FILE* output = nullptr;
    std::thread thread;
    std::atomic<bool> failed{false};
};

TEST_F(TickLoop, AnyDatagramCountsAsATickAndThePortIsFreeSoonAfterStopping) {
    Run();
    ASSERT_TRUE(Within(2s, [&] { return sender.running.load(); }));
    UdpSocket receiver;
    const std::int64_t before = DateTimeHelper::CurrentUnixTimeMillis();
    // An empty datagram is a tick too; repeat until the loop has bound its port and seen one.
    ASSERT_TRUE(Within(2s, [&] {
        receiver.SendTo({}, UdpEndpoint::Loopback(static_cast<std::uint16_t>(tickPort)));
        return sender.lastTickReceived >= before;
    }));
    EXPECT_TRUE(sender.StreamingRunning());

    const auto stopped = std::chrono::steady_clock::now();
    Stop();
    EXPECT_LT(std::chrono::steady_clock::now() - stopped, 1s);
    UdpSocket again;
    EXPECT_NO_THROW(again.Bind(UdpEndpoint::Any(static_cast<std::uint16_t>(tickPort))));
}

TEST_F(TickLoop, WithoutTicksSaysSoOnceNotFourTimesASecond) {
    Run();
    std::this_thread::sleep_for(800ms);
    Stop();
    const std::string text = Output();
    EXPECT_NE(text.find("receive timed out"), std::string::npos) << text;
    EXPECT_EQ(text.find("receive timed out"), text.rfind("receive timed out")) << text;
}

// Linux routes all of 127/8 to the loopback interface: a port held on 127.0.0.1 alone is still free on
// 127.0.0.2, and taken there only when held on every interface.
TEST_F(TickLoop, ListensOnTheLoopbackAddressUnlessToldOtherwise) {
    Run();
    UdpSocket receiver;
    const std::int64_t before = DateTimeHelper::CurrentUnixTimeMillis();
    ASSERT_TRUE(Within(2s, [&] {
        receiver.SendTo({}, UdpEndpoint::Loopback(static_cast<std::uint16_t>(tickPort)));
        return sender.lastTickReceived >= before;
    }));
    const UdpEndpoint otherAddress{0x7f000002u, static_cast<std::uint16_t>(tickPort)};
    UdpSocket beside;
    EXPECT_NO_THROW(beside.Bind(otherAddress)) << "the tick port is open on another address";
    Stop();
    beside.Close();

    Sender everywhere(UdpEndpoint::Loopback(static_cast<std::uint16_t>(FreePort())),
                      UdpEndpoint::Any(static_cast<std::uint16_t>(tickPort)));
    everywhere.set_output(output);
    std::thread loop([&] {
        try {
            everywhere.tickReceiver();
        } catch (const UdpError&) {
        }
    });
    EXPECT_TRUE(Within(2s, [&] {
        receiver.SendTo({}, UdpEndpoint::Loopback(static_cast<std::uint16_t>(tickPort)));
        return everywhere.lastTickReceived >= before;
    }));
    UdpSocket probe;
    EXPECT_THROW(probe.Bind(otherAddress), UdpError)
        << "asked for every interface, the loop holds the port on all of them";
    everywhere.running = false;
    loop.join();
}

TEST_F(TickLoop, APortInUseEndsTheLoopWithTheReason) {
    UdpSocket squatter;
    squatter.Bind(UdpEndpoint::Any(static_cast<std::uint16_t>(tickPort)));
    Run();
    if (thread.joinable()) thread.join();
    EXPECT_TRUE(failed);
    EXPECT_FALSE(sender.running);
    EXPECT_NE(Output().find("cannot bind UDP port " + std::to_string(tickPort)), std::string::npos);
}

} // namespace
} // namespace tavrel

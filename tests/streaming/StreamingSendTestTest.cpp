#include "streaming/StreamingSendTest.h"

#include "platform/reflect/ValueType.h"
#include "platform/render/GraphicsService.h"
#include "stream-receiver/FrameAssembler.h"
#include "streaming/CastState.h"
#include "streaming/DateTimeHelper.h"
#include "support/GraphicsFixture.h"

#include <turbojpeg.h>

#include <chrono>
#include <optional>

namespace tavrel::test {
namespace {

using namespace std::chrono_literals;

int FreePort() {
    UdpSocket probe;
    probe.Bind(UdpEndpoint::Loopback(0));
    return probe.LocalPort();
}

// A red box before the camera, a streamer aimed at a receiver socket of the test's own, and ticks
// sent from the test: the whole path from render to datagrams, on free ports.
class Streaming : public GraphicsTest {
protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        if (IsSkipped()) return;
        world.runtime.context().Service<GraphicsService>().Use(graphics.get());
        Add("Box", MeshKind::box, {0.3f, 0, 3}, {1, 0, 0, 1});
        receiver.Bind(UdpEndpoint::Loopback(0));
        receiver.SetTimeouts(20ms, 20ms);
        tickPort = FreePort();
        streamer = &world.Create("Streamer").AddComponent<StreamingSendTest>();
        streamer->Width = 160;
        streamer->Height = 90;
        streamer->TimeFrame = 0.1f;
        streamer->Camera_ = camera;
        streamer->ReceiverPort = receiver.LocalPort();
        streamer->SenderPort = tickPort;
    }

    void Tick() { ticker.SendTo({}, UdpEndpoint::Loopback(static_cast<std::uint16_t>(tickPort))); }

    // Runs frames (paced to the wall clock while the streamer lives) until a frame is complete.
    std::optional<std::vector<std::byte>> NextFrame(std::chrono::milliseconds limit, bool ticking = true) {
        const auto end = std::chrono::steady_clock::now() + limit;
        std::vector<std::byte> datagram(9000);
        while (std::chrono::steady_clock::now() < end) {
            if (ticking) Tick();
            world.Frames(1);
            while (auto length = receiver.Receive(datagram)) {
                const std::span<const std::byte> bytes(datagram.data(), std::min(*length, datagram.size()));
                if (bytes.size() > 17 && bytes[16] == std::byte{1})
                    infos.emplace_back(reinterpret_cast<const char*>(bytes.data()) + 17, bytes.size() - 17);
                // Info datagrams go to the assembler too: it knows only frames and must not mind them.
                auto frame = assembler.Add(bytes);
                if (frame) {
                    lastId = frame->frameId;
                    return std::vector<std::byte>(frame->image.begin(), frame->image.end());
                }
            }
        }
        return std::nullopt;
    }

    UdpSocket receiver, ticker;
    int tickPort = 0;
    int lastId = 0;
    std::vector<std::string> infos; // payloads of the info datagrams, in arrival order
    stream::FrameAssembler assembler;
    StreamingSendTest* streamer = nullptr;
};

TEST_F(Streaming, TicksBringJpegFramesOfTheConfiguredSizeShowingTheView) {
    const auto jpeg = NextFrame(10s);
    ASSERT_TRUE(jpeg) << "no frame within 10 s of ticking";
    EXPECT_EQ(lastId, 1) << "frame ids count from 1";

    tjhandle decoder = tjInitDecompress();
    auto* bytes = reinterpret_cast<unsigned char*>(const_cast<std::byte*>(jpeg->data()));
    int width = 0, height = 0, subsampling = 0, colourspace = 0;
    ASSERT_EQ(tjDecompressHeader3(decoder, bytes, jpeg->size(), &width, &height, &subsampling, &colourspace),
              0);
    EXPECT_EQ(width, 160);
    EXPECT_EQ(height, 90);
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width * height * 3));
    ASSERT_EQ(tjDecompress2(decoder, bytes, jpeg->size(), rgb.data(), width, 0, height, TJPF_RGB, 0), 0);
    tjDestroy(decoder);
    // The box sits right of centre: red there, the blue clear colour at the left edge.
    const auto pixel = [&](int x, int y) { return &rgb[static_cast<std::size_t>((y * width + x) * 3)]; };
    EXPECT_GT(pixel(100, 45)[0], 150);
    EXPECT_LT(pixel(100, 45)[2], 80);
    EXPECT_GT(pixel(2, 45)[2], 150);

    ASSERT_TRUE(NextFrame(5s));
    EXPECT_EQ(lastId, 2);
}

TEST_F(Streaming, TheDefaultStreamCarriesFramesOnly) {
    ASSERT_TRUE(NextFrame(10s));
    ASSERT_TRUE(NextFrame(5s));
    EXPECT_TRUE(infos.empty());
    EXPECT_EQ(assembler.stats().malformed, 0u);
}

TEST_F(Streaming, WithSendStateEachFrameFollowsItsCaptureTimeAndTheSessionState) {
    streamer->SendState = true;
    world.runtime.context().Service<CastState>().Publish(R"({"step":{"index":2}})");
    const std::int64_t before = DateTimeHelper::CurrentUnixTimeMillis();
    ASSERT_TRUE(NextFrame(10s));
    ASSERT_TRUE(NextFrame(5s));
    const std::int64_t after = DateTimeHelper::CurrentUnixTimeMillis();
    ASSERT_EQ(infos.size(), 2u) << "one info datagram per frame";
    EXPECT_EQ(assembler.stats().frames, 2u) << "a frames-only receiver still gets every frame";
    EXPECT_EQ(assembler.stats().malformed, 2u) << "and only drops the info datagrams";
    for (const std::string& info : infos) {
        SCOPED_TRACE(info);
        const Json json = Json::parse(info);
        EXPECT_GE(json["captureTime"].get<std::int64_t>(), before);
        EXPECT_LE(json["captureTime"].get<std::int64_t>(), after);
        EXPECT_EQ(json["width"], 160);
        EXPECT_EQ(json["height"], 90);
        EXPECT_EQ(json["state"]["step"]["index"], 2);
    }
}

TEST_F(Streaming, NothingIsCapturedBeforeTheFirstTickThoughAttemptsGoOn) {
    EXPECT_FALSE(NextFrame(600ms, /*ticking=*/false));
    EXPECT_GT(streamer->lastScreenCapture(), 0.0f) << "each attempt counts, even with no receiver";
    EXPECT_EQ(streamer->frameId(), 1);
}

TEST_F(Streaming, FramesStopOnceTheLastTickIsFiveSecondsOld) {
    ASSERT_TRUE(NextFrame(10s));
    // As if the receiver had gone quiet five seconds ago.
    streamer->sender->lastTickReceived = DateTimeHelper::CurrentUnixTimeMillis() - 5000;
    // A frame captured before the tick went stale may still be on its way (the read-back and the
    // sending thread lag a frame or two behind); after those, nothing more comes.
    int late = 0;
    while (NextFrame(600ms, /*ticking=*/false))
        ASSERT_LE(++late, 3) << "frames keep coming without a tick";
}

TEST_F(Streaming, DestroyingTheStreamerFreesTheTickPortAtOnce) {
    ASSERT_TRUE(NextFrame(10s));
    world.scene().Destroy(streamer->gameObject());
    world.Frames(1);
    UdpSocket again;
    EXPECT_NO_THROW(again.Bind(UdpEndpoint::Any(static_cast<std::uint16_t>(tickPort))));
}

TEST_F(Streaming, WithoutACameraEachAttemptLogsAnEmptyFrame) {
    streamer->Camera_ = nullptr;
    EXPECT_FALSE(NextFrame(500ms));
    EXPECT_TRUE(world.Logged("Prázný frame"));
}

} // namespace
} // namespace tavrel::test

#include "streaming/StreamingSendTest.h"

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/reflect/Reflect.h"
#include "platform/render/Camera.h"
#include "platform/render/GraphicsService.h"
#include "streaming/CastState.h"
#include "streaming/DateTimeHelper.h"
#include "streaming/FrameInfo.h"
#include "streaming/StreamLimits.h"

#include <cstdio>

namespace tavrel {

StreamingSendTest::~StreamingSendTest() {
    StopThreads();
}

void StreamingSendTest::CheckSettings(
    const std::function<void(const char* field, const std::string& message)>& error) const {
    using namespace stream;
    if (!(TimeFrame >= kMinTimeFrame - 1e-4f && TimeFrame <= 3600.0f))
        error("TimeFrame", "must be 1/30 s to 3600 s, not " + std::to_string(TimeFrame));
    if (Width < kMinFrameSide || Width > kMaxFrameWidth)
        error("Width", "must be " + std::to_string(kMinFrameSide) + " to " + std::to_string(kMaxFrameWidth) +
                           ", not " + std::to_string(Width));
    if (Height < kMinFrameSide || Height > kMaxFrameHeight)
        error("Height", "must be " + std::to_string(kMinFrameSide) + " to " +
                            std::to_string(kMaxFrameHeight) + ", not " + std::to_string(Height));
    if (Quality < 1 || Quality > 100) error("Quality", "must be 1 to 100, not " + std::to_string(Quality));
    for (const auto& [field, port] : {std::pair{"ReceiverPort", ReceiverPort}, {"SenderPort", SenderPort}})
        if (port < 1 || port > 65535) error(field, "must be a port, 1 to 65535, not " + std::to_string(port));
    for (const auto& [field, address] :
         {std::pair<const char*, const std::string&>{"ReceiverAddress", ReceiverAddress},
          {"TickListenAddress", TickListenAddress}})
        if (!UdpEndpoint::Parse(address, 0))
            error(field, "must be an IPv4 address such as 127.0.0.1, not \"" + address + "\"");
}

void StreamingSendTest::Start() {
    // Scenario steps may change the settings after loading: a streamer set out of range stays off.
    std::string refused;
    CheckSettings([&](const char* field, const std::string& message) {
        if (refused.empty()) refused = std::string(field) + " " + message;
    });
    if (!refused.empty()) {
        Debug::LogError("StreamingSendTest: not streaming: " + refused);
        return;
    }
    sender = std::make_unique<Sender>(
        *UdpEndpoint::Parse(ReceiverAddress, static_cast<std::uint16_t>(ReceiverPort)),
        *UdpEndpoint::Parse(TickListenAddress, static_cast<std::uint16_t>(SenderPort)));
    // The receiver ticks in wall-clock time: while this streams, simulated time keeps pace with it.
    outsideWork_.emplace(runtime().context());
    // The first tick may come at once, and the drawing backend is slow to start: start it now.
    try {
        graphics_ = &runtime().context().Service<GraphicsService>().Require();
    } catch (const std::exception& error) {
        Debug::LogError(std::string("StreamingSendTest: nothing can be captured: ") + error.what());
    }
    sendThread = std::thread([this] { SendFrame(); });
    tickThread = std::thread([this] {
        try {
            sender->tickReceiver();
        } catch (const UdpError&) {
            // Already written to standard output; streaming never starts.
        }
    });
}

void StreamingSendTest::Update() {
    // A capture queued on an earlier frame goes to the sending thread once its pixels are back.
    if (graphics_ && graphics_->CapturesInFlight(this) > 0)
        Guarded(this, "CollectCapture", [this] { CollectCapture(); });
    if (!(clock().time() > CycleStartTime + TimeFrame)) return;
    if (!Guarded(this, "UpdateEachTimeFrame", [this] { UpdateEachTimeFrame(); })) Debug::Log("Prázný frame");
}

void StreamingSendTest::UpdateEachTimeFrame() {
    RTImage();
}

void StreamingSendTest::RTImage() {
    const auto now = static_cast<float>(clock().time());
    if (lastScreenCapture_ > now - TimeFrame) return;
    lastScreenCapture_ = now;
    if (!sender || !sender->StreamingRunning()) return;
    if (!graphics_) throw std::runtime_error("no drawing backend");
    // Drawn now, read back without waiting: the pixels reach the sending thread on a later frame.
    graphics_->StartCapture(this, gameObject().scene(), *Camera_, Width, Height,
                            DateTimeHelper::CurrentUnixTimeMillis());
}

void StreamingSendTest::CollectCapture() {
    while (const auto taken = graphics_->TakeCapture(this, capture_.rgb)) {
        capture_.width = taken->width;
        capture_.height = taken->height;
        capture_.captureTimeMillis = taken->tag;
        if (SendState) capture_.stateJson = runtime().context().Service<CastState>().json();
        mailbox_.Post(capture_);
    }
}

void StreamingSendTest::SendFrame() {
    JpegEncoder encoder;
    CapturedImage frame;
    while (running_) {
        if (!mailbox_.Take(frame, running_)) continue;
        try {
            const std::span<const std::byte> jpeg = encoder.Encode(frame, Quality);
            if (SendState)
                sender->sendDatagram(
                    FrameInfo{frame.captureTimeMillis, frame.width, frame.height, frame.stateJson}.ToDatagram(
                        frameId_));
            sender->sendImage(frameId_, jpeg);
            ++frameId_;
        } catch (const std::exception& error) {
            // A failed send ends streaming until the component is made again; said once, here.
            Debug::LogError(std::string("StreamingSendTest: streaming stopped: ") + error.what());
            return;
        }
    }
}

void StreamingSendTest::OnDestroy() {
    StopThreads();
    if (graphics_) graphics_->ReleaseCaptures(this);
    graphics_ = nullptr;
}

void StreamingSendTest::StopThreads() {
    running_ = false;
    mailbox_.Interrupt();
    if (sendThread.joinable()) sendThread.join();
    if (sender) sender->running = false;
    if (tickThread.joinable()) tickThread.join();
    // The sending socket goes with the sender, so nothing of the stream stays open.
    sender.reset();
    outsideWork_.reset();
}

TAVREL_REGISTER(StreamingSendTest) {
    registry.Component<StreamingSendTest>("StreamingSendTest")
        .Summary("Streams a camera's view as JPEG datagrams to a local receiver while it ticks")
        .Field("TimeFrame", &StreamingSendTest::TimeFrame)
        .Field("Width", &StreamingSendTest::Width)
        .Field("Height", &StreamingSendTest::Height)
        .Field("Quality", &StreamingSendTest::Quality)
        .Field("Camera", &StreamingSendTest::Camera_)
        .Field("CycleStartTime", &StreamingSendTest::CycleStartTime)
        .Field("ReceiverPort", &StreamingSendTest::ReceiverPort)
        .Field("SenderPort", &StreamingSendTest::SenderPort)
        .Field("ReceiverAddress", &StreamingSendTest::ReceiverAddress)
        .Field("TickListenAddress", &StreamingSendTest::TickListenAddress)
        .Field("SendState", &StreamingSendTest::SendState)
        .Validate([](const StreamingSendTest& streamer, ReadContext& context) {
            streamer.CheckSettings([&](const char* field, const std::string& message) {
                ReadContext::Scope scope(context, field);
                context.Error(message);
            });
        })
        .Property("lastScreenCapture", &StreamingSendTest::lastScreenCapture)
        .Property("frameId", &StreamingSendTest::frameId)
        // SendFrame is the sending thread's loop: called from scene data it would never return.
        .Method("RTImage", &StreamingSendTest::RTImage);
}

} // namespace tavrel

#include "streaming/StreamingSendTest.h"

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/reflect/Reflect.h"
#include "platform/render/Camera.h"
#include "platform/render/GraphicsService.h"

#include <cstdio>

namespace tavrel {

StreamingSendTest::~StreamingSendTest() {
    StopThreads();
}

void StreamingSendTest::Start() {
    sender = std::make_unique<Sender>(ReceiverPort, SenderPort);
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
    capture_.Resize(Width, Height);
    graphics_->Capture(gameObject().scene(), *Camera_, Width, Height, capture_.rgb);
    mailbox_.Post(capture_);
}

void StreamingSendTest::SendFrame() {
    JpegEncoder encoder;
    CapturedImage frame;
    while (running_) {
        if (!mailbox_.Take(frame, running_)) continue;
        try {
            const std::span<const std::byte> jpeg = encoder.Encode(frame, Quality);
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
        .Property("lastScreenCapture", &StreamingSendTest::lastScreenCapture)
        .Property("frameId", &StreamingSendTest::frameId)
        // SendFrame is the sending thread's loop: called from scene data it would never return.
        .Method("RTImage", &StreamingSendTest::RTImage);
}

} // namespace tavrel

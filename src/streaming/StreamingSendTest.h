#pragma once
// Streams what a camera sees to a receiver on this machine: while the receiver ticks, a frame is
// rendered off screen at most once per TimeFrame, read back on the main thread, and handed to the
// sending thread, which encodes it as JPEG and sends it as datagrams. The newest frame always wins.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/RuntimeContext.h"
#include "streaming/FrameMailbox.h"
#include "streaming/JpegEncoder.h"
#include "streaming/Sender.h"

#include <atomic>
#include <memory>
#include <optional>
#include <thread>

namespace tavrel {

class Camera;
class Graphics;

class StreamingSendTest : public Component {
public:
    std::unique_ptr<Sender> sender;
    float TimeFrame = 1.0f; // seconds between captures, at least
    int Width = 854;
    int Height = 480;
    int Quality = 30;
    Ref<Camera> Camera_;
    float CycleStartTime = 0.0f;
    int ReceiverPort = Sender::RECEIVER_PORT;
    int SenderPort = Sender::SENDER_PORT;

    ~StreamingSendTest() override;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void SendFrame();
    void RTImage();
    void UpdateEachTimeFrame();

    float lastScreenCapture() const { return lastScreenCapture_; }
    int frameId() const { return frameId_.load(); }
    bool isRunning() const { return running_.load(); }

private:
    void StopThreads();

    std::thread sendThread;
    std::thread tickThread;
    float lastScreenCapture_ = 0.0f;
    Graphics* graphics_ = nullptr;
    std::optional<OutsideWork> outsideWork_;
    FrameMailbox mailbox_;
    CapturedImage capture_; // the main thread's buffer; swapped through the mailbox
    std::atomic<int> frameId_{1};
    std::atomic<bool> running_{true};
};

} // namespace tavrel

#pragma once
// Streams what a camera sees to a receiver on this machine: while the receiver ticks, a frame is
// rendered off screen at most once per TimeFrame, read back without stalling the main thread (the
// pixels are collected on a later frame), and handed to the sending thread, which encodes it as JPEG
// and sends it as datagrams. The newest frame always wins.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/RuntimeContext.h"
#include "streaming/FrameMailbox.h"
#include "streaming/JpegEncoder.h"
#include "streaming/Sender.h"

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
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
    // Where frames go; a headset on a ward network names the watcher's machine here.
    std::string ReceiverAddress = Sender::RECEIVER_ADDRESS;
    // Where ticks are heard; "0.0.0.0" (every interface) only when a scene asks for it.
    std::string TickListenAddress = Sender::RECEIVER_ADDRESS;
    // Also send each frame's capture time and the session's state (data type 1) before its parts.
    bool SendState = false;

    ~StreamingSendTest() override;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void SendFrame();
    void RTImage();
    void UpdateEachTimeFrame();
    // Hands the captures whose pixels are back to the sending thread.
    void CollectCapture();

    // Calls `error(field, message)` for each setting out of its range; none for a usable streamer.
    void CheckSettings(const std::function<void(const char* field, const std::string& message)>& error) const;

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

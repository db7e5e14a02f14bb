#pragma once
// The stream's two sockets: frames go out from an unbound socket to the receiver, and the tick loop
// listens for the receiver's ticks, which keep the stream alive for five seconds each. Both stay on
// this machine unless the scene names other addresses.
#include "platform/net/UdpSocket.h"

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

namespace tavrel {

class Sender {
public:
    static constexpr const char* RECEIVER_ADDRESS = "127.0.0.1";
    static constexpr int RECEIVER_PORT = 4301;
    static constexpr int SENDER_PORT = 4302;
    static constexpr int MAX_PART_SIZE = 8000;
    static constexpr std::int64_t kLivenessMillis = 5000;
    static constexpr int kTickTimeoutMillis = 250;

    std::atomic<bool> running{false};
    std::atomic<std::int64_t> lastTickReceived{0};

    // Frames to 127.0.0.1:receiverPort, ticks heard on 127.0.0.1:senderPort.
    explicit Sender(int receiverPort = RECEIVER_PORT, int senderPort = SENDER_PORT);
    Sender(UdpEndpoint receiver, UdpEndpoint tickListen);
    virtual ~Sender() = default;

    virtual bool StreamingRunning() const;
    // Sends one encoded frame as its datagrams, in order; a send error is passed on (UdpError).
    virtual void sendImage(int frameId, std::span<const std::byte> data);
    // Sends one datagram as it is (the stream's other data types); a send error is passed on.
    void sendDatagram(std::span<const std::byte> datagram);
    // The tick loop: returns once `running` is cleared, within one receive time-out.
    virtual void tickReceiver();

    bool StreamingRunningAt(std::int64_t nowMillis) const {
        return nowMillis < lastTickReceived + kLivenessMillis;
    }
    UdpEndpoint remoteEndPoint() const { return remoteEndPoint_; }
    // Where the tick loop's error lines go (the process's standard output by default).
    void set_output(std::FILE* output) { output_ = output; }

private:
    void WriteLine(const std::string& text);
    void WriteError(const std::string& text);

    UdpSocket client;
    UdpEndpoint remoteEndPoint_;
    UdpEndpoint localEndPoint;
    std::FILE* output_ = stdout;
};

} // namespace tavrel

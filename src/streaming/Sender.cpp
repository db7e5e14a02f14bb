#include "streaming/Sender.h"

#include "streaming/DateTimeHelper.h"
#include "streaming/ImageDataHolder.h"

#include <array>
#include <chrono>
#include <thread>

namespace tavrel {

Sender::Sender(int receiverPort, int senderPort)
    : Sender(UdpEndpoint::Loopback(static_cast<std::uint16_t>(receiverPort)),
             UdpEndpoint::Loopback(static_cast<std::uint16_t>(senderPort))) {}

Sender::Sender(UdpEndpoint receiver, UdpEndpoint tickListen)
    : remoteEndPoint_(receiver), localEndPoint(tickListen) {}

bool Sender::StreamingRunning() const {
    return StreamingRunningAt(DateTimeHelper::CurrentUnixTimeMillis());
}

void Sender::sendImage(int frameId, std::span<const std::byte> data) {
    ImageDataHolder holder(frameId, data);
    struct ClearParts {
        ImageDataHolder& holder;
        ~ClearParts() { holder.imageParts.clear(); }
    } clearAtEnd{holder};
    for (const ImageDataHolder::Datagram& part : holder.Parts())
        client.SendTo(part, remoteEndPoint_);
}

void Sender::sendDatagram(std::span<const std::byte> datagram) {
    client.SendTo(datagram, remoteEndPoint_);
}

void Sender::WriteLine(const std::string& text) {
    // One write per message, so the lines never interleave with the runner's narration.
    std::fwrite(text.data(), 1, text.size(), output_);
    std::fflush(output_);
}

void Sender::WriteError(const std::string& text) {
    WriteLine("Sender.tickReceiver: " + text + "\n   at tavrel::Sender::tickReceiver()\n");
}

void Sender::tickReceiver() {
    if (running.exchange(true)) return;
    struct ClearRunning {
        std::atomic<bool>& running;
        ~ClearRunning() { running = false; }
    } clearAtEnd{running};
    UdpSocket socket;
    try {
        socket.Bind(localEndPoint);
        socket.SetReceiveBufferSize(1000);
        socket.SetTimeouts(std::chrono::milliseconds(kTickTimeoutMillis),
                           std::chrono::milliseconds(kTickTimeoutMillis));
    } catch (const UdpError& error) {
        WriteError(error.what());
        throw;
    }
    // Without a receiver every wait times out, and a receiver ticking twice a second lets most waits
    // time out too: saying so four times a second would bury everything else on the terminal. Only
    // the stream's own change is written: ticks gone for the whole liveness window, ticks back.
    bool quiet = false;
    std::array<std::byte, 64> datagram{};
    while (running) {
        try {
            UdpEndpoint source;
            if (socket.Receive(datagram, &source)) {
                localEndPoint = source;
                lastTickReceived = DateTimeHelper::CurrentUnixTimeMillis();
                if (quiet) WriteLine("Sender.tickReceiver: ticks arrive from " + source.ToString() + "\n");
                quiet = false;
            } else if (!quiet && !StreamingRunning()) {
                WriteError("no tick within " + std::to_string(kTickTimeoutMillis) +
                           " ms (receive timed out)");
                quiet = true;
            }
        } catch (const UdpError& error) {
            if (!quiet) WriteError(error.what());
            quiet = true;
            // A failing socket answers at once; wait as a time-out would, so the loop never spins.
            std::this_thread::sleep_for(std::chrono::milliseconds(kTickTimeoutMillis));
        }
    }
}

} // namespace tavrel

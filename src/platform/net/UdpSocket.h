#pragma once
// A UDP socket on IPv4, closed when it goes. Used from worker threads: every call reports failure
// through its result (or UdpError), never through the debug log, so callers decide what to say.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tavrel {

class UdpError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct UdpEndpoint {
    std::uint32_t address = 0; // host byte order; 0 is "any"
    std::uint16_t port = 0;

    static UdpEndpoint Loopback(std::uint16_t port) { return {0x7f000001u, port}; }
    static UdpEndpoint Any(std::uint16_t port) { return {0, port}; }
    // A dotted IPv4 address ("127.0.0.1", "0.0.0.0" for every interface); nothing when it is not one.
    static std::optional<UdpEndpoint> Parse(std::string_view address, std::uint16_t port);
    std::string ToString() const;
};

class UdpSocket {
public:
    // An unbound socket; the system picks its local port on the first send. Throws UdpError.
    UdpSocket();
    ~UdpSocket();
    UdpSocket(UdpSocket&& other) noexcept;
    UdpSocket& operator=(UdpSocket&& other) noexcept;
    UdpSocket(const UdpSocket&) = delete;
    UdpSocket& operator=(const UdpSocket&) = delete;

    // Throws UdpError (with the system's reason) when the port is taken or the call fails.
    void Bind(UdpEndpoint local);
    void SetReceiveBufferSize(int bytes);
    void SetTimeouts(std::chrono::milliseconds receive, std::chrono::milliseconds send);

    // Sends one datagram of all of `bytes`; throws UdpError when the system refuses it.
    void SendTo(std::span<const std::byte> bytes, UdpEndpoint to);
    // Waits for one datagram up to the receive time-out. Returns the datagram's full length, which
    // exceeds `buffer` when it was cut to fit, or nothing on a time-out; throws UdpError otherwise.
    std::optional<std::size_t> Receive(std::span<std::byte> buffer, UdpEndpoint* from = nullptr);

    // The bound port (after Bind or the first send), for tests that bind port 0.
    std::uint16_t LocalPort() const;
    bool IsOpen() const { return fd_ >= 0; }
    void Close() noexcept;

private:
    int fd_ = -1;
};

} // namespace tavrel

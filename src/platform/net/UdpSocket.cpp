/*
 * Wraps one IPv4 datagram descriptor, which is -1 once closed or moved from. Endpoints hold
 * address and port in host byte order and are converted to network order only where they meet the
 * system calls. Failed calls become UdpError carrying the errno text, except that a receive
 * time-out comes back as an empty result and a failed port lookup as 0.
 */
#include "platform/net/UdpSocket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace tavrel {
namespace {

[[noreturn]] void ThrowSystemError(const char* what) {
    throw UdpError(std::string(what) + ": " + std::strerror(errno));
}

sockaddr_in ToSockaddr(UdpEndpoint endpoint) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(endpoint.address);
    address.sin_port = htons(endpoint.port);
    return address;
}

// Splits whole seconds from the rest: 1500 ms becomes 1 s and 500000 µs. A zero duration means no
// time-out at all to the socket options this feeds, not an immediate return.
timeval ToTimeval(std::chrono::milliseconds duration) {
    timeval value{};
    value.tv_sec = static_cast<time_t>(duration.count() / 1000);
    value.tv_usec = static_cast<suseconds_t>((duration.count() % 1000) * 1000);
    return value;
}

} // namespace

std::string UdpEndpoint::ToString() const {
    char text[INET_ADDRSTRLEN] = {};
    in_addr raw{htonl(address)};
    inet_ntop(AF_INET, &raw, text, sizeof text);
    return std::string(text) + ":" + std::to_string(port);
}

std::optional<UdpEndpoint> UdpEndpoint::Parse(std::string_view address, std::uint16_t port) {
    // inet_pton needs a terminated string, which a string_view does not promise.
    const std::string text(address);
    in_addr raw{};
    if (inet_pton(AF_INET, text.c_str(), &raw) != 1) return std::nullopt;
    return UdpEndpoint{ntohl(raw.s_addr), port};
}

UdpSocket::UdpSocket() {
    fd_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd_ < 0) ThrowSystemError("cannot create a UDP socket");
}

UdpSocket::~UdpSocket() {
    Close();
}

UdpSocket::UdpSocket(UdpSocket&& other) noexcept : fd_(other.fd_) {
    // Leaves the source without a descriptor, so its destructor cannot close the one that moved
    // here.
    other.fd_ = -1;
}

UdpSocket& UdpSocket::operator=(UdpSocket&& other) noexcept {
    // Without this test a self-move would close the descriptor and then keep -1.
    if (this != &other) {
        Close();
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

void UdpSocket::Close() noexcept {
    // Makes a repeated Close harmless, as when the destructor runs after an explicit one; a number
    // closed twice could by then belong to another file.
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

void UdpSocket::Bind(UdpEndpoint local) {
    sockaddr_in address = ToSockaddr(local);
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        ThrowSystemError(("cannot bind UDP port " + std::to_string(local.port)).c_str());
}

void UdpSocket::SetReceiveBufferSize(int bytes) {
    if (::setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &bytes, sizeof bytes) != 0)
        ThrowSystemError("cannot set the receive buffer size");
}

void UdpSocket::SetTimeouts(std::chrono::milliseconds receive, std::chrono::milliseconds send) {
    timeval receiveTimeout = ToTimeval(receive);
    timeval sendTimeout = ToTimeval(send);
    if (::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &receiveTimeout, sizeof receiveTimeout) != 0 ||
        ::setsockopt(fd_, SOL_SOCKET, SO_SNDTIMEO, &sendTimeout, sizeof sendTimeout) != 0)
        ThrowSystemError("cannot set the socket time-outs");
}

void UdpSocket::SendTo(std::span<const std::byte> bytes, UdpEndpoint to) {
    sockaddr_in address = ToSockaddr(to);
    ssize_t sent;
    do {
        // A signal that interrupts the call before anything is sent gives EINTR, so the same
        // datagram is tried again. MSG_NOSIGNAL keeps a send error from raising SIGPIPE.
        sent = ::sendto(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL, reinterpret_cast<sockaddr*>(&address),
                        sizeof address);
    } while (sent < 0 && errno == EINTR);
    if (sent < 0) ThrowSystemError(("cannot send to " + to.ToString()).c_str());
    if (static_cast<std::size_t>(sent) != bytes.size())
        throw UdpError("datagram to " + to.ToString() + " cut short");
}

std::optional<std::size_t> UdpSocket::Receive(std::span<std::byte> buffer, UdpEndpoint* from) {
    sockaddr_in source{};
    socklen_t sourceLength = sizeof source;
    ssize_t received;
    do {
        // MSG_TRUNC makes the call return the datagram's real length: 1500 bytes arriving in a
        // 512-byte buffer return 1500 with 512 written. Callers must compare the result with their
        // buffer size before reading that many bytes.
        received = ::recvfrom(fd_, buffer.data(), buffer.size(), MSG_TRUNC,
                              reinterpret_cast<sockaddr*>(&source), &sourceLength);
    } while (received < 0 && errno == EINTR);
    if (received < 0) {
        if (errno == EAGAIN || errno == EWOULDBLOCK) return std::nullopt;
        ThrowSystemError("cannot receive a datagram");
    }
    if (from) *from = UdpEndpoint{ntohl(source.sin_addr.s_addr), ntohs(source.sin_port)};
    // Zero is a valid result, an empty datagram, and differs from the empty optional of a
    // time-out.
    return static_cast<std::size_t>(received);
}

std::uint16_t UdpSocket::LocalPort() const {
    sockaddr_in address{};
    socklen_t length = sizeof address;
    if (::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) return 0;
    return ntohs(address.sin_port);
}

} // namespace tavrel

#pragma once
// What the receiver has to show its viewers: the newest complete frame with its capture time, and
// the state document (the session's state as the application sent it, and the receiver's counts).
// The receiving thread publishes; the viewers' server thread reads. Frames are shared, never
// copied, and a publish only swaps a pointer under the lock and wakes the server.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace tavrel::stream {

struct CastFrame {
    std::uint64_t sequence = 0; // counts published frames, from 1
    std::int32_t frameId = 0;
    std::int64_t captureTimeMillis = 0; // 0 when the sender sent no capture time
    std::vector<std::byte> jpeg;
};

struct CastStateDocument {
    std::uint64_t sequence = 0; // counts changes, from 1
    std::string json;
};

class CastHub {
public:
    CastHub();
    ~CastHub();
    CastHub(const CastHub&) = delete;
    CastHub& operator=(const CastHub&) = delete;

    void PublishFrame(std::int32_t frameId, std::int64_t captureTimeMillis, std::span<const std::byte> jpeg);
    // A new state document; the same text as the last one is no change and wakes nobody.
    void PublishState(std::string json);

    std::shared_ptr<const CastFrame> frame() const;
    std::shared_ptr<const CastStateDocument> state() const;

    // Readable (poll) after each publish; Drain clears it.
    int wakeHandle() const { return wake_; }
    void Drain();

private:
    void Wake();

    mutable std::mutex mutex_;
    std::shared_ptr<const CastFrame> frame_;
    std::shared_ptr<const CastStateDocument> state_;
    std::uint64_t frames_ = 0;
    int wake_ = -1;
};

} // namespace tavrel::stream

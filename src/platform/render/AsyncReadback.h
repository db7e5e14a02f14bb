#pragma once
// Reads captured pixels back without making the frame wait for the drawing: each capture draws into a
// target of its own with a fence behind it and returns at once; later frames' Takes resolve a
// multisampled picture once its fence has passed, and read the pixels once the resolve's has, when
// the read is only a copy. (Resolving or reading a picture still being drawn waits for it, on a
// software rasteriser most of all.) Two
// captures may be in flight; Begin with both busy drops the older. Each carries a caller's tag (the
// streamer's capture time) to come back with.
#include "platform/render/RenderTarget.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace tavrel {

class AsyncReadback {
public:
    struct Taken {
        std::int64_t tag;
        int width;
        int height;
    };

    AsyncReadback() = default;
    ~AsyncReadback();
    AsyncReadback(const AsyncReadback&) = delete;
    AsyncReadback& operator=(const AsyncReadback&) = delete;

    // The target the next capture draws into (bound, its viewport set); needs the context current.
    RenderTarget& Begin(int width, int height, int samples);
    // Queues the read of what was drawn into Begin's target.
    void Queue(std::int64_t tag);
    // The oldest capture whose drawing has finished, rows top first, into `rgb` (sized to
    // width * height * 3; its storage is kept); nothing while it has not. With `wait`, waits for it.
    std::optional<Taken> Take(std::vector<std::uint8_t>& rgb, bool wait = false);
    int inFlight() const { return inFlight_; }

private:
    struct Slot {
        RenderTarget target;
        void* fence = nullptr;
        bool resolved = false; // a multisampled picture's resolve is queued
        std::int64_t tag = 0;
    };
    static constexpr std::size_t kSlots = 2;

    void Drop(Slot& slot);
    // True once the slot's fence has passed (waiting for it with `wait`).
    static bool Passed(Slot& slot, bool wait);
    Slot& Next() { return slots_[(oldest_ + static_cast<std::size_t>(inFlight_)) % kSlots]; }

    std::array<Slot, kSlots> slots_;
    std::size_t oldest_ = 0; // the slot Take reads next
    int inFlight_ = 0;
};

} // namespace tavrel

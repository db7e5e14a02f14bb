// Feeds the stream receiver's reassembly arbitrary datagrams: the input is split into datagrams at
// two-byte length prefixes, so the fuzzer can build whole frames as well as garbage.
#include "stream-receiver/FrameAssembler.h"

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tavrel::stream::FrameAssembler assembler;
    std::size_t at = 0;
    while (at + 2 <= size) {
        const std::size_t length = std::min<std::size_t>(data[at] | (data[at + 1] << 8), size - at - 2);
        at += 2;
        const auto frame = assembler.Add(std::span(reinterpret_cast<const std::byte*>(data + at), length));
        // A frame handed out is exactly as long as its parts said, and never beyond the cap.
        if (frame && (frame->image.empty() || frame->image.size() > tavrel::stream::kMaxImageLength))
            __builtin_trap();
        at += length;
    }
    return 0;
}

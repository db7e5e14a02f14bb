#pragma once
// The part of a movement's 0..1 travel over which one bone moves.
namespace tavrel {

struct SliderRange {
    float bottomValue = 0;
    float topValue = 1; // must be above bottomValue; the loader refuses anything else
};

} // namespace tavrel

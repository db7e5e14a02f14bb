#pragma once
// The bed models of the showroom. Controls pass a bed as its int value, and per-model arrays of the
// tablet are indexed by it.
namespace tavrel {

enum class Beds : int { CORVIA_X = 0, SERINTO_4 = 1, TRAMO200 = 2, IVRA2 = 3, FENLA = 4 };

} // namespace tavrel

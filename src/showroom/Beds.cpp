/*
 * Pairs each bed value with its text name; a value added to the enum needs its own pair here.
 */
#include "showroom/Beds.h"

#include "platform/reflect/Reflect.h"

namespace tavrel {

TAVREL_REGISTER(Beds) {
    registry.Enum<Beds>("Beds", {{"CORVIA_X", Beds::CORVIA_X},
                                 {"SERINTO_4", Beds::SERINTO_4},
                                 {"TRAMO200", Beds::TRAMO200},
                                 {"IVRA2", Beds::IVRA2},
                                 {"FENLA", Beds::FENLA}});
}

} // namespace tavrel

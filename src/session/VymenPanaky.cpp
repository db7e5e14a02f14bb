/*
 * Makes the swap callable by its registered name; it runs one way only, so repeating it does not
 * bring Panak1 back.
 */
#include "session/VymenPanaky.h"

#include "platform/reflect/Reflect.h"

namespace tavrel {

void VymenPanaky::Vymena() {
    Panak1->SetActive(false);
    Panak2->SetActive(true);
}

TAVREL_REGISTER(VymenPanaky) {
    registry.Component<VymenPanaky>("VymenPanaky")
        .Summary("Vymena deactivates Panak1 and activates Panak2")
        .TAVREL_FIELD(Panak1)
        .TAVREL_FIELD(Panak2)
        .Method("Vymena", &VymenPanaky::Vymena);
}

} // namespace tavrel

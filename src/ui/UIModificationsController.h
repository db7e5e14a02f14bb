#pragma once
// The modifications table and the names of the modification groups and elements it lists.
#include "platform/core/Component.h"

#include <string>
#include <vector>

namespace tavrel {

class NewBedsController;
class UIFeatureTable;

class UIModificationsController : public Component {
public:
    struct Modification {
        std::string group;
        std::string element;
    };

    Ref<UIFeatureTable> _table;
    std::vector<Modification> _modifications;

    NewBedsController* _serintoController() const;
};

} // namespace tavrel

#pragma once

#include "platform/ui/LinearLayoutGroup.h"

namespace platform {

// Children side by side, from the left.
class HorizontalLayoutGroup : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(false) {}
};

}  // namespace platform

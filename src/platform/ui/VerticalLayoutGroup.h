#pragma once

#include "platform/ui/LinearLayoutGroup.h"

namespace platform {

// Children one under the other, from the top down.
class VerticalLayoutGroup : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(true) {}
};

}  // namespace platform

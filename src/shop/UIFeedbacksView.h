#pragma once

#include "ui/View.h"

namespace game {

// The flying rewards and other feedback drawn over the interface.
// For now only the screen itself: its content comes with its own feature.
class UIFeedbacksView : public View<UIFeedbacksView> {};

}  // namespace game

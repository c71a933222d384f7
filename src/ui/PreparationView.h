#pragma once

#include "ui/View.h"

namespace game {

// The preparation menu: its tabs and panels, and the play button.
// For now only the screen itself: its content comes with its own feature.
class PreparationView : public View<PreparationView> {};

}  // namespace game

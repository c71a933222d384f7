#pragma once

#include "ui/View.h"

namespace game {

// The balances of the currencies, shown in the menu and during round setup.
// For now only the screen itself: its content comes with its own feature.
class CurrencyView : public View<CurrencyView> {};

}  // namespace game

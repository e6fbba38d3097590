#pragma once
// What the scene gives the goods: the four shops' lists and the market buyer's list.
#include <string>

namespace game {

class InventoryManager;

// The goods each shop sells, in display order.
void StockTheShops(InventoryManager& manager);

// The market buyer's list: held vegetables, fish and meat, then snacks.
void OpenMarketStall();

}  // namespace game

#pragma once
// What the scene gives the goods: the four shops' lists, and (until the village's activity
// dispatch runs the goods activities by name) a direct way from the shop, market, stove and
// popcorn icons to their screens.
#include <string>

namespace game {

class InventoryManager;

// The goods each shop sells, in display order.
void StockTheShops(InventoryManager& manager);

// Opens the goods screen behind a place icon of that name (the butcher, the vegetable stall, the
// grocery, the printing works' counter, the market buyer, the stove, the popcorn pot); false for
// any other icon. A stand-in for the village's activity dialogue: remove once it runs them.
bool OpenGoodsScreenForIcon(const std::string& iconName);

// The market buyer's list: held vegetables, fish and meat, then snacks.
void OpenMarketStall();

}  // namespace game

// The village shops and the market stall: opening them, buying and selling.
#include <algorithm>
#include <climits>
#include <cstdint>

#include "core/LoadXml.h"
#include "core/Player.h"
#include "core/SaveRanges.h"
#include "engine/Log.h"
#include "goods/InventoryManager.h"
#include "ui/SoundManager.h"
#include "core/UIPanelManager.h"

namespace game {

namespace {
void ShowMessage(const std::string& text) {
    if (UIPanelManager* ui = UIPanelManager::Instantce.get()) ui->ShowGlobalMessage(text);
}
// Both the type tag and the class must agree: the cast gives null for a record that is not a
// Consumable, so a record merely tagged 消耗品 counts as ordinary goods.
bool IsFertiliser(const Good& g) {
    auto c = dynamic_cast<const Consumable*>(&g);
    return g.goodType == GoodType::消耗品 && c && c->consumableType == ConsumableType::肥料;
}
// Fertiliser is sold in packs of this many.
constexpr int kFertiliserPack = 20;
}  // namespace

// The pointer leads into the manager's own member, so it must not outlive the manager. Types
// without a name list give null, which a caller has to test unless it has already narrowed the
// type, as GetStroeGood does.
const std::vector<std::string>* InventoryManager::StoreList(InventoryLabelType type) const {
    switch (type) {
        case InventoryLabelType::肉铺: return &MeatStore;
        case InventoryLabelType::菜摊: return &VegetableStore;
        case InventoryLabelType::杂货店: return &杂货店;
        case InventoryLabelType::印刷厂: return &印刷厂;
        default: return nullptr;
    }
}

// The first two shops open by label type and bring their buy action along. The other two are
// handed their goods as resolved records, with no action given here. Any other type opens nothing.
void InventoryManager::ShowStore(InventoryLabelType StoreType) {
    UIPanelManager* ui = UIPanelManager::Instantce.get();
    if (!ui) return;
    switch (StoreType) {
        case InventoryLabelType::肉铺:
        case InventoryLabelType::菜摊: {
            std::string title = EnumString(StoreType);
            ui->ShowInventoryDisplay(title, {StoreType},
                                     [](std::shared_ptr<Inventory> good, int i) {
                                         // The manager is looked up at the moment of the press
                                         // instead of being captured, so a press after it has gone
                                         // does nothing.
                                         if (InventoryManager* m = Instance.get()) m->BuyGood(std::move(good), i);
                                     },
                                     "买");
            return;
        }
        case InventoryLabelType::杂货店:
        case InventoryLabelType::印刷厂:
            ui->ShowInventoryDisplay(EnumString(StoreType), GetStroeGood(StoreType));
            return;
        default: return;
    }
}

// Keeps the order of the name list but skips names without a record, so the result can be shorter
// than the list. The type test must stay ahead of the loop, which dereferences StoreList without a
// null test.
std::vector<const Good*> InventoryManager::GetStroeGood(InventoryLabelType type) const {
    std::vector<const Good*> out;
    if (type != InventoryLabelType::杂货店 && type != InventoryLabelType::印刷厂) return out;
    for (const std::string& name : *StoreList(type))
        if (const Good* g = GetGood(name)) {
            eng::Log::Debug(g->GoodName);
            out.push_back(g);
        }
    return out;
}

// The sell type is stored before the panel opens, so code run by the opening already reads the new
// value. It is stored even when there is no UI manager.
void InventoryManager::ShowSellStore(const InventoryList& inventories, SellGoodType sellGoodType) {
    CurrentSellGoodType = sellGoodType;
    if (UIPanelManager* ui = UIPanelManager::Instantce.get()) ui->ShowSellGoodPanel("库存", inventories);
}

namespace {
// The share of the price paid starts at 0.65 and grows by 0.0003 per point of fame, so it meets
// the cap of 0.95 at fame 1000.
constexpr double kOffAtNoFame = 0.65, kOffPerFame = 0.0003, kOffCap = 0.95;
}

// This is the rate SellValue pays with. Fame 500 gives 500 × 0.0003 + 0.65 = 0.80; a missing
// player counts as fame 0, and a strongly negative fame stops at 0.
float InventoryManager::GetCurrentOff() const {
    Player* p = Player::Instance.get();
    float fame = p ? static_cast<float>(p->Fame) : 0.0f;
    float off = fame * static_cast<float>(kOffPerFame) + static_cast<float>(kOffAtNoFame);
    if (off < 0.0f) off = 0.0f;
    if (off > static_cast<float>(kOffCap)) off = static_cast<float>(kOffCap);
    return off;
}

// The same formula in double, read by the market rows for their price and percentage. A change to
// the formula belongs in GetCurrentOff too, or the rows will promise something other than what
// SellGood pays.
double InventoryManager::ShownOff() const {
    Player* p = Player::Instance.get();
    const double fame = p ? static_cast<double>(p->Fame) : 0.0;
    return std::clamp(fame * kOffPerFame + kOffAtNoFame, 0.0, kOffCap);
}

// The price before the fame rate. A fish is priced by weight, read out of the entry's own name: a
// weight of 2.5 at a price of 20 gives 50. A missing record or an unreadable weight gives 0.
float InventoryManager::UnitPrice(const Inventory& entry) const {
    const Good* g = FindRecord(entry.GetGoodName());
    if (!g) return 0.0f;
    if (entry.inventoryType == InventoryType::鱼)
        return ParseXmlFloat(FishWeightText(entry.GoodName)).value_or(0.0f) * static_cast<float>(g->Price);
    return static_cast<float>(g->Price);
}

float InventoryManager::SellValue(const Inventory& entry, int i) const {
    const Good* g = FindRecord(entry.GetGoodName());
    if (!g) return 0.0f;
    if (entry.inventoryType == InventoryType::鱼) return UnitPrice(entry) * static_cast<float>(i) * GetCurrentOff();
    return static_cast<float>(static_cast<double>(i) * g->Price) * GetCurrentOff();  // in double: many units at a price are beyond an int
}

// Every branch tests the money first and only then both takes it and hands the goods over, so a
// refusal leaves the purse and the stock as they were and each press buys exactly once.
int InventoryManager::UnitsBoughtAtOnce(const Good& good) { return IsFertiliser(good) ? kFertiliserPack : 1; }

// The count i matters for ordinary goods alone. Fertiliser goes by the pack whatever i says, so at
// a price of 5 one press costs 100 and brings 20; a collectible is bought singly. That is why the
// test of i comes after both of those branches.
void InventoryManager::BuyGood(std::shared_ptr<Inventory> good, int i) {
    if (!good) return;
    const Good* g = GetGood(good->GoodName);
    Player* player = Player::Instance.get();
    if (!g || !player) return;
    const std::string& name = g->GoodName;
    if (IsFertiliser(*g)) {
        if (!player->TryConsumMoney(kFertiliserPack * g->Price)) return;
        Inventory::GetGoodsToInventory(name, kFertiliserPack, MyInventoryList);
        ShowMessage("获得" + name + "×" + std::to_string(kFertiliserPack));
        return;
    }
    if (g->goodType == GoodType::收藏品) {
        if (ContainInventory(name)) {
            ShowMessage("已经拥有此收藏品！");
            return;
        }
        // The tag alone does not prove that the record is a Colection, so this is checked before
        // payment and a mistagged record costs the player nothing.
        if (!FindGood<Colection>(name)) {
            eng::Log::Error("收藏品 " + name + " 不是收藏品的记录，不能出售");
            return;
        }
        if (!player->TryConsumMoney(g->Price)) return;
        GainColection(name);
        ShowMessage("获得收藏品：" + name);
        return;
    }
    if (i <= 0) return;
    // Widened before multiplying, because the product can pass the int range: 3,000,000 units at
    // 1,000 make 3,000,000,000. The narrowing cast below relies on the INT_MAX test.
    int64_t cost = static_cast<int64_t>(i) * g->Price;
    if (cost > INT_MAX) {  // more than any purse holds
        ShowMessage("资金不足啦！");
        return;
    }
    if (!player->TryConsumMoney(static_cast<int>(cost))) return;
    Inventory::GetGoodsToInventory(name, i, MyInventoryList);
    ShowMessage("获得" + name + "×" + std::to_string(i));
}

// The money follows the goods: when LoseGood refuses, neither the sound nor the payment happens.
// HeldInt receives 0 and kMoneyLimit as the bounds for the payout.
void InventoryManager::SellGood(std::shared_ptr<Inventory> good, int i) {
    if (!good || i <= 0) return;
    float value = SellValue(*good, i);  // priced before the units leave (a fish entry's weight stays readable anyway)
    if (!LoseGood(good, i)) return;
    if (SoundManager* s = SoundManager::Instance()) s->PlaySound("获得金钱", 0.5f);
    if (Player* p = Player::Instance.get()) p->GainMoneyAndSound(HeldInt(value, 0, kMoneyLimit));
}

}  // namespace game

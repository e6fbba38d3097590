/*
 * Fills the shops' stock lists and gathers the held goods that the market buyer takes into one
 * list for the sell screen.
 */
#include "goods/GoodsPlaces.h"

#include "core/GameManager.h"
#include "core/Player.h"
#include "goods/InventoryManager.h"
#include "core/DialogeManeger.h"
#include "core/UIPanelManager.h"

namespace game {

// Each list is assigned whole, so calling this again does not double the stock.
void StockTheShops(InventoryManager& m) {
    m.MeatStore = {"猪肉", "鸡肉", "牛肉", "腊肉"};
    m.VegetableStore = {"白菜", "土豆", "萝卜", "南瓜", "辣椒", "玉米"};
    m.杂货店 = {"白菜种子", "萝卜种子", "土豆种子", "辣椒种子", "玉米种子", "南瓜种子", "史丹利", "金坷垃",
                "普通鱼饵", "高级鱼饵", "辣条", "饼干", "汽水", "凤凰自行车"};
    m.印刷厂 = {"基础试卷", "进阶试卷", "作业本", "活动器材"};
}

void OpenMarketStall() {
    InventoryManager* m = InventoryManager::Instance.get();
    if (!m) return;
    InventoryList list;
    for (FarmProduceType t : {FarmProduceType::蔬菜, FarmProduceType::鱼类, FarmProduceType::肉类})
        for (auto& e : m->GetOneTypeInventory(t)) list.push_back(e);
    // Snacks are picked by GoodType, unlike the produce above, so they need their own pass.
    for (auto& e : m->GetOneTypeInventory(GoodType::可使用品)) list.push_back(e);
    m->ShowSellStore(list, SellGoodType::普通出售);
}

}  // namespace game

// One row of the goods list: the good, its count and what it does.
#include "goods/InventoryPanel.h"

#include <cstdio>

#include "engine/Format.h"
#include "engine/Button.h"
#include "goods/GoodsLook.h"
#include "goods/InventoryManager.h"
#include "ui/SoundManager.h"
#include "core/UITemplates.h"

using namespace eng;

namespace game {

using namespace ui::palette;
namespace look = goodslook;

namespace {
InventoryManager* Goods() { return InventoryManager::Instance.get(); }
// Accepts null: the cast of a null pointer yields null, and g is tested before its type is read.
bool IsFertiliser(const Good* g) {
    auto c = dynamic_cast<const Consumable*>(g);
    return g && g->goodType == GoodType::消耗品 && c && c->consumableType == ConsumableType::肥料;
}
}  // namespace

// Switches the price group on again, since a row that last showed stock has it hidden. Without
// oneDecimal the fraction is cut off, not rounded, so 12.9 would read 12; shop prices are whole
// numbers anyway.
void ItemDislplay::ShowCost(float price, bool oneDecimal) {
    if (!Cost) return;
    Cost->SetActive(true);
    if (auto* t = Cost->GetComponentInChildren<eng::Text>(true))
        t->SetText(oneDecimal ? eng::FormatOneDecimal(price) : std::to_string(static_cast<int>(price)));
}

// Reads displayType and the row's current width, so both must be set beforehand; each SetItem
// therefore calls it last. A priced row 1120 wide leaves 1120 - 168 - 400 = 552 for the
// description and stays in the wide layout. At 1000 only 432 would remain, so the narrow layout
// applies and the description gets 1000 - 168 - 24 = 808.
void ItemDislplay::FitColumns() {
    float width = node()->sizeDelta().x;
    bool priced = displayType != ItemDisplayType::Inventory;
    // Two lines of the description at a phone's reading size. A narrow row (the kitchen's) gives
    // the description the row's whole width and shows the amount on the name's line instead.
    float descWidth = width - 168 - (priced ? 400.0f : 200.0f);
    const bool narrow = descWidth < 500;
    float amountX = priced ? -300.0f : -100.0f, amountY = -16, captionY = 32;
    if (narrow) {
        descWidth = width - 168 - 24;
        amountX = -90, amountY = 42, captionY = 42;
    }
    if (ItemAmoutText) ItemAmoutText->node()->SetAnchoredPosition({amountX, amountY});
    // In a narrow row the caption moves to x = -210, left of the amount at -90 and level with it;
    // in a wide row it stands above the amount at the same x.
    if (Node* caption = node()->Find("AmountCaption")) caption->SetAnchoredPosition({narrow ? amountX - 120 : amountX, captionY});
    if (ItemDescriptText) ItemDescriptText->node()->SetSizeDelta({descWidth, 88});
}

// Sets the cover both ways, so a row that is reused for another good loses an old mark. Without a
// manager, an entry or a record the cover is off.
void ItemDislplay::ShowOwnedMark() {
    InventoryManager* m = Goods();
    const Good* g = m && ThisInventory ? m->FindGood<Good>(ThisInventory->GoodName) : nullptr;
    bool owned = g && g->goodType == GoodType::收藏品 && m->ContainInventory(g->GoodName);
    if (IsContainColectionCover) IsContainColectionCover->SetActive(owned);
}

// The entry made here just names the good for the buy action and is not part of the player's
// stock. For fertiliser the cost passed in is ignored and the price of a whole pack is shown. The
// 20 used for it must match kFertiliserPack, by which BuyGood charges.
void ItemDislplay::SetItem(const Good& good, std::function<void()> OnclickAction, int cost) {
    displayType = ItemDisplayType::Store;
    ThisInventory = std::make_shared<Inventory>(good.GoodName, 1);
    OnClick = std::move(OnclickAction);
    look::ShowGoodPicture(ItemImage, good.GoodName);
    if (ItemNameText) ItemNameText->SetText(good.GoodName);
    if (ItemDescriptText) ItemDescriptText->SetText(good.Descript);
    bool fertiliser = IsFertiliser(&good);
    if (ItemAmoutText)
        ItemAmoutText->SetText(fertiliser ? "20" : good.goodType == GoodType::收藏品 ? "" : "1");
    ShowCost(static_cast<float>(fertiliser ? 20 * good.Price : cost), false);
    if (ShowSellGoodDeclane) ShowSellGoodDeclane->node()->SetActive(false);
    ShowOwnedMark();
    SelectCancel();
    FitColumns();
}

// The unnamed sell type has no influence on the row. With a rate of 0.80 a unit price of 10 shows
// as 8 and the declared cut is 20%. Without a manager the rate falls back to 0.65, the rate at no
// fame, and the price reads 0.
void ItemDislplay::SetItem(std::shared_ptr<Inventory> inventory, std::function<void()> OnclickAction, SellGoodType) {
    displayType = ItemDisplayType::Sell;
    ThisInventory = std::move(inventory);
    OnClick = std::move(OnclickAction);
    InventoryManager* m = Goods();
    const double off = m ? m->ShownOff() : 0.65;
    if (ThisInventory) {
        look::ShowGoodPicture(ItemImage, ThisInventory->GetGoodName());
        ShowCost(m ? static_cast<float>(m->UnitPrice(*ThisInventory) * off) : 0.0f, true);
    }
    if (ShowSellGoodDeclane) {
        ShowSellGoodDeclane->node()->SetActive(true);
        ShowSellGoodDeclane->SetText("售价-" + eng::FormatUpToOneDecimal(static_cast<float>((1.0 - off) * 100.0)) + "%");
    }
    if (IsContainColectionCover) IsContainColectionCover->SetActive(false);
    // Has to follow the assignments of displayType and ThisInventory, as both decide which texts
    // are written.
    UpdateDisplay();
    SelectCancel();
    FitColumns();
}

void ItemDislplay::SetItem(std::shared_ptr<Inventory> inventory, std::function<void()> OnclickAction) {
    displayType = ItemDisplayType::Inventory;
    ThisInventory = std::move(inventory);
    OnClick = std::move(OnclickAction);
    if (ThisInventory) look::ShowGoodPicture(ItemImage, ThisInventory->GetGoodName());
    if (Cost) Cost->SetActive(false);
    if (ShowSellGoodDeclane) ShowSellGoodDeclane->node()->SetActive(false);
    if (IsContainColectionCover) IsContainColectionCover->SetActive(false);
    UpdateDisplay();
    SelectCancel();
    FitColumns();
}

// A shop row keeps the texts SetItem gave it and refreshes just its owned mark, which can change
// after a purchase. For the other kinds the picture and the price are left alone. A fish on a
// market row counts as 1, because its price already covers its weight.
void ItemDislplay::UpdateDisplay() {
    if (!ThisInventory) return;
    if (displayType == ItemDisplayType::Store) {
        ShowOwnedMark();
        return;
    }
    const Inventory& e = *ThisInventory;
    if (ItemNameText) ItemNameText->SetText(e.GetGoodName());
    if (ItemDescriptText) ItemDescriptText->SetText(KindToldAbove() ? e.GetFishFigures() : e.GetGoodDescript());
    if (ItemAmoutText) {
        if (displayType == ItemDisplayType::Sell)
            ItemAmoutText->SetText(e.inventoryType == InventoryType::鱼 ? "1" : std::to_string(e.Amout));
        else
            ItemAmoutText->SetText(e.GetGoodAmountStr());
    }
}

// Walks the siblings in order and stops at this row, so rows below have no say. For rows of kinds
// A, A, B the second alone returns true. Hidden rows and entries with an amount below 1 are passed
// over: once the first A is used up, the second tells the description at its next UpdateDisplay.
bool ItemDislplay::KindToldAbove() const {
    if (!ThisInventory || ThisInventory->inventoryType != InventoryType::鱼) return false;
    Node* list = node()->parent();
    if (!list) return false;
    const std::string kind = ThisInventory->GetGoodName();
    for (const auto& n : list->children()) {
        if (n.get() == node()) return false;
        const auto* row = n->IsAlive() && n->activeSelf() ? n->GetComponent<ItemDislplay>() : nullptr;
        const Inventory* e = row ? row->ThisInventory.get() : nullptr;
        if (e && e->inventoryType == InventoryType::鱼 && e->Amout >= 1 && e->GetGoodName() == kind) return true;
    }
    return false;
}

// Changes the circle and nothing else; the list holds its chosen row in CurrentSelectItem. Every
// SetItem clears the circle, so a refilled row starts unchosen.
void ItemDislplay::SelectThis() {
    if (SelectCircle) SelectCircle->SetActive(true);
}
void ItemDislplay::SelectCancel() {
    if (SelectCircle) SelectCircle->SetActive(false);
}
void ItemDislplay::Tap() {
    if (SoundManager* s = SoundManager::Instance()) s->PlayTapSound();
    if (OnClick) OnClick();
}

}  // namespace game

#pragma once
// The goods list: a title, up to three tabs, a column of goods rows with one chosen row, and two
// buttons that run the caller's action on the chosen row (one unit, or the list's multiple). The
// shops, the market and the kitchen show it; it never knows what its buttons do.
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/Text.h"
#include "core/GoodsPanelTypes.h"
#include "core/Inventory.h"
#include "core/UIPanelManager.h"

namespace game {

class Good;
class VerticalLayoutDisplay;
class InventoryDisplay;

// One tab.
class InventoryLabel : public eng::Behaviour {
public:
    eng::Text* LabelNameText = nullptr;
    eng::Image* InventoryImg = nullptr;
    eng::Color ActiveImg{0.93f, 0.76f, 0.38f, 1};
    eng::Color NoneActiveImg{0.75f, 0.62f, 0.45f, 1};
    std::function<void()> OnclickAction;

    void SetInventoryLabel(const std::string& labelName, std::function<void()> onclickAction, bool IsActive);
    void LabelActive();
    void LabelNactive();
    // A press on the tab runs its action (if it has one).
    void Press();
};

// One goods row.
class ItemDislplay : public eng::Behaviour {
public:
    eng::Text* ItemNameText = nullptr;
    eng::Text* ItemDescriptText = nullptr;
    eng::Text* ItemAmoutText = nullptr;
    eng::Text* ShowSellGoodDeclane = nullptr;
    eng::Node* ItemImage = nullptr;
    eng::Node* SelectCircle = nullptr;
    std::function<void()> OnClick;
    std::shared_ptr<Inventory> ThisInventory;
    eng::Node* Cost = nullptr;  // the price group; its first text shows the price
    ItemDisplayType displayType = ItemDisplayType::Inventory;
    eng::Node* IsContainColectionCover = nullptr;

    // A shop's row (a fresh one-unit entry naming the good), a market row, a stock row.
    void SetItem(const Good& good, std::function<void()> OnclickAction, int Cost);
    void SetItem(std::shared_ptr<Inventory> inventory, std::function<void()> OnclickAction, SellGoodType sellGoodType);
    void SetItem(std::shared_ptr<Inventory> inventory, std::function<void()> OnclickAction);
    // Shows the entry's name, description and amount again in the forms of its kind.
    void UpdateDisplay();
    void SelectThis();
    void SelectCancel();
    // A tap: the tap sound, then the row's action.
    void Tap();

private:
    void ShowCost(float price, bool oneDecimal);
    // Lays the description and the amount out for the row's width (a stock row has no price).
    void FitColumns();
    void ShowOwnedMark();
    // Whether a row above this one in its list holds a fish of the same kind: a kind's description
    // is told on its first row, the rows below give the weight and the nutrition alone.
    bool KindToldAbove() const;
};

class InventoryDisplay : public eng::Behaviour {
public:
    eng::Text* InventoryDisplayName = nullptr;
    VerticalLayoutDisplay* InventoryDisplayContent = nullptr;
    std::vector<InventoryLabel*> LabelList;
    PanelTemplate ItemDisplayPrefabs;
    eng::Weak<ItemDislplay> CurrentSelectItem;
    OperateInventoryAction OperateAction;
    eng::Text* SelectSingleOptionName = nullptr;
    eng::Text* SelectMutiplyOptionName = nullptr;
    int SelectMutiplyTimes = 10;
    InventoryLabelType CurrentShowInventoryType = InventoryLabelType::物品;
    // The rows' width (the list's own, less its margins).
    float RowWidth = 1120;
    // What the close button takes away: the whole panel when the list is a panel's.
    eng::Node* DestroyRoot = nullptr;

    void Awake() override;

    void SetInventoryDisplay(const std::string& Title, const std::vector<InventoryLabelType>& Types,
                             OperateInventoryAction operateInventoryAction, const std::string& OptionName);
    void SetInventoryDisplay(const std::string& Title, const std::vector<const Good*>& Goods,
                             OperateInventoryAction operateInventoryAction, const std::string& OptionName);
    void SetInventoryDisplay(const std::string& Title, const InventoryList& Inventorys,
                             OperateInventoryAction operateInventoryAction, const std::string& OptionName);
    void SetMyInventoryDisplay(const std::string& Title, const InventoryList& Inventorys,
                               OperateInventoryAction operateInventoryAction, const std::string& OptionName);
    void ShowInventoryDisplay(InventoryLabelType Type);
    void SelectDisplayItem(ItemDislplay* item);
    void NactiveAllLabel();
    void UpdateDisplay();
    void UpdateDisplayAll();
    void DoInventoryOperationSingleTime();
    void DoInventoryOperatioMutiplyTimes();
    void CloseAndDestroyInventory();
    void DestroyThis();

    // The rows shown now, in order.
    std::vector<ItemDislplay*> Rows() const;

private:
    void Begin(const std::string& Title, OperateInventoryAction action, const std::string& OptionName);
    void ShowSingleLabel(const std::string& Title);
    ItemDislplay* NewRow();
    void StoreRows(const std::vector<std::string>& names);
    void StockRows(InventoryLabelType type);
};

// The panel root of a shop or the market.
class InventoryPanel : public eng::Behaviour {
public:
    InventoryDisplay* inventoryDisplay = nullptr;
    void DestroyThis();
};

// The goods list inside `parent`'s rect; `withClose` gives it a close button of its own.
InventoryDisplay* BuildInventoryDisplay(eng::Node* parent, const std::string& name, eng::Vec2 anchor, eng::Vec2 pos,
                                        eng::Vec2 size, bool withClose);
eng::Node* ItemDislplayTemplate(eng::Node* parent);
// The shop and market panel.
eng::Node* InventoryPanelTemplate(eng::Node* parent);

}  // namespace game

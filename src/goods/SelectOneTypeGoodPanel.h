#pragma once
// The goods cell (one stock entry: picture, name, amount, selection mark) and the goods picker,
// which offers a list of entries and hands the chosen one to its caller.
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Text.h"
#include "core/GoodsPanelTypes.h"
#include "core/Inventory.h"
#include "core/UIPanelManager.h"

namespace game {

class HorizontalLayoutDisplay;

class ShowGood : public eng::Behaviour {
public:
    eng::Text* GoodName = nullptr;
    eng::Text* GoodAmount = nullptr;
    eng::Node* GoodImg = nullptr;
    eng::Node* SelectedCircle = nullptr;
    std::shared_ptr<Inventory> thisInventory;  // what was chosen, for the screens that read it
    bool isEmpty = true;
    std::function<void()> OnPress;  // a press on the cell

    void SetShowGood(std::shared_ptr<Inventory> inventory);
    void SetShowGoodEmpty();
    void UpdateDisplay();
    void ActiveThis();
    void CancelThis();
};

class SelectOneTypeGoodPanel : public eng::Behaviour {
public:
    eng::Text* PanelTitle = nullptr;
    eng::Text* SelectGoodName = nullptr;
    eng::Text* SelectGoodDescritp = nullptr;
    game::InventoryList InventoryList;  // the entries offered
    SelectGoodPanelDelegate Event;
    HorizontalLayoutDisplay* Content = nullptr;
    eng::Node* NoInventoryDisplay = nullptr;
    eng::Node* ComfirmBtn = nullptr;  // shown only when there is something to choose
    eng::Node* CloseBtn = nullptr;
    PanelTemplate ShowGoodPrefabs;
    eng::Weak<ShowGood> CurrentSelect;
    StepAction CloseAction;

    void SetThisPanel(const game::InventoryList& inventoryList, SelectGoodPanelDelegate Event, const std::string& PanelTitle);
    void SetThisPanel(const game::InventoryList& inventoryList, SelectGoodPanelDelegate Event, const std::string& PanelTitle,
                      StepAction action);
    void SelectGood(ShowGood* showGood);
    void ComfirmThis();
    void CloseThis();
};

// A goods cell of its own (other screens place it), and the picker panel.
eng::Node* ShowGoodTemplate(eng::Node* parent);
eng::Node* SelectOneTypeGoodPanelTemplate(eng::Node* parent);

}  // namespace game

#pragma once
// The teacher's own goods: a grid of cells in three tabs (produce, other goods, collectibles) and a
// detail box for the chosen cell, whose use button eats a snack.
#include <functional>
#include <memory>

#include "engine/Component.h"
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/Text.h"
#include "core/Inventory.h"

namespace game {

class GridLayoutDisplay;
class MyInventoryPanel;

class MyInventoryGoodDisplay : public eng::Behaviour {
public:
    eng::Node* GoodImg = nullptr;
    eng::Text* GoodName = nullptr;
    eng::Text* Amout = nullptr;
    std::function<void()> action;
    eng::Node* SelectCircle = nullptr;
    std::shared_ptr<Inventory> ThisInventory;

    void ShowInventory(std::shared_ptr<Inventory> inventory, std::function<void()> action);
    void ShowEmpty();
    // False once the entry holds nothing; otherwise shows the amount again.
    bool UpdateThis();
};

class MyCurrentSelectInventory : public eng::Behaviour {
public:
    MyInventoryGoodDisplay* CurrentGoodDisplay = nullptr;
    eng::Text* GoodName = nullptr;
    eng::Text* CurrentAmout = nullptr;
    eng::Text* CurrentDescritp = nullptr;
    eng::Node* UseThisBtn = nullptr;
    MyInventoryPanel* myInventoryPanel = nullptr;
    std::shared_ptr<Inventory> thisInventory;

    void SetInventory(std::shared_ptr<Inventory> inventory);
    void SetEmpty();
    void UseCurrentSelect();
};

class MyInventoryPanel : public eng::Behaviour {
public:
    eng::Image* FarmProduceButton = nullptr;
    eng::Image* OtherGoodButton = nullptr;
    eng::Image* ShowColectionButton = nullptr;
    eng::Color BtnIsActive{0.93f, 0.76f, 0.38f, 1};
    eng::Color BtnIsUnActive{0.75f, 0.62f, 0.45f, 1};
    GridLayoutDisplay* GridDisplay = nullptr;
    std::function<eng::Node*(eng::Node*)> goodDisplayPrefabs;
    eng::Weak<MyInventoryGoodDisplay> CurrentSelectGood;
    MyCurrentSelectInventory* myCurrentSelectInventory = nullptr;

    void ShowFarmProduce();
    void ShowTheOthers();
    void ShowTheColection();
    void SelectInventory(MyInventoryGoodDisplay* cell);
    void UpdateCurrentSelect();
    // The close button.
    void CloseThis();

private:
    void Fill(eng::Image* pressed, const InventoryList& entries);
};

eng::Node* MyInventoryGoodDisplayTemplate(eng::Node* parent);
eng::Node* MyInventoryPanelTemplate(eng::Node* parent);

}  // namespace game

#pragma once
// The farm screen: one cell per plot (the third and fourth rows locked until the plot is
// repaired), the tools, the operation panel with its goods cell, the wipe-out confirmation and
// the growth-ad button. A tool lights the cells that can take it; each tap on a lit cell pays its
// action points and works that plot; closing the operation panel ends it with a line and
// farming experience.
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Graphic.h"
#include "engine/Node.h"
#include "engine/Routine.h"
#include "engine/Text.h"
#include "goods/FarmVegetable.h"
#include "core/Inventory.h"
#include "core/SaveRanges.h"

namespace eng {
class Button;
}

namespace game {

class UIAnimation;
class FarmPanel;

enum class FarmOperationType : int { 浇水 = 0, 施肥 = 1, 播种 = 2, 铲除 = 3, 收获 = 4 };

class FarmVegetableDisplay : public eng::Behaviour {
public:
    eng::Node* Water = nullptr;
    UIAnimation* SelectCircle = nullptr;
    eng::Image* FarmProduceImg = nullptr;
    int PosNum = 0;
    bool IsSelectVegetable = false;
    bool IsActive = false;
    bool IsEmpty = true;
    std::shared_ptr<FarmVegetable> CurrentVegetable;
    eng::Node* Fetilize = nullptr;
    FarmOperationType CurrentOperation = FarmOperationType::浇水;
    FarmPanel* farmPanel = nullptr;
    eng::Node* AnimationPos = nullptr;

    void SetEmpty();
    void UpdateDisplay();
    void SetVegetableDisplay(std::shared_ptr<FarmVegetable> plant);
    void ActiveThis(FarmOperationType type);
    void NagtiveThis();
    void SelectThis();
    bool DoOperation();
    void ShowVegetableStat();
    void ShowOperationAni();
    void WipeOutThisVegetable();
    // Whether a cell holding this plant (or none) can take the tool.
    static bool CanTake(const FarmVegetable* plant, FarmOperationType type);
    // The plant's picture: "ArtsResources/Farm/" + produce + stage.
    static std::string PicturePath(const FarmVegetable& plant);
    static std::string StatLine(const FarmVegetable& plant);
};

class FarmOperatePanel : public eng::Behaviour {
public:
    eng::Text* Content = nullptr;
    FarmPanel* farmPanel = nullptr;
    eng::Node* showGood = nullptr;  // the goods cell: picture and name with amount
    UIAnimation* Animator = nullptr;
    eng::Node* ChangeSeedText = nullptr;
    eng::Button* CloseBtn = nullptr;

    void SetFarmOperatePanel(std::shared_ptr<Inventory> entry, const std::string& text, bool isSeed);
    void SetFarmOperatePanel(const std::string& text);
    void ChangeSeed();
    void UpdateDisplay();
    void CloseThis();

private:
    eng::Routine SlideIn();
};

class FarmPanel : public eng::Behaviour {
public:
    UIAnimation* FarmToolBtns = nullptr;
    std::vector<FarmVegetableDisplay*> FarmVegetableDisplayList;
    FarmOperatePanel* operatePanel = nullptr;
    FarmOperationType CurrentOperationType = FarmOperationType::浇水;
    std::shared_ptr<Inventory> SelectGood;  // the entry the goods cell holds
    bool IsOperated = false;
    int OperateCount = 0;
    eng::Node* ComfirmPanel = nullptr;
    eng::Button* ComfirmButton = nullptr;
    eng::Node *Line3 = nullptr, *Line3Lock = nullptr, *Line4 = nullptr, *Line4Lock = nullptr;
    eng::Node* FarmAdsBtn = nullptr;
    bool IsOperating = false;
    int CurrentHavestCount = 0;
    std::vector<std::string> HavestFarmProduct;

    void SetFarmPanel();
    void BegginToSeed();
    void BegginToWatering();
    void BegginToFertilizer();
    void SelectWipeOutOrHavest();
    void BegginToHavest();
    void BegginToWipeOutVegetable();
    void HideAllToolBtn();
    void ShowAllToolBtn();
    void SelectModeEnd();
    void CloseCurrentOperation();
    void ShowComfirmPanel(std::function<void()> action);
    void CloseComfirmPanel();
    void LeaveFarm();
    void ShowFarmAds();
    void FarmAdsShown();
    void SeedPlane(const Seed& seed, FarmVegetableDisplay& cell);
    int WateringCost() const;
    // What a tap of a plot costs under the operation running: watering's own cost, else kTapCost.
    static constexpr int kTapCost = kFarmTapCost;
    int TapCost() const;
    // Whether the good chosen for sowing or fertilising has a unit left in the stock.
    bool ChosenGoodLeft() const;
    eng::Routine DoCloseCurrentOperation();

    static eng::Node* Template(eng::Node* parent);
    // The farm's own picture, decoded ahead while the cover comes over the screen before it.
    static std::vector<std::string> OpeningPictures();

private:
    void StartTool(FarmOperationType type, const char* key, const std::string& tutorial, std::function<void()> start);
    // The tools take a press only while no tool runs and no line or choice is on the screen (a
    // second tool started over the harvest-or-wipe-out choice would leave the plot without tools).
    bool ToolsFree() const;
    void Begin(FarmOperationType type);
    void OpenPicker(const std::string& title, ConsumableType kind, bool isSeed);
};

}  // namespace game

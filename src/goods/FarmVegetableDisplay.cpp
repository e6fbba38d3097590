// One plot cell of the farm screen.
#include "goods/FarmPanel.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/Player.h"
#include "core/ScreenKit.h"
#include "engine/Resources.h"
#include "goods/FarmManager.h"
#include "goods/InventoryManager.h"
#include "core/PanelCalls.h"
#include "ui/UIAnimation.h"
#include "core/UITemplates.h"

using namespace eng;

namespace game {

namespace {
using namespace ui::palette;
using namespace calls;

// Without a player nothing can be paid, so the operation is refused.
bool Pay(int points) {
    Player* p = Player::Instance.get();
    return p && p->TryConsumAction(points);
}
}  // namespace

// Decides which cells a tool lights up. ActiveThis stores the answer in IsActive, and SelectThis
// relies on it, since DoOperation does not ask again. An empty cell can only be sown; fertiliser
// works once per plant and only in the seed stage; digging out and harvesting split on whether the
// plant is ripe.
bool FarmVegetableDisplay::CanTake(const FarmVegetable* plant, FarmOperationType type) {
    switch (type) {
        case FarmOperationType::浇水: return plant && !plant->isWatering;
        case FarmOperationType::施肥: return plant && plant->growStat == GrowStat::种子期 && !plant->isFetilizered;
        case FarmOperationType::播种: return !plant;
        case FarmOperationType::铲除: return plant && plant->growStat != GrowStat::成熟期;
        case FarmOperationType::收获: return plant && plant->growStat == GrowStat::成熟期;
    }
    return false;
}

// The stage's number ends the picture's name, so stage 2 looks for the plant's name followed by 2.
// Renumbering GrowStat would mean renaming the pictures.
std::string FarmVegetableDisplay::PicturePath(const FarmVegetable& plant) {
    return "ArtsResources/Farm/" + plant.TargetVegetable + std::to_string(static_cast<int>(plant.growStat));
}

// The seed stage names the seed rather than the crop, falling back to the crop's name when the
// seed is missing. The ripe line leaves out the health figures.
std::string FarmVegetableDisplay::StatLine(const FarmVegetable& plant) {
    std::string health = std::to_string(plant.CurrentHealth) + "/" + std::to_string(plant.HealthNeed());
    std::string tail = "；（作物目前的成长情况：" + health + "）";
    switch (plant.growStat) {
        case GrowStat::种子期:
            return "这是" + (plant.seed ? plant.seed->GoodName : plant.TargetVegetable) + "，还没发芽呢，希望它快快长大。" + tail;
        case GrowStat::发芽期:
            return "这是刚刚发芽的" + plant.TargetVegetable + "，这段时间最为脆弱了，一定要好好呵护它。" + tail;
        case GrowStat::成长期:
            return "这是还在成长中的" + plant.TargetVegetable + "，应该快要成熟了吧，可别让我失望啊。" + tail;
        case GrowStat::成熟期: return "这" + plant.TargetVegetable + "已经完全熟透了，赶紧把它挖出来吧。";
        default: return "";
    }
}

// Drops this cell's share of the plant and hides everything drawn for it. IsSelectVegetable and
// CurrentOperation are left alone, so the tool stays in hand, but the cell ignores taps until
// ActiveThis judges it again.
void FarmVegetableDisplay::SetEmpty() {
    CurrentVegetable.reset();
    IsEmpty = true;
    IsActive = false;
    if (FarmProduceImg) FarmProduceImg->node()->SetActive(false);
    if (Water) Water->SetActive(false);
    if (Fetilize) Fetilize->SetActive(false);
    if (SelectCircle) SelectCircle->node()->SetActive(false);
}

void FarmVegetableDisplay::UpdateDisplay() {
    if (!CurrentVegetable) return SetEmpty();
    IsEmpty = false;
    // The plant's state may have just changed, so the old answer of CanTake no longer holds.
    // Clearing it also stops a second tap from repeating, and paying for, the same operation.
    IsActive = false;
    if (SelectCircle) SelectCircle->node()->SetActive(false);
    if (FarmProduceImg) {
        FarmProduceImg->SetSprite(PicturePath(*CurrentVegetable));
        FarmProduceImg->node()->SetActive(true);
    }
    if (Water) Water->SetActive(CurrentVegetable->isWatering);
    if (Fetilize) Fetilize->SetActive(CurrentVegetable->isFetilizered);
}

void FarmVegetableDisplay::SetVegetableDisplay(std::shared_ptr<FarmVegetable> plant) {
    CurrentVegetable = std::move(plant);
    UpdateDisplay();
}

// Called with the tool in hand. IsSelectVegetable is set even when the tool does not fit this
// cell, so that a tap there is ignored instead of describing the plant.
void FarmVegetableDisplay::ActiveThis(FarmOperationType type) {
    IsSelectVegetable = true;
    CurrentOperation = type;
    IsActive = CanTake(CurrentVegetable.get(), type);
    if (SelectCircle) {
        SelectCircle->node()->SetActive(IsActive);
        if (IsActive) SelectCircle->SetOne();
    }
}

void FarmVegetableDisplay::NagtiveThis() {
    IsSelectVegetable = false;
    IsActive = false;
    if (SelectCircle) SelectCircle->node()->SetActive(false);
}

// With no tool in hand a tap describes the plant; with one that does not fit it does nothing.
// Otherwise the operation runs, and only a true result is counted on the panel.
void FarmVegetableDisplay::SelectThis() {
    if (!IsSelectVegetable) return ShowVegetableStat();
    if (!IsActive) return;
    if (DoOperation() && farmPanel) {
        farmPanel->IsOperated = true;
        farmPanel->OperateCount += 1;
    }
}

// Watering has its own price and is settled first; the other tools share kTapCost. A false result
// means the tap does not count as an operation. Each branch that changes the plant or the cell
// redraws it before returning.
bool FarmVegetableDisplay::DoOperation() {
    InventoryManager* inv = InventoryManager::Instance.get();
    if (CurrentOperation == FarmOperationType::浇水) {
        // The panel is tested first because the price is read from it.
        if (!farmPanel || !Pay(farmPanel->WateringCost())) return false;
        if (CurrentVegetable) CurrentVegetable->isWatering = true;
        UpdateDisplay();
        ShowOperationAni();
        return true;
    }
    // A tool that spends goods, with nothing chosen or the chosen entry used up, is refused
    // before anything is paid.
    bool seeds = CurrentOperation == FarmOperationType::播种;
    if (seeds || CurrentOperation == FarmOperationType::施肥) {
        if (!farmPanel || !inv || !farmPanel->ChosenGoodLeft()) {
            Message(seeds ? "种子用完了！" : "肥料用完了！");
            return false;
        }
    }
    // Past this point farmPanel and inv are known to exist for sowing and fertilising, so those
    // branches use them unchecked. Digging out and harvesting skipped that test and must check the
    // panel themselves.
    if (!Pay(FarmPanel::kTapCost)) return false;
    switch (CurrentOperation) {
        case FarmOperationType::施肥: {
            // A shared copy keeps the entry alive: its name is still needed after the unit is
            // spent, even if that was the last one or the panel's choice changes.
            std::shared_ptr<Inventory> entry = farmPanel->SelectGood;
            if (!inv->LoseGood(entry, 1)) return false;
            if (entry->GetGoodName() == "金坷垃") Achieve("农业发达");
            farmPanel->operatePanel->UpdateDisplay();
            const Consumable* fertiliser = inv->FindGood<Consumable>(entry->GetGoodName());
            // A good that is not a Consumable in the catalogue adds 0 but still marks the plant as
            // fertilised.
            if (CurrentVegetable) CurrentVegetable->FertilizeIt(fertiliser ? fertiliser->EffectValue : 0);
            UpdateDisplay();
            ShowOperationAni();
            return true;
        }
        case FarmOperationType::播种: {
            std::shared_ptr<Inventory> entry = farmPanel->SelectGood;
            if (!inv->LoseGood(entry, 1)) return false;
            farmPanel->operatePanel->UpdateDisplay();
            const Seed* seed = inv->FindGood<Seed>(entry->GetGoodName());
            FarmManager* farm = FarmManager::Instance.get();
            // When the seed or the farm is not found the cell keeps no plant, and UpdateDisplay
            // below draws it empty.
            if (seed && farm) CurrentVegetable = farm->SeedVegetable(*seed, PosNum);
            UpdateDisplay();
            ShowOperationAni();
            return true;
        }
        case FarmOperationType::铲除: {
            // The answer comes later, when this cell may already be gone, so the callback holds a
            // weak handle and tests it.
            Weak<FarmVegetableDisplay> self(this);
            if (farmPanel) farmPanel->ShowComfirmPanel([self] {
                if (self) self->WipeOutThisVegetable();
            });
            return true;
        }
        case FarmOperationType::收获: {
            if (!CurrentVegetable) return false;
            // Copied before the harvest, which takes the plant off the plot; the tally and the
            // pop-up below still need the name.
            std::string produce = CurrentVegetable->TargetVegetable;
            int amount = CurrentVegetable->HavestThis();
            if (farmPanel) {
                farmPanel->CurrentHavestCount += amount;
                // The count adds units while the list keeps each kind once: 2 and then 1 of the
                // same crop give a count of 3 and one entry.
                auto& kinds = farmPanel->HavestFarmProduct;
                if (std::find(kinds.begin(), kinds.end(), produce) == kinds.end()) kinds.push_back(produce);
            }
            Node* at = AnimationPos ? AnimationPos : node();
            Node* pop = at->AddChild("HavestAni");
            pop->Place({0.5f, 0.5f}, {0, 0}, {120, 120});
            // Without a picture for the produce, the box takes the Leaf colour instead.
            pop->AddComponent<Image>(GameManager::GetGoodImg(produce) ? Color::White() : Leaf)->SetSprite(GameManager::GetGoodImg(produce));
            kit::Line(pop, "Text", "+" + std::to_string(amount), 44, Brass, {0.5f, 0}, {0, -30}, {160, 60}, TextAnchor::MiddleCenter);
            UIAnimation* anim = kit::Animated(pop);
            anim->StartRoutine(anim->FadeOutAndDestroy(1.2f));
            SetEmpty();
            return true;
        }
        default: return false;
    }
}

void FarmVegetableDisplay::ShowVegetableStat() {
    if (CurrentVegetable) Say(StatLine(*CurrentVegetable));
}

// Plays the sound and the fading picture of CurrentOperation, so that field must be right before
// the call.
void FarmVegetableDisplay::ShowOperationAni() {
    const char* sound = nullptr;
    const char* picture = nullptr;
    switch (CurrentOperation) {
        case FarmOperationType::浇水: sound = "浇水", picture = "ArtsResources/Farm/AniWater"; break;
        case FarmOperationType::施肥: sound = "撒种", picture = "ArtsResources/Farm/AniFertilize"; break;
        case FarmOperationType::播种: sound = "撒种", picture = "ArtsResources/Farm/AniSeed"; break;
        case FarmOperationType::铲除: sound = "铲除", picture = "ArtsResources/Farm/AniWipeOut"; break;
        // Harvesting shows its own pop-up with the amount. Leaving here also keeps the null
        // picture from reaching std::string below, which may not be built from a null pointer; a
        // new tool needs a case of its own.
        case FarmOperationType::收获: return;
    }
    Sound(sound, 0.5f);
    Node* at = AnimationPos ? AnimationPos : node();
    Node* ani = at->AddChild("FarmOperationAni");
    ani->Place({0.5f, 0.5f}, {0, 40}, {150, 150});
    ani->AddComponent<Image>(std::string(picture));
    UIAnimation* anim = kit::Animated(ani);
    anim->StartRoutine(anim->FadeOutAndDestroy(0.9f));
}

// Runs once the player has confirmed. The plant leaves the farm before SetEmpty, which drops the
// pointer that Remove needs.
void FarmVegetableDisplay::WipeOutThisVegetable() {
    if (FarmManager* farm = FarmManager::Instance.get()) farm->Remove(CurrentVegetable.get());
    // Another tool may have been picked while the question was open, and the animation is chosen
    // by this field.
    CurrentOperation = FarmOperationType::铲除;
    ShowOperationAni();
    SetEmpty();
}

}  // namespace game

/*
 * Holds the growing plants and passes nights, new school years and the ad's growth on to them.
 * Plants enter through SeedVegetable or Restore and leave through Remove, or when Restore clears
 * the list. ToSavers and Restore turn the list into saved records and back.
 */
#include "goods/FarmManager.h"

#include <algorithm>

#include "engine/Log.h"

namespace game {

void FarmManager::Awake() { eng::RegisterInstance(Instance, this); }
void FarmManager::OnDestroy() { eng::UnregisterInstance(Instance, this); }

// Does not look whether the plot is already taken; the caller has to know that it is free.
std::shared_ptr<FarmVegetable> FarmManager::SeedVegetable(const Seed& seed, int posNum) {
    auto plant = std::make_shared<FarmVegetable>(seed, posNum);
    farmVegetables.push_back(plant);
    return plant;
}

void FarmManager::DayGone() {
    // Walks a copy of the list, so a plant that is taken off by Remove during its own night
    // neither breaks the loop nor dies in the middle of its call.
    for (auto plants = farmVegetables; auto& p : plants) p->FarmVegetableStatChange();
}

void FarmManager::NewGameYear() {
    for (auto plants = farmVegetables; auto& p : plants) p->FarmVegetableNewGameYear();
}

void FarmManager::FastGrowAll() {
    for (auto plants = farmVegetables; auto& p : plants) p->FastGrowByAds();
}

void FarmManager::Remove(const FarmVegetable* plant) {
    std::erase_if(farmVegetables, [plant](const auto& p) { return p.get() == plant; });
}

// Gives the first plant on that plot, or null for an empty one.
std::shared_ptr<FarmVegetable> FarmManager::At(int posNum) const {
    for (const auto& p : farmVegetables)
        if (p->PosNum == posNum) return p;
    return nullptr;
}

std::vector<FarmVegetableSaver> FarmManager::ToSavers() const {
    std::vector<FarmVegetableSaver> out;
    for (const auto& p : farmVegetables) out.push_back(p->ToSaver());
    return out;
}

void FarmManager::Restore(const std::vector<FarmVegetableSaver>& saved) {
    farmVegetables.clear();
    for (const auto& s : saved) {
        auto plant = std::make_shared<FarmVegetable>(s);
        if (!plant->seed) {
            eng::Log::Warning("a saved plant on plot " + std::to_string(s.PosNum) + " grows from \"" + s.SeedName +
                              "\", which is no seed of the catalogue; the plant is dropped");
            continue;
        }
        plant->DetermineGrowStat();  // a changed need keeps the stage within the pictures
        farmVegetables.push_back(std::move(plant));
    }
}

}  // namespace game

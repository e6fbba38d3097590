#pragma once
// The owner of the school's vegetable plot: the planted plots in planting order, their nights,
// the new school year, the growth ad's boost, and the plot as the save keeps it.
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "goods/FarmVegetable.h"

namespace game {

class FarmManager : public eng::Behaviour {
public:
    static inline eng::Weak<FarmManager> Instance;

    // Shared so that a cell showing a plant keeps it readable while the list changes.
    std::vector<std::shared_ptr<FarmVegetable>> farmVegetables;

    void Awake() override;
    void OnDestroy() override;

    std::shared_ptr<FarmVegetable> SeedVegetable(const Seed& seed, int posNum);
    void DayGone();
    void NewGameYear();
    // The watched growth ad: every plant gets its boost (whether or not the farm is on screen).
    void FastGrowAll();
    void Remove(const FarmVegetable* plant);
    std::shared_ptr<FarmVegetable> At(int posNum) const;

    std::vector<FarmVegetableSaver> ToSavers() const;
    // Replaces the plot by the saved plants, in saved order; a plant whose seed the catalogue no
    // longer holds as a seed is dropped with a log line.
    void Restore(const std::vector<FarmVegetableSaver>& saved);
};

}  // namespace game

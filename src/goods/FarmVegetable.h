#pragma once
// One plant on the school's vegetable plot: what it grows from, how far it has grown, whether it
// was watered since the last night and fertilised at all, and the plot it stands on.
#include <string>

#include "core/FarmVegetableSaver.h"
#include "goods/Good.h"
#include "core/GrowStat.h"

namespace game {

class FarmVegetable {
public:
    int GrowDay = 0;
    std::string TargetVegetable;
    const Seed* seed = nullptr;  // the catalogue's seed; the catalogue outlives every plant
    int CurrentHealth = 0;
    int fertilizerEffect = 0;
    bool isFetilizered = false;
    bool isWatering = false;
    GrowStat growStat = GrowStat::种子期;
    int PosNum = 0;

    FarmVegetable(const Seed& seed, int posNum);
    // A plant read back from the save; the seed is looked up in the catalogue by its name and is
    // none when the catalogue holds no seed of that name (the plot drops such a plant).
    explicit FarmVegetable(const FarmVegetableSaver& saver);

    void FarmVegetableStatChange();
    void FarmVegetableNewGameYear();
    void FastGrowByAds();
    void DetermineGrowStat();
    // Draws one or two units, takes the plant off the plot and puts the produce in the stock.
    int HavestThis();
    void WarterIt() { isWatering = true; }
    void FertilizeIt(int FettilizeEffect) {
        isFetilizered = true;
        fertilizerEffect = FettilizeEffect;
    }

    FarmVegetableSaver ToSaver() const;
    int HealthNeed() const { return seed ? seed->HealthNeed : 0; }

    // The stage a growth gives under a need: health div (need div 3) + 1, the health clamped first.
    static int StageOf(int health, int need);
    // The growth ad's gain: the natural growth rounded down to a multiple of three, plus 15.
    static int AdGain(float naturalGrowth);
    // A seed whose need ripens at the fourth stage: at least 3, and the remainder of need over 3
    // smaller than a third of the need (so full growth never reaches a fifth stage).
    static bool SeedNeedIsSound(int need) { return need >= 3 && need % 3 < need / 3; }
};

}  // namespace game

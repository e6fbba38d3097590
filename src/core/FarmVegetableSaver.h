#pragma once
// One plot in use as the game save keeps it: the seed by its goods name instead of the catalogue
// entry. Whether the plot was watered today is not kept; a loaded plot is not watered.
#include <string>

#include "engine/nrbf/Bind.h"
#include "core/GrowStat.h"

namespace game {

class FarmVegetableSaver {
public:
    static constexpr const char* kRecordName = "FarmVegetableSaver";
    int GrowDay = 0;              // days since sowing
    std::string TargetVegetable;  // what grows
    std::string SeedName;         // the seed's goods name
    int CurrentHealth = 0;        // growth gathered
    int fertilizerEffect = 0;
    bool IsFetiliazed = false;
    game::GrowStat growStat = game::GrowStat::种子期;
    int PosNum = 0;               // the plot's position

    template <class V>
    void Members(V& v) {
        v("GrowDay", GrowDay);
        v("TargetVegetable", TargetVegetable);
        v("SeedName", SeedName);
        v("CurrentHealth", CurrentHealth);
        v("fertilizerEffect", fertilizerEffect);
        v("IsFetiliazed", IsFetiliazed);
        v("growStat", growStat);
        v("PosNum", PosNum);
    }
};

}  // namespace game

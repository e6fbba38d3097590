#pragma once
// Which fish bites at the lake and how heavy it is, and the fish strings "名：w.ww" the stock keeps.
#include <string>
#include <vector>

#include "core/EnumTable.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "goods/Good.h"

namespace eng {
class Random;
}

namespace game {

enum class FishDifficulty : int { Easy = 0, Nomal = 1, Hard = 2, VeryHard = 3 };

class FishingManager : public eng::Behaviour {
public:
    static inline eng::Weak<FishingManager> Instance;

    std::string CurrentFish;  // the fish string of the current cast
    int BaitValue = 0;

    void Awake() override;
    void OnDestroy() override;

    void SetBaitValue(const std::string& GoodName);
    void GenerateCurrentFish(float Strength);
    // The fishing value of a cast: bait + (r × strength, fraction dropped) + 40, r drawn in
    // [n div 2, n + 70] with n the fishing bonus taken as an integer.
    int FishingValue(float Strength, eng::Random& random) const;
    // The catch at a value: a fish whose open window holds it, drawn evenly; when none does, the
    // fish whose window lies nearest. Empty only when the catalogue holds no fish at all.
    std::string DrawFish(int FishingValue, eng::Random& random) const;

    static std::string GetFish(int FishingValue, const Fish& fish);
    static bool TryGetFish(int FishingValue, const Fish& fish) {
        return fish.MinGetValue < FishingValue && FishingValue < fish.MaxGetValue;
    }
    FishDifficulty GetCurrentFishDifficulty() const { return DifficultyOf(GetFishName(CurrentFish)); }
    static FishDifficulty DifficultyOf(const std::string& fishName);

    // Puts the current fish in the stock once: a second call for the same cast adds nothing.
    bool GetCurrentFish();
    bool CurrentFishTaken() const { return taken_; }

    std::string GetCurrentFishName() const { return GetFishName(CurrentFish); }
    std::string GetCurrentFishWeight() const { return GetFishWeight(CurrentFish); }
    int GetCurrentFishNutrition() const { return GetFishNutrition(CurrentFish); }

    static std::string GetFishName(const std::string& fish);
    static std::string GetFishWeight(const std::string& fish);
    static int GetFishNutrition(const std::string& fish);
    static float GetFishPrice(const std::string& fish);
    static std::string GetFishDescritption(const std::string& fish);

private:
    bool taken_ = false;
};

}  // namespace game

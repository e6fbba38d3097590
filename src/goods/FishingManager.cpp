/*
 * Turns a cast into a fish and answers questions about fish strings. SetBaitValue comes before the
 * cast; GenerateCurrentFish then combines bait, bonus and strength into a value, and DrawFish
 * picks a fish whose window holds it. The result is a string of name and weight, which
 * GetCurrentFish puts in the stock once per cast. Nutrition, price and description are worked out
 * from that string and the catalogue, so they depend on the weight as written, not on the
 * unrounded one.
 */
#include "goods/FishingManager.h"

#include <climits>
#include <cstdio>
#include <cstdlib>

#include "core/Player.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "core/Inventory.h"
#include "goods/InventoryManager.h"

namespace game {

namespace {
const InventoryManager* Goods() { return InventoryManager::Instance.get(); }

// The weight as written (two decimals), read as the decimal it shows.
double WeightOf(const std::string& fish) { return std::strtod(FishingManager::GetFishWeight(fish).c_str(), nullptr); }

// The search resumes after the inserted text, so a replacement that contains the mark is not
// replaced again. The mark must hold at least one character, or the loop would not end.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}
}  // namespace

void FishingManager::Awake() { eng::RegisterInstance(Instance, this); }
void FishingManager::OnDestroy() { eng::UnregisterInstance(Instance, this); }

void FishingManager::SetBaitValue(const std::string& GoodName) {
    const Consumable* bait = Goods() ? Goods()->FindGood<Consumable>(GoodName) : nullptr;
    if (!bait) eng::Log::Error("no bait in the catalogue named " + GoodName);
    // An unknown bait counts as 0 instead of leaving the previous bait's value in place.
    BaitValue = bait ? bait->EffectValue : 0;
}

int FishingManager::FishingValue(float Strength, eng::Random& random) const {
    int n = 0;
    if (const Player* p = Player::Instance.get()) n = static_cast<int>(p->buffValue.钓鱼值);
    float r = random.Range(static_cast<float>(n / 2), static_cast<float>(n + 70));
    // With bait 20, r = 55.5 and strength 0.6 this gives 20 + 33 + 40 = 93.
    return BaitValue + static_cast<int>(r * Strength) + 40;
}

std::string FishingManager::DrawFish(int value, eng::Random& random) const {
    if (!Goods()) return {};
    std::vector<std::string> candidates;
    const Fish* nearest = nullptr;
    int nearestGap = INT_MAX;
    for (const auto& g : Goods()->GoodList) {
        if (g->goodType != GoodType::农产品) continue;
        const Fish* fish = dynamic_cast<const Fish*>(g.get());
        if (!fish) continue;
        if (TryGetFish(value, *fish)) {
            candidates.push_back(GetFish(value, *fish));
            continue;
        }
        // How far the value is from the nearest whole number inside the open window. For a window
        // of 50 to 80, that is 51 to 79, a value of 50 is 1 away and 95 is 16 away. On a tie the
        // earlier fish in the catalogue stays.
        int gap = value <= fish->MinGetValue ? fish->MinGetValue + 1 - value : value - (fish->MaxGetValue - 1);
        if (gap < nearestGap) nearestGap = gap, nearest = fish;
    }
    if (!candidates.empty()) return candidates[random.Index(candidates.size())];
    if (!nearest) return {};
    // A value beyond every window: the nearest fish, at the end of its window the value lies past.
    eng::Log::Warning("fishing value " + std::to_string(value) + " lies in no fish's window; the nearest fish bites");
    // A value of 95 against that same window becomes 79, so the fish comes out near its heaviest.
    int inside = value <= nearest->MinGetValue ? nearest->MinGetValue + 1 : nearest->MaxGetValue - 1;
    return GetFish(inside, *nearest);
}

void FishingManager::GenerateCurrentFish(float Strength) {
    eng::Random& random = eng::Random::Global();
    int value = FishingValue(Strength, random);
    eng::Log::Debug("fishing value " + std::to_string(value));
    CurrentFish = DrawFish(value, random);
    // A new cast may be put in the stock again.
    taken_ = false;
}

// The weight grows evenly across the window: for 50 to 80 and weights 1 to 4, a value of 65 gives
// 2.50. A window without width keeps the minimum weight and avoids dividing by zero.
std::string FishingManager::GetFish(int value, const Fish& fish) {
    float span = static_cast<float>(fish.MaxGetValue - fish.MinGetValue);
    float w = fish.MinWeight;
    if (span > 0) w += (fish.MaxWeight - fish.MinWeight) * static_cast<float>(value - fish.MinGetValue) / span;
    return fish.GoodName + "：" + eng::FormatTwoDecimals(w);
}

// Any name not listed, an empty one included, counts as VeryHard.
FishDifficulty FishingManager::DifficultyOf(const std::string& name) {
    if (name == "禾花鱼") return FishDifficulty::Easy;
    if (name == "鲫鱼") return FishDifficulty::Nomal;
    if (name == "鲈鱼") return FishDifficulty::Hard;
    return FishDifficulty::VeryHard;
}

bool FishingManager::GetCurrentFish() {
    if (taken_ || CurrentFish.empty()) return false;
    InventoryManager* inv = InventoryManager::Instance.get();
    if (!inv) return false;
    inv->GainFish(CurrentFish);
    // Set only after the fish is in the stock, so a call made without an inventory can be
    // repeated.
    taken_ = true;
    return true;
}

std::string FishingManager::GetFishName(const std::string& fish) { return FishDisplayName(fish); }
std::string FishingManager::GetFishWeight(const std::string& fish) { return FishWeightText(fish); }

int FishingManager::GetFishNutrition(const std::string& fish) {
    const Fish* f = Goods() ? Goods()->FindGood<Fish>(GetFishName(fish)) : nullptr;
    if (!f) return 0;
    // The small addition undoes binary rounding before the fraction is dropped: 0.29 × 100 comes
    // out just under 29 and would otherwise become 28.
    return static_cast<int>(WeightOf(fish) * f->NutritiveValue + 1e-9);
}

float FishingManager::GetFishPrice(const std::string& fish) {
    const Fish* f = Goods() ? Goods()->FindGood<Fish>(GetFishName(fish)) : nullptr;
    return f ? static_cast<float>(WeightOf(fish) * f->Price) : 0.0f;
}

// Fills the weight mark first and then the nutrition mark; a fish the catalogue does not know
// gives an empty text.
std::string FishingManager::GetFishDescritption(const std::string& fish) {
    const Fish* f = Goods() ? Goods()->FindGood<Fish>(GetFishName(fish)) : nullptr;
    if (!f) return {};
    std::string text = ReplaceAll(FishDescriptOf(*f, GetFishWeight(fish)), "[重量]", "重" + ShownWeight(GetFishWeight(fish)));
    return ReplaceAll(text, "[营养]", "营养+" + std::to_string(GetFishNutrition(fish)));
}

}  // namespace game

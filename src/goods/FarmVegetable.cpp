/*
 * Grows, harvests and saves one plant. Health rises with the daily step, the new year or the
 * growth ad, and each of them then calls DetermineGrowStat, which clamps health to the seed's need
 * and derives the stage from it. Code that changes CurrentHealth must do the same. A plant with no
 * seed has a need of 0, so that call puts it at health 0 in the first stage.
 */
#include "goods/FarmVegetable.h"

#include <algorithm>

#include "core/Player.h"
#include "core/SaveRanges.h"
#include "engine/Random.h"
#include "goods/FarmManager.h"
#include "goods/InventoryManager.h"

namespace game {

namespace {
struct Growth {
    int natural = 0, watering = 0;
};
// Fractions of the bonuses are dropped; without a player both stay 0 and only the fixed amounts
// count.
Growth TeacherGrowth() {
    Growth g;
    if (const Player* p = Player::Instance.get()) {
        g.natural = static_cast<int>(p->buffValue.作物自然生长量);
        g.watering = static_cast<int>(p->buffValue.浇水效果);
    }
    return g;
}
}  // namespace

FarmVegetable::FarmVegetable(const Seed& s, int posNum)
    : TargetVegetable(s.TargetVegetable), seed(&s), PosNum(posNum) {}

FarmVegetable::FarmVegetable(const FarmVegetableSaver& saver)
    : GrowDay(saver.GrowDay),
      TargetVegetable(saver.TargetVegetable),
      CurrentHealth(saver.CurrentHealth),
      fertilizerEffect(saver.fertilizerEffect),
      isFetilizered(saver.IsFetiliazed),
      growStat(saver.growStat),
      PosNum(saver.PosNum) {
    if (const InventoryManager* inv = InventoryManager::Instance.get()) seed = inv->FindGood<Seed>(saver.SeedName);
}

// With a need of 90 a third is 30: health 29 gives stage 1, 30 gives 2 and 90 gives 4. A need
// below 3 returns early because need / 3 would be a zero divisor.
int FarmVegetable::StageOf(int health, int need) {
    if (need < 3) return static_cast<int>(GrowStat::种子期);
    health = std::clamp(health, 0, need);
    return health / (need / 3) + 1;
}

int FarmVegetable::AdGain(float naturalGrowth) {
    int n = static_cast<int>(naturalGrowth);
    return n - n % 3 + 15;
}

void FarmVegetable::DetermineGrowStat() {
    int need = HealthNeed();
    CurrentHealth = std::clamp(CurrentHealth, 0, std::max(need, 0));
    growStat = static_cast<GrowStat>(StageOf(CurrentHealth, need));
}

void FarmVegetable::FarmVegetableStatChange() {
    GrowDay = kSavedAnyNumber.Add(GrowDay, 1);  // a ripe plant left in the plot counts on
    if (growStat == GrowStat::成熟期) return;
    Growth g = TeacherGrowth();
    int gain = g.natural + (isWatering ? g.watering + 13 : 5) + fertilizerEffect;
    // The cap of a third of the need keeps one day from skipping a stage: with need 90, 10 + (2 +
    // 13) + 10 = 35 is cut to 30.
    gain = std::clamp(gain, 0, std::max(HealthNeed() / 3, 0));
    CurrentHealth += gain;
    DetermineGrowStat();
    isWatering = false;
}

void FarmVegetable::FarmVegetableNewGameYear() {
    if (growStat == GrowStat::成熟期) return;
    // No cap of a third here, so a small need can pass several stages at once; the clamp still
    // stops it at ripe.
    CurrentHealth += 30;
    DetermineGrowStat();
    isWatering = false;
}

void FarmVegetable::FastGrowByAds() {
    CurrentHealth += AdGain(TeacherGrowth().natural);
    DetermineGrowStat();
}

int FarmVegetable::HavestThis() {
    // Four of the seven entries are 1 and three are 2, so a single unit is slightly likelier.
    static const int kDraw[] = {1, 1, 1, 1, 2, 2, 2};
    int amount = kDraw[eng::Random::Global().Range(0, 7)];
    std::string produce = TargetVegetable;  // the plant may go with the removal below
    if (FarmManager* farm = FarmManager::Instance.get()) farm->Remove(this);
    if (InventoryManager* inv = InventoryManager::Instance.get()) inv->GainGood(produce, amount);
    return amount;
}

FarmVegetableSaver FarmVegetable::ToSaver() const {
    FarmVegetableSaver s;
    s.GrowDay = GrowDay;
    s.TargetVegetable = TargetVegetable;
    // The seed is saved by name, as its pointer means nothing in a later run.
    s.SeedName = seed ? seed->GoodName : std::string();
    s.CurrentHealth = CurrentHealth;
    s.fertilizerEffect = fertilizerEffect;
    s.IsFetiliazed = isFetilizered;
    s.growStat = growStat;
    s.PosNum = PosNum;
    return s;
}

}  // namespace game

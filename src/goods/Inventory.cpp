/*
 * Turns inventory entries into the names, amounts and descriptions shown to the player, and moves
 * amounts between entries and lists. A 鱼 entry carries its weight inside GoodName, as name,
 * full-width colon and weight, so the text methods split that string before looking the fish up.
 * The transfers compare the whole GoodName, so fish of one kind with different weights stay
 * separate entries.
 */
#include "core/Inventory.h"

#include <cmath>
#include <cstdio>

#include "core/GameManager.h"
#include "core/LoadXml.h"
#include "core/SaveRanges.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "goods/InventoryManager.h"

namespace game {

namespace {
const std::string kColon = "：";

// The search resumes after the inserted text, so a replacement that contains `from` is not
// replaced again. `from` must not be empty.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}
}  // namespace

std::string FishDisplayName(const std::string& fishString) {
    size_t at = fishString.find(kColon);
    return at == std::string::npos ? fishString : fishString.substr(0, at);
}

std::string FishWeightText(const std::string& fishString) {
    size_t at = fishString.find(kColon);
    // The full-width colon takes several bytes, so the weight starts kColon.size() further on, not
    // one.
    return at == std::string::npos ? std::string() : fishString.substr(at + kColon.size());
}

std::string ShownWeight(const std::string& weightText) {
    return eng::FormatOneDecimal(ParseXmlFloat(weightText).value_or(0.0f)) + "公斤";
}

std::string Inventory::GetGoodName() const {
    return inventoryType == InventoryType::鱼 ? FishDisplayName(GoodName) : GoodName;
}

namespace {
// A fish entry's text with its weight and nutrition filled in: its description of the day, or the
// figures alone.
std::string FishText(const Inventory& e, bool figuresOnly) {
    InventoryManager* manager = InventoryManager::Instance.get();
    if (!manager) return {};
    const Fish* fish = manager->FindGood<Fish>(e.GetGoodName());
    if (!fish) return manager->GetGoodDescript(e.GetGoodName());
    std::string weight = FishWeightText(e.GoodName);
    float kilograms = ParseXmlFloat(weight).value_or(0.0f);
    // The cast drops the fraction: 1.5 kilograms at a value of 5 gives 7. The stored weight is
    // used here, not the one-decimal figure shown.
    int nutrition = static_cast<int>(kilograms * static_cast<float>(fish->NutritiveValue));
    // The short form holds the same two placeholders as a description, so both go through the same
    // replacements.
    std::string text = ReplaceAll(figuresOnly ? std::string("[重量]，[营养]。") : FishDescriptOf(*fish, weight), "[重量]",
                                  "重" + ShownWeight(weight));
    return ReplaceAll(text, "[营养]", "营养+" + std::to_string(nutrition));
}
}  // namespace

std::string Inventory::GetGoodDescript() const {
    InventoryManager* manager = InventoryManager::Instance.get();
    if (!manager) return {};
    if (inventoryType != InventoryType::鱼) return manager->GetGoodDescript(GoodName);
    return FishText(*this, false);
}

std::string Inventory::GetFishFigures() const {
    if (inventoryType != InventoryType::鱼) return GetGoodDescript();
    return FishText(*this, true);
}

const std::string& FishDescriptOf(const Fish& fish, const std::string& weightText, int day) {
    // Adding the hundredths to the day lets the line change daily and differ between fish of one
    // kind. On day 3 a weight of 1.25 gives 3 + 125 = 128, which with three lines picks index 2.
    // Rounding matters because a float such as 1.15 can lie just under its written value.
    const long long hundredths = std::llround(static_cast<double>(ParseXmlFloat(weightText).value_or(0.0f)) * 100.0);
    return fish.DescriptAt(day + hundredths);
}

const std::string& FishDescriptOf(const Fish& fish, const std::string& weightText) {
    GameManager* gm = GameManager::Instance.get();
    return FishDescriptOf(fish, weightText, gm ? gm->Timer.AbsoluteDay : 0);
}

std::string Inventory::GetGoodAmountStr() const {
    if (inventoryType == InventoryType::鱼) return ShownWeight(FishWeightText(GoodName));
    return std::to_string(Amout);
}

void Inventory::TakeGoods(Inventory& TakeFrom, int amout, Inventory& TakeTo) {
    // Different goods are refused with a logged error, and both amounts stay as they were.
    if (TakeFrom.GoodName != TakeTo.GoodName) {
        eng::Log::Error("物品错误");
        return;
    }
    // No more moves than is held: asking for 5 from an entry of 3 moves 3.
    int moved = TakeFrom.Amout < amout ? TakeFrom.Amout : amout;
    TakeFrom.Amout -= moved;
    TakeTo.Amout += moved;
}

void Inventory::TakeGoodsToInventory(Inventory& TakeFrom, int amout, InventoryList& TakeTo) {
    int moved = TakeFrom.Amout < amout ? TakeFrom.Amout : amout;
    Inventory* target = nullptr;
    // Searches from the end, so the latest entry of that name receives the goods. The source entry
    // stays in place even at zero.
    for (auto it = TakeTo.rbegin(); it != TakeTo.rend(); ++it)
        if ((*it)->GoodName == TakeFrom.GoodName) {
            target = it->get();
            break;
        }
    TakeFrom.Amout -= moved;
    if (target)
        target->Amout += moved;
    else
        TakeTo.push_back(std::make_shared<Inventory>(TakeFrom.GoodName, moved));
}

void Inventory::GetGoodsToInventory(const std::string& GetGoodName, int amout, InventoryList& TakeTo) {
    for (auto it = TakeTo.rbegin(); it != TakeTo.rend(); ++it)
        if ((*it)->GoodName == GetGoodName) {
            (*it)->Amout = kSavedAmount.Add((*it)->Amout, amout);
            return;
        }
    // A new entry goes through the same Add, starting from 0, so kSavedAmount's rule covers both
    // paths.
    TakeTo.push_back(std::make_shared<Inventory>(GetGoodName, kSavedAmount.Add(0, amout)));
}

}  // namespace game

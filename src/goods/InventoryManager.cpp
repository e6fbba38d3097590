/*
 * Loads the catalogue of goods from XML and keeps the player's stock as a list of shared entries
 * that point to it by name. LoadGoods has to run before collectibles, snacks and the queries by
 * kind can give anything, since each of them looks up a catalogue record first. Gains add to an
 * entry or append one, while losses by name and by entry meet in one LoseGood that checks,
 * subtracts and erases. A collectible changes the player's buffs once, when it is gained; a snack
 * changes strength and the day's count. StockForSave and LoadStock turn the shared entries into
 * plain copies and back.
 */
#include "goods/InventoryManager.h"
#include "goods/FarmVegetable.h"

#include <algorithm>

#include "core/AchivementManager.h"
#include "core/GameManager.h"
#include "core/GameScean.h"
#include "core/LoadXml.h"
#include "core/Player.h"
#include "core/RecoveryLine.h"
#include "core/SaveRanges.h"
#include "engine/Log.h"
#include "core/DialogeManeger.h"
#include "core/UIPanelManager.h"

namespace game {

namespace {

// A string rather than a char, because the full-width colon takes several bytes in UTF-8;
// SplitItem steps over it by its size.
const std::string kColon = "：";

void ShowMessage(const std::string& text) {
    if (UIPanelManager* ui = UIPanelManager::Instantce.get()) ui->ShowGlobalMessage(text);
}

// The teacher's line in the dialogue box (and in the log the scripted plays read).
void TeacherSays(const std::string& line) {
    eng::Log::Info("我：" + line);
    if (DialogeManeger* d = DialogeManeger::Instance.get()) d->ShowDialogue(WordType::Myword, line, "我");
}

// "key：value" split at the first full-width colon.
std::pair<std::string, std::string> SplitItem(const std::string& item) {
    size_t at = item.find(kColon);
    // A text without a colon comes back whole as the key, with an empty value.
    if (at == std::string::npos) return {item, std::string()};
    // "体力：20" gives "体力" and "20"; a second colon would stay in the value.
    return {item.substr(0, at), item.substr(at + kColon.size())};
}

// Matches exact names, for the achievement in GainColection and LoadStock. Another bicycle has to
// be added here to count.
bool IsBicycle(const std::string& name) { return name == "老旧自行车" || name == "凤凰自行车"; }

// Which class a kind of good must have to serve the queries by kind.
bool ClassFitsType(const Good& good) {
    switch (good.goodType) {
        case GoodType::农产品: return dynamic_cast<const FarmProduce*>(&good) != nullptr;
        case GoodType::消耗品: return dynamic_cast<const Consumable*>(&good) != nullptr;
        case GoodType::可使用品: return dynamic_cast<const UsableProduct*>(&good) != nullptr;
        case GoodType::收藏品: return dynamic_cast<const Colection*>(&good) != nullptr;
        // This kind asks for no particular class, so a record of whichever category passes.
        case GoodType::物品: return true;
    }
    return true;
}

}  // namespace

void InventoryManager::Awake() {
    eng::RegisterInstance(Instance, this);
    // The places' gifts come into the stock (whichever manager is there when one is given).
    GameScean::GainGood = [](const std::string& good, int amount) {
        if (InventoryManager* inv = InventoryManager::Instance.get()) inv->GainGoodAndDisplay(good, amount);
    };
}
void InventoryManager::OnDestroy() { eng::UnregisterInstance(Instance, this); }

// The category decides which class is built, while GoodType is read separately from the record, so
// the two can disagree. Records are appended: a second call would add them all again, and look-ups
// by name would go on finding the first.
void InventoryManager::LoadGoods() {
    static const char* kFile = "GoodSettings";
    auto doc = GameManager::LoadXml(kFile);
    if (!doc) return;
    // Remembered so that the closing warning counts just the records this call added.
    const size_t before = GoodList.size();
    for (const pugi::xml_node& catNode : SelectDescendants(*doc, "Catogery")) {
        std::string category = catNode.attribute("Type").as_string("");
        if (category != "FarmProduce" && category != "ConsumableType" && category != "UsableProduct" &&
            category != "Colection")
            continue;  // not a kind of goods: nothing below it is read for it
        for (const pugi::xml_node& node : SelectDescendants(catNode, "Good")) {
            XmlRecord r(kFile, "Good", node);
            std::string name = r.Name("GoodName");
            GoodType type = r.AttrEnum<GoodType>("GoodType");
            int price = r.AttrInt("Price");
            std::string descript = r.Text("Descript");
            std::unique_ptr<Good> good;
            if (category == "FarmProduce") {
                FarmProduceType kind = r.Enum<FarmProduceType>("FarmProduceType");
                int nutritive = r.Int("NutritiveValue", 0, XmlRecord::kDataNumberLimit);
                int cooking = r.Int("CookingValue", 0, XmlRecord::kDataNumberLimit);
                // A fish carries extra ranges for yield and weight. Its kind is not passed on,
                // since the Fish class stands for it.
                if (kind == FarmProduceType::鱼类) {
                    int minGet = r.Int("MinGetValue", 0, XmlRecord::kDataNumberLimit);
                    int maxGet = r.Int("MaxGetValue", 0, XmlRecord::kDataNumberLimit);
                    float minWeight = r.Float("MinWeight", 0, XmlRecord::kDataNumberLimit);
                    float maxWeight = r.Float("MaxWeight", 0, XmlRecord::kDataNumberLimit);
                    auto fish = std::make_unique<Fish>(type, name, price, descript, nutritive, cooking, minGet,
                                                       maxGet, minWeight, maxWeight);
                    // Descript may be repeated for a fish: three such nodes give three entries in
                    // Descripts, besides the single text read above.
                    for (const pugi::xml_node& d : node.children("Descript")) fish->Descripts.push_back(InnerText(d));
                    good = std::move(fish);
                } else {
                    good = std::make_unique<FarmProduce>(type, name, price, descript, kind, nutritive, cooking);
                }
            } else if (category == "ConsumableType") {
                ConsumableType kind = r.Enum<ConsumableType>("ConsumableType");
                int effect = r.Int("EffectValue", 0, XmlRecord::kDataNumberLimit);
                // Seeds take three more fields than other consumables, and HealthNeed is checked
                // again below before the seed is accepted.
                if (kind == ConsumableType::种子) {
                    std::string target = r.Text("TargetVegetable");
                    int need = r.Int("HealthNeed", 0, XmlRecord::kDataNumberLimit);
                    int maxIncrease = r.Int("MaxHealthIncrease", 0, XmlRecord::kDataNumberLimit);
                    good = std::make_unique<Seed>(type, name, price, descript, effect, target, need, maxIncrease);
                } else {
                    good = std::make_unique<Consumable>(type, name, price, descript, kind, effect);
                }
            } else if (category == "UsableProduct") {
                good = std::make_unique<UsableProduct>(type, name, price, descript, r.Text("UseEffect"));
            } else {
                // Only "Colection" can reach this branch, because the test at the top of the loop
                // let four categories through and three are handled above. A fifth category needs
                // its own branch here.
                good = std::make_unique<Colection>(type, name, price, descript, r.Text("ColectionEffect"));
            }
            // Asked once, after all the fields have been read. A rejected record is dropped
            // together with the object already built from it.
            if (!r.Report()) continue;
            // A seed's growth need must ripen at the fourth stage (see FarmVegetable::SeedNeedIsSound).
            if (auto* seed = dynamic_cast<const Seed*>(good.get()); seed && !FarmVegetable::SeedNeedIsSound(seed->HealthNeed)) {
                eng::Log::Error("data file XmlSetting/GoodSettings: seed \"" + name + "\" needs " +
                                std::to_string(seed->HealthNeed) +
                                " growth, which is below 3 or leaves a remainder over 3 of a third of it or more; the seed is left out");
                continue;
            }
            // This is just a warning: the good is still added and found by name. A Colection
            // marked 消耗品, for instance, appears in GetOneTypeInventory(GoodType), but the
            // ConsumableType query drops it because the cast fails.
            if (!ClassFitsType(*good))
                eng::Log::Warning("data file XmlSetting/GoodSettings: good \"" + name + "\" of GoodType " +
                                  EnumString(type) + " sits in category " + category +
                                  "; the queries by kind will not list it");
            // The list owns the goods through unique_ptr, so pointers handed out by the look-ups
            // stay valid when the vector grows.
            GoodList.push_back(std::move(good));
        }
    }
    WarnIfNoRecords(kFile, GoodList.size() - before);
}

// Silent look-up that returns the first record of that name. It is used where a miss is normal;
// GetGood is the one that logs.
const Good* InventoryManager::FindRecord(const std::string& GoodName) const {
    for (const auto& g : GoodList)
        if (g->GoodName == GoodName) return g.get();
    return nullptr;
}

const Good* InventoryManager::GetGood(const std::string& GoodName) const {
    const Good* good = FindRecord(GoodName);
    if (!good) eng::Log::Error("找不到物品 " + GoodName);
    return good;
}

// An unknown name gives an empty text, and GetGood has logged it by then.
std::string InventoryManager::GetGoodDescript(const std::string& GoodName) const {
    const Good* good = GetGood(GoodName);
    return good ? good->Descript : std::string();
}

// Compares the stored GoodName, not GetGoodName. Both the first gain, counted from 0, and later
// ones go through kSavedAmount.Add, so one rule for the sum covers them.
void InventoryManager::GainGood(const std::string& goodName, int i) {
    bool found = false;
    for (const auto& entry : MyInventoryList)
        if (entry->GoodName == goodName) {
            entry->Amout = kSavedAmount.Add(entry->Amout, i);
            found = true;
        }
    if (!found) MyInventoryList.push_back(std::make_shared<Inventory>(goodName, kSavedAmount.Add(0, i)));
}

// The goods are added even when no dialogue manager is there to show the reward. The text names
// the amount asked for, as in "获得白菜×3", not the new total.
void InventoryManager::GainGoodAndDisplay(const std::string& goodName, int i) {
    GainGood(goodName, i);
    if (DialogeManeger* d = DialogeManeger::Instance.get())
        d->RewardStackAdd("获得" + goodName + "×" + std::to_string(i));
}

// Each fish becomes an entry of its own with amount 1, never merged with one already held.
void InventoryManager::GainFish(const std::string& FishInventory) {
    MyInventoryList.push_back(std::make_shared<Inventory>(InventoryType::鱼, FishInventory, 1));
}

// A collectible already held gives only a message, and a name that is no Colection in the
// catalogue adds nothing.
void InventoryManager::GainColection(const std::string& colectionName) {
    if (ContainInventory(colectionName)) {
        ShowMessage("已经拥有此收藏品！");
    } else if (const Colection* colection = FindGood<Colection>(colectionName)) {
        // Applied at the moment of gain, behind the ownership test above, so the same bonus is not
        // added twice. LoadStock does not come through here.
        DoColectionEffect(*colection);
        MyInventoryList.push_back(std::make_shared<Inventory>(colectionName, 1));
    }
    // Stands outside the branches, so a bicycle that was already owned asks for the achievement as
    // well.
    if (IsBicycle(colectionName))
        if (AchivementManager* a = AchivementManager::Instance.get()) a->DoAchivement("有车一族");
}

// Turns an effect text of the form key：value into a gain on one of the player's buffs. Without a
// player, nothing is applied.
void InventoryManager::DoColectionEffect(const Colection& colection) {
    Player* player = Player::Instance.get();
    if (!player) return;
    BuffValue& buff = player->buffValue;
    auto [key, value] = SplitItem(colection.ColectionEffect);
    if (key == "钓鱼值") {
        // This key's value is read as a whole number, the others as floats. "钓鱼值：5" gains 5.0; a
        // value that cannot be read gains nothing.
        if (auto v = ParseXmlInt(value)) buff.Gain(buff.钓鱼值, static_cast<float>(*v));
        return;
    }
    // The key picks the target field, so parsing and gaining are written once below. Key and field
    // names are not always equal: 作物自然增长量 goes to 作物自然生长量. An unknown key leaves this null and has
    // no effect.
    float* field = nullptr;
    if (key == "知识获取") field = &buff.教学知识获取;
    else if (key == "最大体力") field = &buff.最大体力;
    else if (key == "额外收获值") field = &buff.额外收获值;
    else if (key == "作物自然增长量") field = &buff.作物自然生长量;
    else if (key == "教学进度获取") field = &buff.教学进度获取;
    else if (key == "地图移动消耗") field = &buff.地图移动消耗;
    else if (key == "浇水效果") field = &buff.浇水效果;
    else if (key == "浇水消耗") field = &buff.浇水消耗;
    if (!field) return;
    if (auto v = ParseXmlFloat(value)) buff.Gain(*field, *v);
}

// All tests come before the subtraction, so a refusal leaves the stock as it was. With 5 held,
// losing 6 returns false, losing 3 leaves 2, and losing 5 erases the entry. Taking the pointer by
// value keeps the entry alive through the erase.
bool InventoryManager::LoseGood(std::shared_ptr<Inventory> good, int i) {
    if (!good || good->Amout < i) return false;
    // Compares pointers, not names: an equal entry from an earlier stock, such as one held since
    // before LoadStock, is not found.
    auto it = std::find(MyInventoryList.begin(), MyInventoryList.end(), good);
    if (it == MyInventoryList.end()) return false;
    good->Amout -= i;
    if (good->Amout == 0) MyInventoryList.erase(it);
    return true;
}

// Works on the first entry of that display name only. Two caught fish of one kind, with 1 each, do
// not cover a loss of 2.
bool InventoryManager::LoseGood(const std::string& GoodName, int i) { return LoseGood(GetInventory(GoodName), i); }

std::shared_ptr<Inventory> InventoryManager::GetInventory(const std::string& GoodName) const {
    for (const auto& entry : MyInventoryList)
        if (entry->GetGoodName() == GoodName) return entry;
    return nullptr;
}

// The first matching entry decides and amounts are not summed across entries. This is the same
// entry LoseGood by name would draw on, so the two agree.
bool InventoryManager::ContainGood(const std::string& GoodName, int i) const {
    for (const auto& entry : MyInventoryList)
        if (entry->GetGoodName() == GoodName) return entry->Amout >= i;
    return false;
}

// Unlike ContainGood, this goes on past an entry holding 0 and finds a later one that still has
// units.
bool InventoryManager::ContainInventory(const std::string& GoodName) const {
    for (const auto& entry : MyInventoryList)
        if (entry->GetGoodName() == GoodName && entry->Amout > 0) return true;
    return false;
}

// Tests the record's GoodType alone, not its class. The result shares its entries with the stock,
// so changed amounts show on both sides.
InventoryList InventoryManager::GetOneTypeInventory(GoodType goodType) const {
    InventoryList out;
    for (const auto& entry : MyInventoryList) {
        const Good* good = FindRecord(entry->GetGoodName());
        if (good && good->goodType == goodType) out.push_back(entry);
    }
    return out;
}

InventoryList InventoryManager::GetOneTypeInventory(FarmProduceType farmProduceType) const {
    InventoryList out;
    for (const auto& entry : MyInventoryList) {
        eng::Log::Debug("elemnt.GoodName" + entry->GoodName);
        // Looked up by display name, so a caught fish is matched to its catalogue record and can
        // be listed under 鱼类.
        const Good* good = FindRecord(entry->GetGoodName());
        if (!good || good->goodType != GoodType::农产品) continue;
        auto produce = dynamic_cast<const FarmProduce*>(good);
        if (produce && produce->produceType == farmProduceType) out.push_back(entry);
    }
    return out;
}

InventoryList InventoryManager::GetOneTypeInventory(ConsumableType consumableType) const {
    InventoryList out;
    for (const auto& entry : MyInventoryList) {
        const Good* good = FindRecord(entry->GetGoodName());
        if (!good || good->goodType != GoodType::消耗品) continue;
        auto consumable = dynamic_cast<const Consumable*>(good);
        // Both the kind and the class have to fit; a record that LoadGoods warned about is dropped
        // here.
        if (consumable && consumable->consumableType == consumableType) out.push_back(entry);
    }
    return out;
}

// Copies the values out of the shared entries, so later gains and losses do not reach the saved
// list.
std::vector<Inventory> InventoryManager::StockForSave() const {
    std::vector<Inventory> out;
    out.reserve(MyInventoryList.size());
    for (const auto& entry : MyInventoryList) out.push_back(*entry);
    return out;
}

// The new list is built in full before it replaces the old one. Panels still holding old entries
// can read them, but LoseGood refuses them.
void InventoryManager::LoadStock(const std::vector<Inventory>& saved) {
    InventoryList stock;
    stock.reserve(saved.size());
    bool bicycle = false;
    for (const Inventory& entry : saved) {
        stock.push_back(std::make_shared<Inventory>(entry));
        // Collected in a flag so that a stock with both bicycles asks for the achievement once.
        bicycle = bicycle || IsBicycle(entry.GetGoodName());
    }
    MyInventoryList = std::move(stock);
    if (bicycle)
        if (AchivementManager* a = AchivementManager::Instance.get()) a->DoAchivement("有车一族");
}

// Every refusal comes before LoseGood, so a snack that is not eaten costs neither the item nor one
// of the day's turns. Only effects with the key 体力 do anything.
void InventoryManager::UseUsableProduct(std::shared_ptr<Inventory> inventory) {
    if (!inventory) return;
    const Good* good = FindRecord(inventory->GoodName);
    if (!good || good->goodType != GoodType::可使用品) return;
    auto usable = dynamic_cast<const UsableProduct*>(good);
    if (!usable) return;
    auto [key, value] = SplitItem(usable->UseEffect);
    if (key != "体力") return;
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return;
    if (!gm->CheckGlobalTime(GlobalString::吃过零食了, 2)) {
        TeacherSays("今天吃太多这些了，真的吃不下啦。");
        return;
    }
    // A value that cannot be read counts as 0 points.
    int points = ParseXmlInt(value).value_or(0);
    Player* player = Player::Instance.get();
    // At full strength a snack would give nothing: it stays in the bag, and the day's count with it.
    if (player && points > 0 && player->ActionPoint >= player->MaxActionPoint()) {
        ShowMessage("体力已经满了，留着以后再吃吧。");
        return;
    }
    // Taken from the stock before strength is given: an entry that has already left the stock
    // stops here and gives nothing.
    if (!LoseGood(inventory, 1)) return;
    const int before = player ? player->ActionPoint : 0;
    if (player) player->ActionPointRecover(points);
    // With a player present, the message names the measured change in strength, not the snack's
    // nominal points, so the two may differ near the maximum.
    ShowMessage(RecoveryLine(player ? player->ActionPoint - before : points));
    // Counted last, once a snack has really been eaten.
    gm->AddGlobalTime(GlobalString::吃过零食了, 1);
}

}  // namespace game

// The autoplay player's errands in free time: each day the seed picks a few things to do on
// purpose (buying at the shops, selling at the market stall, cooking, popcorn, the plot, fishing,
// a chat with a villager, the notice board, a commission carried to its villager), within the
// teacher's money and action points. The errands lead the day's outings; the rows below make the
// shops, the kitchen, the popcorn pot, the goods picker and the villagers' options serve them.
// Whatever an errand cannot do is left to the main table's rows (which close the screen), so no
// errand ever holds the day up.
#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>

#include "core/AchivementManager.h"
#include "app/AutoPlayer.h"
#include "app/AutoPlayerCareful.h"
#include "core/GameManager.h"
#include "core/GameScean.h"
#include "core/GameSceanManager.h"
#include "core/Player.h"
#include "core/SaveRanges.h"
#include "core/VillageLink.h"
#include "engine/Node.h"
#include "engine/ScrollView.h"
#include "engine/World.h"
#include "goods/CanteenPanelDisplay.h"
#include "goods/FishingManager.h"
#include "goods/Good.h"
#include "core/Inventory.h"
#include "goods/InventoryManager.h"
#include "goods/InventoryPanel.h"
#include "goods/MakePopCornPanel.h"
#include "goods/SelectOneTypeGoodPanel.h"
#include "students/AfterClass.h"
#include "core/DialogeManeger.h"
#include "village/Character.h"
#include "village/CharacterManager.h"
#include "village/WorldOptionsBox.h"

namespace game {

namespace {

using V = std::vector<std::string>;

InventoryManager* Goods() { return InventoryManager::Instance.get(); }

// Units of a good held in one entry (commissions never add entries up); a fish by its kind.
int HeldInOneEntry(const std::string& good) {
    int best = 0;
    if (InventoryManager* m = Goods())
        for (const auto& e : m->MyInventoryList)
            if (e && e->GetGoodName() == good) best = std::max(best, e->Amout);
    return best;
}

int HeldOfKind(FarmProduceType kind) {
    int n = 0;
    if (InventoryManager* m = Goods())
        for (const auto& e : m->GetOneTypeInventory(kind)) n += e ? e->Amout : 0;
    return n;
}

// What one purchase of a good costs at its counter (fertiliser comes in packs).
int PriceOf(const std::string& good) {
    InventoryManager* m = Goods();
    const Good* g = m ? m->GetGood(good) : nullptr;
    return g ? static_cast<int>(g->Price) * InventoryManager::UnitsBoughtAtOnce(*g) : 1 << 20;
}

// The most nourishing good of a stall whose n units the money pays for (the fallback without one).
std::string MostNourishing(const std::vector<std::string>& stall, int n, int money, const std::string& fallback) {
    InventoryManager* m = Goods();
    std::string best = fallback;
    int most = -1;
    for (const std::string& name : stall) {
        const FarmProduce* g = m ? m->FindGood<FarmProduce>(name) : nullptr;
        if (g && PriceOf(name) * n <= money && g->NutritiveValue > most) {
            most = g->NutritiveValue;
            best = name;
        }
    }
    return best;
}

// The nourishment a stock entry brings to a meal, as the kitchen counts it (a fish by its weight).
int NourishmentOf(const Inventory& e) {
    InventoryManager* m = Goods();
    const FarmProduce* g = m ? m->FindGood<FarmProduce>(e.GetGoodName()) : nullptr;
    if (!g) return 0;
    if (g->produceType == FarmProduceType::鱼类 && e.inventoryType == InventoryType::鱼) return FishingManager::GetFishNutrition(e.GoodName);
    return g->NutritiveValue;
}

bool Unlocked(const char* achievement) {
    AchivementManager* a = AchivementManager::Instance.get();
    return !a || a->CheckAchivementIsAchived(achievement);
}

// The meals of its own that unlock achievements: a feast (nourishment 280 or more) and a light
// meal (44 or less). The careful player's everyday meal of its own is its purpose "feast" too:
// the richest it can make.
constexpr int kFeast = 280, kLight = 44;
// A fish or meat this nourishing is kept for a feast; this light, for a light meal.
constexpr int kFeastMeat = 110, kLightMeat = 20;

// Whether the careful player, hunting achievements, keeps a stock entry for a meal of its own
// rather than selling it or cooking it for the class.
bool KeptForAMeal(const Inventory& e) {
    InventoryManager* m = Goods();
    const FarmProduce* g = m ? m->FindGood<FarmProduce>(e.GetGoodName()) : nullptr;
    if (!g || g->produceType == FarmProduceType::蔬菜) return false;
    int n = NourishmentOf(e);
    return (n >= kFeastMeat && !Unlocked("满汉全席")) || (n <= kLightMeat && !Unlocked("为了减肥"));
}

// The nourishment of held produce of one side of the meal (vegetables, or meat and fish), one
// figure per unit, most nourishing first.
std::vector<int> HeldNourishment(bool vegetables) {
    std::vector<int> out;
    if (InventoryManager* m = Goods())
        for (const auto& e : m->MyInventoryList) {
            const FarmProduce* g = e ? m->FindGood<FarmProduce>(e->GetGoodName()) : nullptr;
            if (!g || (g->produceType == FarmProduceType::蔬菜) != vegetables) continue;
            for (int k = 0; k < e->Amout && k < 4; ++k) out.push_back(NourishmentOf(*e));
        }
    std::sort(out.rbegin(), out.rend());
    return out;
}

// The shop counter that sells a good, with the operation that opens it.
struct Counter {
    const char* place;
    const char* thing;
    const char* operation;
};
std::optional<Counter> CounterFor(const std::string& good) {
    InventoryManager* m = Goods();
    if (!m) return std::nullopt;
    auto sells = [&](const std::vector<std::string>& list) { return std::find(list.begin(), list.end(), good) != list.end(); };
    if (sells(m->MeatStore)) return Counter{"集市", "肉铺", "买肉"};
    if (sells(m->VegetableStore)) return Counter{"集市", "菜摊", "买菜"};
    if (sells(m->杂货店)) return Counter{"村口", "杂货店", "买东西"};
    if (sells(m->印刷厂)) return Counter{"印刷厂", "印刷厂柜台", "印刷厂买东西"};
    return std::nullopt;
}

// The villagers' chats, by operation.
const std::set<std::string> kChats = {"刘大妈聊天", "请教钓鱼",   "李二狗问路", "陶老探讨学问", "何厂长抱怨",
                                      "和小芳一起玩", "陈奶奶谈心", "农民交谈",   "老农请教种植", "增进感情"};

// Dialogues, guides, event boxes and covers come first: the errands' rows wait for them.
bool Calm(const std::map<std::string, eng::Node*>& screens) {
    for (const char* s : {"DialougeBox", "InductionPanel", "InductionBox", "RewardAndEventBox", "BlackCover", "CernterOption"})
        if (screens.count(s)) return false;
    DialogeManeger* d = DialogeManeger::Instance.get();
    return !d || !d->isWorking;
}

// Every active node of that name below scope, in the order the player's look-up walks them.
void Named(eng::Node* n, const std::string& name, std::vector<eng::Node*>& out) {
    if (!n->activeSelf()) return;
    if (n->name() == name) {
        out.push_back(n);
        return;
    }
    for (size_t i = 0; i < n->childCount(); ++i) Named(n->child(i), name, out);
}

// A row or cell of a scrolled list brought to the middle of its viewport, as the player's drag
// would bring it (the drag's screen distance through the viewport's matrix): lists longer than
// their viewport (the grocery's goods, a stock of many seeds) have entries out of sight.
void ScrollIntoView(eng::Node* n) {
    eng::ScrollView* view = nullptr;
    for (eng::Node* p = n->parent(); p && !view; p = p->parent()) view = p->GetComponent<eng::ScrollView>();
    if (!view || AutoPlayer::Tappable(n)) return;
    eng::World::Layout();
    eng::Rect v = view->node()->ScreenRect(), r = n->ScreenRect();
    eng::Vec2 drag{(v.x + v.w / 2) - (r.x + r.w / 2), (v.y + v.h / 2) - (r.y + r.h / 2)};
    view->ScrollBy(view->node()->WorldMatrix().Inverse().ApplyVector(drag));
}

// How the player names one node among others of its name: "name#k".
std::string Ref(eng::Node* scope, eng::Node* target) {
    std::vector<eng::Node*> all;
    Named(scope, target->name(), all);
    auto it = std::find(all.begin(), all.end(), target);
    if (it == all.end()) return target->name();
    return target->name() + "#" + std::to_string(it - all.begin());
}

}  // namespace

std::string AutoPlayer::RefOf(eng::Node* scope, eng::Node* target) { return Ref(scope, target); }

bool AutoPlayer::BeyondMeans(eng::Node* option) {
    auto* d = option ? option->GetComponent<WorldOptionDisplay>() : nullptr;
    const Player* p = Player::Instance.get();
    return d && p && (d->thisWorldOption.MoneyConsum > p->Money || d->thisWorldOption.ActionPointConsum > p->ActionPoint);
}

eng::Node* AutoPlayer::FindNamed(eng::Node* scope, const std::string& choice) {
    size_t hash = choice.rfind('#');
    if (hash == std::string::npos || hash + 1 >= choice.size() ||
        choice.find_first_not_of("0123456789", hash + 1) != std::string::npos)
        return scope->FindInDescendants(choice, true);
    std::vector<eng::Node*> all;
    Named(scope, choice.substr(0, hash), all);
    size_t k = static_cast<size_t>(std::atoi(choice.c_str() + hash + 1));
    return k < all.size() ? all[k] : nullptr;
}

void AutoPlayer::PlanErrands(Context& c) {
    errands_.clear();
    purpose_ = {};
    Player* p = Player::Instance.get();
    InventoryManager* goods = Goods();
    if (!p || !goods) return;
    int money = p->Money;
    std::vector<std::vector<Errand>> bundles;
    // A shopping trip: every good wanted at one counter goes into one purpose. It keeps 50 back.
    const int spendable = money - 50;
    auto shop = [&](std::vector<Errand>& b, const std::string& good, int n) {
        std::optional<Counter> at = CounterFor(good);
        if (!at || PriceOf(good) * n > spendable) return false;
        for (Errand& e : b)
            if (e.thing == at->thing) {
                e.buy.emplace_back(good, HeldInOneEntry(good) + n);
                return true;
            }
        Errand e{at->place, at->thing, at->operation, "shop"};
        e.buy.emplace_back(good, HeldInOneEntry(good) + n);
        b.push_back(std::move(e));
        return true;
    };

    // The notice board, and the commissions it tells of.
    if (VillageLink::Notes() > 0) bundles.push_back({Errand{"村口", "公告栏", "", "notice"}});
    if (CharacterManager* people = CharacterManager::Instance.get()) {
        std::set<std::string> asked;
        for (const CharacterDelegate& d : people->TodayDelegate) {
            if (!asked.insert(d.CharacterName).second) continue;
            Character* who = people->GetCharacter(d.CharacterName);
            if (!who || !who->CurrentCharacterStat) continue;
            static const std::map<std::string, std::string> kDeliveries = {
                {"刘大妈要鱼", "刘大妈给鱼"}, {"老张要鱼饵", "老张给鱼饵"},   {"李二狗要口粮", "李二狗给口粮"}, {"陶老要肉", "陶老给肉"},
                {"肥波委托", "卖给肥波"},     {"何厂长要帮忙", "何厂长帮忙"}, {"陈奶奶要帮忙", "陈奶奶帮忙"},   {"老农要帮忙", "老农帮忙"}};
            auto op = kDeliveries.find(d.DelegateName);
            if (op == kDeliveries.end()) continue;
            Errand deliver{who->CurrentCharacterStat->PlaceName, d.CharacterName, op->second, "deliver"};
            std::vector<Errand> b;
            size_t colon = d.Need.find("：");
            if (colon != std::string::npos) {
                std::string good = d.Need.substr(0, colon);
                int n = std::atoi(d.Need.c_str() + colon + std::string("：").size());
                if (HeldInOneEntry(good) < n) {
                    const FarmProduce* produce = goods->FindGood<FarmProduce>(good);
                    if (produce && produce->produceType == FarmProduceType::鱼类) {
                        if (goods->GetOneTypeInventory(ConsumableType::鱼饵).empty() && !shop(b, "普通鱼饵", 3)) continue;
                        b.push_back({"湖边", "钓鱼", "", "fish"});
                    }
                    else if (!shop(b, good, n)) continue;  // found on the road only: when it is held
                }
            }
            b.push_back(std::move(deliver));
            bundles.push_back(std::move(b));
        }
        // A chat with a villager who is out today.
        std::vector<Character*> out;
        for (const auto& v : people->CharacterList)
            if (v && v->CurrentCharacterStat && !v->CurrentCharacterStat->PlaceName.empty()) out.push_back(v.get());
        if (careful_) {
            // The favourites first, and of them first those whose bond has not started, the one
            // nearest to it leading (its relationship shows in the chat).
            auto rank = [](Character* v) {
                if (!v->IsFavorite) return 2;
                return v->CharacterFetters && v->CharacterFetters->CurrentLevel == 0 ? 0 : 1;
            };
            auto missing = [](Character* v) { return v->CharacterFetters ? v->CharacterFetters->GetNextFetterRelationshipNeed() - v->Relationship : 0; };
            std::stable_sort(out.begin(), out.end(), [&](Character* a, Character* b) {
                if (rank(a) != rank(b)) return rank(a) < rank(b);
                return rank(a) == 0 && missing(a) < missing(b);
            });
            for (Character* v : out) bundles.push_back({Errand{v->CurrentCharacterStat->PlaceName, v->characterName, "", "chat"}});
        } else if (!out.empty()) {
            Character* v = out[static_cast<size_t>(c.rng.Index(out.size()))];
            bundles.push_back({Errand{v->CurrentCharacterStat->PlaceName, v->characterName, "", "chat"}});
        }
    }
    // A meal, alone or for the class, from the stock or from the market first.
    {
        bool forClass = careful_ || c.rng.Range(0, 2) == 0;
        PlayerProperty* cook = p->GetPlayerProperty(PlayerPropertyType::厨);
        // The careful player knows the class needs a better cook, and cooks for no gloomy class.
        bool able = !careful_ || (cook && cook->CurrentLevel > 2 && !HuntingGloom(true));
        CookingLimits l = LimitsOf(forClass ? CookingMode::和同学们一起吃 : CookingMode::自己吃);
        std::vector<Errand> b;
        int veg = HeldOfKind(FarmProduceType::蔬菜), meat = HeldOfKind(FarmProduceType::肉类) + HeldOfKind(FarmProduceType::鱼类);
        std::string vegGood = "白菜", meatGood = "猪肉";
        if (careful_) {
            // The careful cook buys the most nourishing the stalls sell that the money pays for,
            // beyond what it saves towards the next repair (while saving, the plain goods).
            int spare = money - std::max(100, careful::RepairSavings());
            vegGood = MostNourishing(goods->VegetableStore, l.vegetables, spare, vegGood);
            meatGood = MostNourishing(goods->MeatStore, l.meat, spare - PriceOf(vegGood) * l.vegetables, meatGood);
            if (spare >= 0) veg = meat = 0;  // saving, it cooks from the stock first
        }
        bool ok = able && (veg >= l.vegetables || shop(b, vegGood, l.vegetables - veg)) && (meat >= l.meat || shop(b, meatGood, l.meat - meat));
        if (ok) {
            b.push_back({"厨房", "灶台", forClass ? "做饭和孩子们一起吃" : "做饭", "cook"});
            bundles.push_back(std::move(b));
        }
    }
    // Popcorn for the lesson board.
    if (!HuntingGloom(true)) {
        std::vector<Errand> b;
        if (HeldInOneEntry("玉米") >= MakePopCornPanel::kCorn || shop(b, "玉米", MakePopCornPanel::kCorn)) {
            b.push_back({"厨房", "爆米花锅", "做零食", "popcorn"});
            bundles.push_back(std::move(b));
        }
    }
    // Produce or fish to sell, the plot and the lake.
    if (HeldOfKind(FarmProduceType::蔬菜) + HeldOfKind(FarmProduceType::鱼类) > 0) bundles.push_back({Errand{"集市", "收购摊", "出售蔬菜", "sell"}});
    bundles.push_back({Errand{"操场", "菜地", "", "farm"}});
    // Fishing takes bait: the grocery's when none is held.
    {
        int bait = 0;
        for (const auto& e : goods->GetOneTypeInventory(ConsumableType::鱼饵)) bait += e ? e->Amout : 0;
        std::vector<Errand> b;
        // Hunting big fish, the careful player baits with the better bait.
        if (bait > 0 || shop(b, Hunting() ? "高级鱼饵" : "普通鱼饵", 3)) {
            b.push_back({"湖边", "钓鱼", "", "fish"});
            bundles.push_back(std::move(b));
        }
    }

    if (careful_) {
        // The careful player does them all, the repair and its stock of exercise books, seeds and
        // the better bicycle first, and sells the catch last.
        std::vector<std::vector<Errand>> first;
        if (careful::RepairAffordable()) first.push_back({Errand{"办公室", "修缮学校", "", "repair"}});
        std::vector<Errand> stock;
        // Twice as many, and bought first, while a gloomy class is still to be hunted: its extra
        // lessons take the whole class.
        const bool gloomAhead = classes_.size() >= static_cast<size_t>(careful::kGloomClasses) && !Unlocked("痛苦面具");
        const int books = gloomAhead ? 12 : 6;
        if (HeldInOneEntry(afterclass::kLessonGood) < books) {
            std::vector<Errand> b;
            int wanted = books - HeldInOneEntry(afterclass::kLessonGood);
            // Short of money, the gloomy class still gets the books the money pays for.
            if (gloomAhead) wanted = std::min(wanted, spendable / PriceOf(afterclass::kLessonGood));
            if (wanted > 0) shop(gloomAhead ? b : stock, afterclass::kLessonGood, wanted);
            if (!b.empty()) first.push_back(std::move(b));
        }
        // Seeds of several kinds, for a harvest of many.
        if (goods->GetOneTypeInventory(ConsumableType::种子).empty())
            for (const char* seed : {"白菜种子", "萝卜种子", "土豆种子", "玉米种子", "南瓜种子", "辣椒种子"}) shop(stock, seed, 2);
        bool bicycle = goods->ContainInventory("老旧自行车") || goods->ContainInventory("凤凰自行车");
        if (!bicycle && money >= 400) first.insert(first.begin(), std::vector<Errand>{Errand{"集市", "修车摊", "购买二手车", "bicycle"}});
        // The better bicycle from the money above what the next repair needs.
        if (!goods->ContainInventory("凤凰自行车") && money - PriceOf("凤凰自行车") >= careful::RepairSavings())
            shop(stock, "凤凰自行车", 1);
        // Snacks for the days the points run short: the most filling the money affords.
        if (careful::SnacksHeld() < 4) {
            bool bought = false;
            for (const char* snack : {"饼干", "汽水"})
                if (!bought && PriceOf(snack) * 4 <= money / 5) bought = shop(stock, snack, 4);
        }
        // The better fertiliser, once the teacher can fertilise, from the money above the savings.
        if (p->buffValue.HasFeature("施肥") && goods->GetOneTypeInventory(ConsumableType::肥料).empty() &&
            money - PriceOf("金坷垃") >= careful::RepairSavings())
            shop(stock, "金坷垃", 1);
        // The favourite villagers' chats lead while the points are fresh (some cost ten or more).
        for (auto& b : bundles)
            if (b.size() == 1 && b.front().purpose == "chat")
                if (Character* who = CharacterManager::Instance ? CharacterManager::Instance->GetCharacter(b.front().thing) : nullptr;
                    who && who->IsFavorite)
                    first.push_back(std::move(b));
        if (!stock.empty()) first.push_back(std::move(stock));
        for (auto& b : bundles)
            if (!b.empty()) first.push_back(std::move(b));
        {
            // A meal of its own every day, which gives back action points and trains the cook
            // until the class can be cooked for: the richest it can make (once its classes are
            // secure, once the lightest, and a feast when the stock makes one), from the stock
            // first, then through the day's points.
            std::vector<Errand> meal;
            float gain = 1.0f + p->buffValue.营养价值;
            std::vector<int> veg = HeldNourishment(true), meat = HeldNourishment(false);
            auto nourishing = [&](const std::string& good) {
                const FarmProduce* g = goods->FindGood<FarmProduce>(good);
                return g ? g->NutritiveValue : 0;
            };
            auto cooked = [&](int sum) { return HeldInt(gain * static_cast<float>(sum), 0); };
            int spare = money - std::max(150, careful::RepairSavings());
            std::string rich = MostNourishing(goods->VegetableStore, 2, spare, "白菜"), plain = "辣椒";
            std::string meatGood = MostNourishing(goods->MeatStore, 1, spare, "鸡肉");
            if (Hunting() && !Unlocked("为了减肥") && !meat.empty()) {
                std::vector<int> light = veg;
                light.insert(light.end(), 2, nourishing(plain));
                std::sort(light.begin(), light.end());
                size_t n = veg.size();
                bool buy = n < 2 || veg[n - 1] + veg[n - 2] > light[0] + light[1];
                if (cooked(meat.back() + light[0] + light[1]) <= kLight && (!buy || shop(meal, plain, 2)))
                    meal.push_back({"厨房", "灶台", "做饭", "light"});
            }
            if (meal.empty()) {
                std::vector<int> best = veg;
                best.insert(best.end(), 2, nourishing(rich));
                std::sort(best.rbegin(), best.rend());
                bool buyVeg = veg.size() < 2 || veg[0] + veg[1] < best[0] + best[1];
                int top = std::max(meat.empty() ? 0 : meat.front(), nourishing(meatGood));
                bool buyMeat = meat.empty() || meat.front() < top;
                if (Hunting() && !Unlocked("满汉全席") && cooked(top + best[0] + best[1]) >= kFeast) {
                    if ((!buyVeg || shop(meal, rich, 2)) && (!buyMeat || shop(meal, meatGood, 1))) meal.push_back({"厨房", "灶台", "做饭", "feast"});
                } else if (veg.size() >= 2 && !meat.empty()) {
                    meal.push_back({"厨房", "灶台", "做饭", "feast"});
                } else if (money >= 200 && (veg.size() >= 2 || shop(meal, rich, 2)) && (!meat.empty() || shop(meal, meatGood, 1))) {
                    meal.push_back({"厨房", "灶台", "做饭", "feast"});
                }
            }
            if (!meal.empty() && meal.back().place == "厨房") {
                // A meal from the stock comes first: the points it gives back pay for the day.
                bool fromStock = meal.size() == 1;
                if (fromStock) first.insert(first.begin(), std::move(meal));
                else first.push_back(std::move(meal));
            }
        }
        if (Hunting()) first.push_back({Errand{"山脚", "上山的路", "上山", "climb"}});
        first.push_back({Errand{"集市", "收购摊", "出售蔬菜", "sell"}});
        for (auto& b : first)
            for (Errand& e : b) errands_.push_back(std::move(e));
        return;
    }
    // Two or three of them today, chosen by the seed.
    for (size_t i = bundles.size(); i > 1; --i) std::swap(bundles[i - 1], bundles[static_cast<size_t>(c.rng.Index(i))]);
    size_t n = std::min(bundles.size(), static_cast<size_t>(c.rng.Range(2, 4)));
    for (size_t i = 0; i < n; ++i)
        for (Errand& e : bundles[i]) errands_.push_back(std::move(e));
}

std::vector<std::string> AutoPlayer::ErrandPlaces() const {
    std::vector<std::string> out;
    for (const Errand& e : errands_)
        if (out.empty() || out.back() != e.place) out.push_back(e.place);
    return out;
}

std::vector<std::string> AutoPlayer::ErrandThingsHere(const std::string& place) const {
    std::vector<std::string> out;
    for (const Errand& e : errands_)
        if (!e.tapped && e.place == place && (!visitTapped_.count(e.thing) || (careful_ && TappedForErrand(e.thing))))
            out.push_back("@" + e.thing);
    return out;
}

void AutoPlayer::ErrandTapped(const std::string& place, const std::string& thing) {
    if (findsHere_.count(thing)) findOffered_ = true;
    for (Errand& e : errands_)
        if (!e.tapped && e.place == place && e.thing == thing) {
            e.tapped = true;
            if (e.operation.empty() && e.purpose != "chat") e.done = true;  // the screen's own rows do the rest
            return;
        }
}

bool AutoPlayer::TappedForErrand(const std::string& thing) const {
    return std::any_of(errands_.begin(), errands_.end(), [&](const Errand& e) { return e.tapped && e.thing == thing; });
}

int AutoPlayer::ErrandCostAt(const std::string& place) const {
    for (const Errand& e : errands_)
        if (!e.done && !e.tapped && e.place == place) return e.purpose == "chat" ? 10 : e.purpose == "climb" ? 25 : 0;
    return 0;
}

std::vector<AutoPlayer::Entry> AutoPlayer::VillageEntries() {
    return {
        // The villagers' and things' options: the one today's errand came for.
        {"WorldOptionsBox",
         [](Context& c) {
             AutoPlayer& pl = c.player;
             auto* box = c.screen->GetComponent<WorldOptionsBox>();
             GameSceanManager* places = GameSceanManager::Instance.get();
             GameScean* here = places ? places->CurrentGameScean.get() : nullptr;
             if (!box || !here) return V{};
             for (Errand& e : pl.errands_) {
                 if (e.done || e.place != here->PlaceName) continue;
                 // The careful player answers for the thing it tapped (a second errand at the
                 // same thing waits for its own tap, while this box fades out).
                 if (pl.careful_ && !e.tapped) continue;
                 // A careful chat takes the bond's next step when the box offers it.
                 bool bond = false;
                 if (pl.careful_ && e.purpose == "chat")
                     for (WorldOptionDisplay* d : box->worldOptionDisplaysList)
                         bond = bond || (d && d->node()->activeInHierarchy() && d->thisWorldOption.OptionDecritp == "增进感情");
                 for (WorldOptionDisplay* d : box->worldOptionDisplaysList) {
                     if (!d || !d->node()->activeInHierarchy()) continue;
                     const std::string& op = d->thisWorldOption.OptionDecritp;
                     bool fits = e.operation.empty() ? e.purpose == "chat" && kChats.count(op) && (!bond || op == "增进感情") : op == e.operation;
                     if (!fits) continue;
                     // What the money or the points no longer pay is left for another day.
                     if (pl.careful_ && AutoPlayer::BeyondMeans(d->node())) {
                         e.done = true;
                         break;
                     }
                     if (pl.careful_) {
                         // The careful player waits for the option to come in, and then lets the
                         // box go out before it taps on any box again.
                         pl.answeredAt_ = pl.frame_;
                         if (!AutoPlayer::Tappable(d->node())) return V{};
                     }
                     e.done = true;
                     pl.purpose_ = e;
                     pl.errandLog_.push_back(e.purpose + " " + op);
                     return V{d->node()->name()};
                 }
             }
             return V{};
         }},
        // A shop: the errand's goods, one press at a time, while the money lasts; the market
        // stall: one unit of what is held.
        {"InventoryPanel",
         [](Context& c) {
             AutoPlayer& pl = c.player;
             auto* panel = c.screen->GetComponent<InventoryPanel>();
             InventoryDisplay* list = panel ? panel->inventoryDisplay : nullptr;
             Player* p = Player::Instance.get();
             if (!list || !p || !Calm(pl.screens_) || (pl.purpose_.purpose != "shop" && pl.purpose_.purpose != "sell")) return V{};
             if (++pl.purpose_.presses > 40) return V{};
             ItemDislplay* selected = list->CurrentSelectItem.get();
             auto press = [&](ItemDislplay* row) {
                 ScrollIntoView(row->node());
                 if (selected != row) return V{Ref(c.screen, row->node())};
                 eng::Node* btn = list->node()->FindInDescendants("SingleBtn", true);
                 return btn ? V{Ref(c.screen, btn)} : V{};
             };
             if (pl.purpose_.purpose == "sell") {
                 for (ItemDislplay* row : list->Rows())
                     if (row && row->ThisInventory && row->ThisInventory->Amout > 0 && !(pl.Hunting() && KeptForAMeal(*row->ThisInventory))) {
                         if (selected == row) pl.purpose_ = {};  // this press sells it
                         return press(row);
                     }
                 pl.purpose_ = {};
                 return V{};
             }
             for (auto& [good, target] : pl.purpose_.buy) {
                 if (target <= 0 || HeldInOneEntry(good) >= target) continue;
                 if (p->Money < PriceOf(good)) {
                     target = 0;
                     continue;
                 }
                 for (ItemDislplay* row : list->Rows())
                     if (row && row->ThisInventory && row->ThisInventory->GoodName == good) return press(row);
                 target = 0;  // not sold here
             }
             pl.purpose_ = {};
             return V{};
         }},
        // The kitchen: vegetables, then meat or fish, up to the meal's counts, then the stove.
        {"CanteenPanelDisplay",
         [](Context& c) {
             AutoPlayer& pl = c.player;
             auto* panel = c.screen->GetComponent<CanteenPanelDisplay>();
             FoodBox* box = panel ? panel->box : nullptr;
             InventoryManager* goods = Goods();
             const std::string& meal = pl.purpose_.purpose;
             if (!box || !goods || !Calm(pl.screens_) || (meal != "cook" && meal != "feast" && meal != "light") || box->MealCooked())
                 return V{};
             if (++pl.purpose_.presses > 30) return V{};
             CookingLimits l = LimitsOf(box->CurrentCookingMode);
             if (box->vegetableCount >= l.vegetables && box->meatCount >= l.meat) {
                 pl.purpose_ = {};
                 return V{"CookBtn"};
             }
             InventoryDisplay* list = box->FoodInventoryDisplay;
             if (!list) return V{};
             bool wantVeg = box->vegetableCount < l.vegetables;
             ItemDislplay* selected = list->CurrentSelectItem.get();
             std::vector<ItemDislplay*> rows = list->Rows();
             if (pl.careful_) {
                 // The careful cook takes the most nourishing (for its light meal the least), and
                 // leaves for the class what it keeps for a meal of its own.
                 if (meal == "cook" && pl.Hunting())
                     rows.erase(std::remove_if(rows.begin(), rows.end(),
                                               [](ItemDislplay* r) { return r && r->ThisInventory && KeptForAMeal(*r->ThisInventory); }),
                                rows.end());
                 auto worth = [](ItemDislplay* r) { return r && r->ThisInventory ? NourishmentOf(*r->ThisInventory) : 0; };
                 std::stable_sort(rows.begin(), rows.end(), [&](ItemDislplay* a, ItemDislplay* b) {
                     return meal == "light" ? worth(a) < worth(b) : worth(a) > worth(b);
                 });
             }
             for (ItemDislplay* row : rows) {
                 const FarmProduce* f = row && row->ThisInventory ? goods->FindGood<FarmProduce>(row->ThisInventory->GetGoodName()) : nullptr;
                 if (!f || row->ThisInventory->Amout <= 0 || (f->produceType == FarmProduceType::蔬菜) != wantVeg) continue;
                 if (selected != row) {
                     if (pl.careful_) ScrollIntoView(row->node());
                     return V{Ref(c.screen, row->node())};
                 }
                 eng::Node* btn = list->node()->FindInDescendants("SingleBtn", true);
                 return btn ? V{Ref(c.screen, btn)} : V{};
             }
             pl.purpose_ = {};  // not enough in the stock after all
             return V{};
         }},
        {"MakePopCornPanel",
         [](Context& c) {
             AutoPlayer& pl = c.player;
             if (!Calm(pl.screens_) || pl.purpose_.purpose != "popcorn") return V{};
             pl.purpose_ = {};
             if (pl.careful_) {
                 // The careful player makes popcorn only with the corn and the points for it.
                 const Player* teacher = Player::Instance.get();
                 InventoryManager* goods = Goods();
                 if (!teacher || teacher->ActionPoint < MakePopCornPanel::kActionPoints || !goods ||
                     !goods->ContainGood("玉米", MakePopCornPanel::kCorn))
                     return V{"CloseBtn"};
             }
             return V{"MakeBtn"};
         }},
        // The goods picker (the plot's seeds and fertiliser, the lake's bait): once the screens
        // below it are still, a good that is there, then 确定; with nothing to pick it is closed.
        {"SelectOneTypeGoodPanel",
         [](Context& c) {
             auto* panel = c.screen->GetComponent<SelectOneTypeGoodPanel>();
             if (!panel || !Calm(c.player.screens_)) return V{};
             if (ShowGood* chosen = panel->CurrentSelect.get(); chosen && !chosen->isEmpty) return V{"ComfirmBtn"};
             std::vector<eng::Node*> cells, full;
             Named(c.screen, "ShowGood", cells);
             for (eng::Node* n : cells)
                 if (auto* g = n->GetComponent<ShowGood>(); g && !g->isEmpty) full.push_back(n);
             if (full.empty()) return V{"CloseBtn"};
             eng::Node* cell = full[static_cast<size_t>(c.rng.Index(full.size()))];
             if (c.player.Hunting()) {
                 // Hunting big fish: the better bait (the dearest good offered).
                 auto price = [](eng::Node* n) {
                     auto* g = n->GetComponent<ShowGood>();
                     return g && g->thisInventory ? PriceOf(g->thisInventory->GetGoodName()) : 0;
                 };
                 cell = *std::max_element(full.begin(), full.end(), [&](eng::Node* a, eng::Node* b) { return price(a) < price(b); });
             }
             ScrollIntoView(cell);
             return V{Ref(c.screen, cell)};
         }},
    };
}

}  // namespace game

// The villagers: the morning draw, presence at places, commissions with their deliveries and
// helps, bonds, and the villagers in the save.
#include <gtest/gtest.h>

#include <algorithm>

#include <map>
#include <set>

#include "core/GameSaver.h"
#include "core/SaveRanges.h"
#include "support/FullGameSave.h"
#include "engine/Log.h"
#include "village/DelegateActivity.h"
#include "village/VillagersFixture.h"

using namespace game;
using namespace testsupport;

namespace {

// Three requesters who walk with certainty on days they do not ask, and one with a festival.
std::string RequesterVillagers() {
    // A chance of 1 makes the state of a villager who does not ask certain. 老张 has the same state
    // name for walking and for asking, and 肥波 for the festival and for walking, so tests have to
    // look at the mode to tell these apart.
    return VillagerXml("陶老", true, StatXml("田间散步", "田野", "Random：1") + StatXml("山脚等人", "山脚", "Delegate：陶老要肉"),
                       FetterXml(1, 30, 10)) +
           VillagerXml("老张", true, StatXml("湖边钓鱼", "湖边", "Random：1") + StatXml("湖边钓鱼", "湖边", "Delegate：老张要鱼饵"),
                       FetterXml(1, 30, 10)) +
           VillagerXml("老农", true, StatXml("田里干活", "田野", "Random：1") + StatXml("田里帮忙", "田野", "Delegate：老农要帮忙"),
                       FetterXml(1, 30, 10)) +
           VillagerXml("肥波", false,
                       StatXml("村口闲逛", "村口", "EventDay：教师节") + StatXml("集市收饲料", "集市", "Delegate：肥波委托") +
                           StatXml("村口闲逛", "村口", "Random：1"));
}

// The state in which each requester must stand on a day he asks. The lookup with at() throws for a
// villager missing here, so a new requester above needs an entry too.
const std::map<std::string, std::string> kDelegateStat = {
    {"陶老", "山脚等人"}, {"老张", "湖边钓鱼"}, {"老农", "田里帮忙"}, {"肥波", "集市收饲料"}};

}  // namespace

TEST_F(VillagersTest, FirstDayStandsAtTheLastRandomStateWithoutRollingOrRequests) {
    // With both chances at 0 a roll would leave 陶老 without a state, so finding him at "二" under
    // every seed shows that the last Random state is taken without rolling.
    LoadVillagers(VillagerXml("陶老", true, StatXml("一", "田野", "Random：0") + StatXml("二", "山脚", "Random：0")) +
                  VillagerXml("肥波", false, StatXml("集市收饲料", "集市", "Delegate：肥波委托")));
    // 肥波 has only a Delegate state, so the first day has nothing to give him; this earlier state
    // shows that it is kept and not cleared.
    people->GetCharacter("肥波")->CurrentCharacterStat = std::make_shared<CharacterStat>(CharacterStat{"昨天", "村口", "Random：1"});
    // An old notice and an old commission, to show that the draw removes both even on a day that
    // posts none.
    Notes().push_back({"老张", "旧的告示"});
    Commission("老张", "老张要鱼饵", "蚯蚓：3", "$蚯蚓3条$");
    for (int seed : {1, 2, 3, 4, 5}) {
        rng.Seed(seed);
        SetDay(1, 1);
        people->DetaimineTodayCharacterStat();
        EXPECT_EQ(StatOf("陶老"), "二");
        EXPECT_EQ(StatOf("肥波"), "昨天");  // a new class's first day keeps what had no Random state
        EXPECT_TRUE(people->TodayDelegate.empty());
        EXPECT_TRUE(Notes().empty());
    }
}

TEST_F(VillagersTest, DrawOverSeedsPostsZeroToTwoRequestsEachWithItsNoticeAndState) {
    LoadVillagers(RequesterVillagers());
    std::map<size_t, int> counts;
    constexpr int kDays = 1000;
    for (int seed = 0; seed < kDays; ++seed) {
        rng.Seed(seed);
        // Any day but the first will do, since the first posts no requests. The date stays the
        // same and only the seed changes, so each pass is an independent draw.
        SetDay(1, 3);
        people->DetaimineTodayCharacterStat();
        const auto& today = people->TodayDelegate;
        ++counts[today.size()];
        ASSERT_LE(today.size(), 2u) << seed;
        // Asserted because the loop below reads the notices by the index of the commissions:
        // notice i belongs to commission i.
        ASSERT_EQ(Notes().size(), today.size()) << seed;
        std::set<std::string> asking;
        for (size_t i = 0; i < today.size(); ++i) {
            EXPECT_EQ(Notes()[i].Sender, today[i].CharacterName);
            // A request's name starts with its villager's, as "陶老要肉" does with "陶老"; the lengths
            // are in bytes on both sides.
            EXPECT_EQ(today[i].DelegateName.substr(0, today[i].CharacterName.size()), today[i].CharacterName);
            EXPECT_EQ(StatOf(today[i].CharacterName), kDelegateStat.at(today[i].CharacterName)) << seed;
            asking.insert(today[i].CharacterName);
        }
        // The set drops repeated names, so it is smaller than the list when one villager was drawn
        // twice.
        EXPECT_EQ(asking.size(), today.size()) << "two requests of one villager, seed " << seed;
        // The mode is compared, not the state's name, because 老张's two states share one name.
        for (const auto& c : people->CharacterList)
            if (!asking.count(c->characterName)) { EXPECT_EQ(c->CurrentCharacterStat->statMode, "Random：1") << seed; }
    }
    // 0, 1 and 2 requesters with 1/5, 3/5 and 1/5.
    EXPECT_NEAR(counts[0], kDays / 5, 50);
    // Of 1000 days about 200, 600 and 200 are expected. The margins are roughly four standard
    // deviations (about 13 and 15 days), and the seeds are fixed, so the counts repeat from run to
    // run.
    EXPECT_NEAR(counts[1], kDays * 3 / 5, 60);
    EXPECT_NEAR(counts[2], kDays / 5, 50);
}

TEST_F(VillagersTest, FestivalStatesAreNeverRequestersAndNeverRoll) {
    LoadVillagers(RequesterVillagers());
    for (int seed = 0; seed < 200; ++seed) {
        rng.Seed(seed);
        SetDay(2, 4, Festival::教师节);
        people->DetaimineTodayCharacterStat();
        EXPECT_EQ(StatOf("肥波"), "村口闲逛") << seed;
        // His festival state and his walking state are both called "村口闲逛"; the mode shows that the
        // festival one was taken.
        EXPECT_EQ(people->GetCharacter("肥波")->CurrentCharacterStat->statMode, "EventDay：教师节");
        for (const auto& d : people->TodayDelegate) EXPECT_NE(d.CharacterName, "肥波") << seed;
    }
}

TEST_F(VillagersTest, TheLastRandomStateDecidesWhateverTheFirstRollGave) {
    // The second state's roll settles the matter: with 0.3 he stands at "串门", otherwise he has no
    // state at all, even if the roll of 0.6 for "洗衣" had succeeded.
    LoadVillagers(VillagerXml("刘大妈", false, StatXml("洗衣", "湖边", "Random：0.6") + StatXml("串门", "农家", "Random：0.3")));
    int second = 0, none = 0;
    constexpr int kDays = 2000;
    for (int seed = 0; seed < kDays; ++seed) {
        rng.Seed(seed);
        SetDay(1, 5);
        people->DetaimineTodayCharacterStat();
        std::string s = StatOf("刘大妈");
        EXPECT_NE(s, "洗衣");
        (s == "串门" ? second : none) += 1;
    }
    // 2000 days at 0.3 make 600 expected; the standard deviation is about 20, so 90 leaves ample
    // room.
    EXPECT_NEAR(second, kDays * 3 / 10, 90);
    EXPECT_EQ(second + none, kDays);
}

TEST_F(VillagersTest, RequestMakersFollowTheirPools) {
    // The makers below include villagers who are not loaded here, such as 刘大妈: a maker posts its
    // request without looking for its villager in the list.
    LoadVillagers(RequesterVillagers());
    struct Case {
        const char* maker;
        std::set<std::string> needs;
    };
    const Case cases[] = {
        {"刘大妈要鱼", {"鲈鱼：1", "禾花鱼：1", "鲫鱼：1"}}, {"老张要鱼饵", {"蚯蚓：3"}},
        {"李二狗要口粮", {"柿子：3", "野草莓：3"}},         {"陶老要肉", {"牛肉：1", "猪肉：1", "鸡肉：2"}},
        {"肥波委托", {"白菜：8", "土豆：6", "玉米：4"}},      {"何厂长要帮忙", {"sdf"}},
        {"陈奶奶要帮忙", {"sdf"}},                           {"老农要帮忙", {"sdf"}},
    };
    for (const Case& c : cases) {
        std::set<std::string> seen;
        // Sixty seeds give a pool of up to three needs ample chance to show them all. The sets are
        // compared whole, so a need that never comes fails as much as one that does not belong.
        for (int seed = 0; seed < 60; ++seed) {
            rng.Seed(seed);
            // A maker adds to what is already there, so both lists are emptied for the counts of
            // one below.
            people->TodayDelegate.clear();
            Notes().clear();
            ASSERT_TRUE(people->RunRequestMaker(c.maker));
            ASSERT_EQ(people->TodayDelegate.size(), 1u);
            ASSERT_EQ(Notes().size(), 1u);
            EXPECT_EQ(people->TodayDelegate[0].DelegateName, c.maker);
            EXPECT_EQ(Notes()[0].Sender, people->TodayDelegate[0].CharacterName);
            seen.insert(people->TodayDelegate[0].Need);
        }
        EXPECT_EQ(seen, c.needs) << c.maker;
    }
    // An unknown maker is reported by the return value.
    EXPECT_FALSE(people->RunRequestMaker("没人要的委托"));
}

// A commission's goods are counted in words with their measure word before the good, in the
// notice and in what the villagers' lines and the reward list fill in ("一条鲫鱼", "两份鸡肉").
TEST_F(VillagersTest, ACommissionCountsItsGoodsInWordsBeforeTheGood) {
    LoadVillagers(RequesterVillagers());
    const std::pair<const char*, std::set<std::string>> cases[] = {
        {"刘大妈要鱼", {"$一条鲈鱼$", "$一条禾花鱼$", "$一条鲫鱼$"}},
        {"老张要鱼饵", {"$三条蚯蚓$"}},
        {"李二狗要口粮", {"$三个柿子$", "$三个野草莓$"}},
        {"陶老要肉", {"$一份牛肉$", "$一份猪肉$", "$两份鸡肉$"}},
        {"肥波委托", {"$八棵白菜$", "$六个土豆$", "$四根玉米$"}},
    };
    for (const auto& [maker, needs] : cases) {
        std::set<std::string> seen;
        for (int seed = 0; seed < 60; ++seed) {
            rng.Seed(seed);
            people->TodayDelegate.clear();
            Notes().clear();
            ASSERT_TRUE(people->RunRequestMaker(maker));
            const std::string need = people->TodayDelegate[0].NeedStr;
            seen.insert(need);
            // Cuts the "$" from both ends, one byte each: "$三条蚯蚓$" becomes "三条蚯蚓", the form in
            // which a notice holds it.
            const std::string words = need.substr(1, need.size() - 2);
            const std::string& notice = Notes()[0].Content;
            // 老张's notice is not required to repeat the need in these words, but the two checks
            // below hold for it as well.
            if (std::string(maker) != "老张要鱼饵") { EXPECT_NE(notice.find(words), std::string::npos) << notice; }
            EXPECT_EQ(notice.find_first_of("0123456789"), std::string::npos) << notice;
            // The place is called 集市 in the data; a notice must not turn the two characters round.
            EXPECT_EQ(notice.find("市集"), std::string::npos) << notice;
        }
        EXPECT_EQ(seen, needs) << maker;
    }
}

TEST_F(VillagersTest, PlaceholderShowsTheWishOrNoOne) {
    // The placeholder finds a commission by its villager's name and gives its wish in words, not
    // the need with its number.
    Commission("陶老", "陶老要肉", "鸡肉：2", "$两份鸡肉$");
    Commission("老农", "老农要帮忙", "sdf", "<color=red> 份</color>");
    EXPECT_EQ(tk.dialogue->GetConvertString("委托：陶老"), "$两份鸡肉$");
    // The space in front of 份 is gone from the result, while the colour tags stay.
    EXPECT_EQ(tk.dialogue->GetConvertString("委托：老农"), "<color=red>份</color>");
    EXPECT_EQ(tk.dialogue->GetConvertString("委托：老张"), "#找不到对象#");
}

TEST_F(VillagersTest, AVillagerShowsOnlyWhereTodaysStateLies) {
    people->LoadCharacter();
    Character* tao = people->GetCharacter("陶老");
    ASSERT_TRUE(tao);
    // The state is set before the place is entered, so that the figures are shown according to it.
    tao->CurrentCharacterStat = std::make_shared<CharacterStat>(CharacterStat{"山脚等人", "山脚", "Delegate：陶老要肉"});
    manager->MovePlaceImmidiatly("山脚");
    app->Step(2);
    ASSERT_TRUE(manager->CurrentGameScean);
    EXPECT_TRUE(manager->CurrentGameScean->node()->Find("陶老")->activeSelf());
    manager->MovePlaceImmidiatly("田野");
    app->Step(2);
    // The figure does exist at 田野, for another of his states, and is only switched off there; a
    // place without one would give no node to ask.
    EXPECT_FALSE(manager->CurrentGameScean->node()->Find("陶老")->activeSelf());
}

// ---------------------------------------------------------------------------------------------
// Deliveries and helps

TEST_F(VillagersTest, DeliveriesWithEnoughAndTooFewGoods) {
    people->LoadCharacter();
    struct Case {
        const char* op;
        const char* villager;
        const char* need;
        const char* needStr;
        const char* good;
        int held;
        bool delivered;
        int money, fame, relationship;
        const char* gift;  // a good the villager gives ("" none)
        int giftAmount;
    };
    // Taken from the catalogue, so that a changed price does not break the case of the sale.
    const int cabbage = stock->GetGood("白菜")->Price;
    // 肥波 pays eight tenths of the price, cut to a whole number: at a price of 6, eight cabbages
    // come to 48 and pay 38, not 38.4. The expected value uses the same float and cast so that
    // both sides round alike. The other rewards are fixed amounts.
    const Case cases[] = {
        {"老张给鱼饵", "老张", "蚯蚓：3", "$蚯蚓3条$", "蚯蚓", 3, true, 80, 5, 8, "", 0},
        {"老张给鱼饵", "老张", "蚯蚓：3", "$蚯蚓3条$", "蚯蚓", 2, false, 0, 0, 0, "", 0},
        {"陶老给肉", "陶老", "鸡肉：2", "$鸡肉2份$", "鸡肉", 2, true, 0, 15, 8, "", 0},
        {"陶老给肉", "陶老", "鸡肉：2", "$鸡肉2份$", "鸡肉", 1, false, 0, 0, 0, "", 0},
        {"卖给肥波", "肥波", "白菜：8", "$八棵白菜$", "白菜", 9, true, static_cast<int>(static_cast<float>(cabbage * 8) * 0.8f), 5, 0, "", 0},
        {"卖给肥波", "肥波", "白菜：8", "$八棵白菜$", "白菜", 7, false, 0, 0, 0, "", 0},
        {"刘大妈给鱼", "刘大妈", "鲈鱼：1", "$鲈鱼1$", "鲈鱼", 1, true, 0, 5, 0, "柿子", 3},
        {"刘大妈给鱼", "刘大妈", "鲫鱼：1", "$一条鲫鱼$", "鲫鱼", 1, true, 0, 5, 0, "柿子", 2},
        {"刘大妈给鱼", "刘大妈", "禾花鱼：1", "$禾花鱼1$", "禾花鱼", 0, false, 0, 0, 0, "柿子", 0},
        {"李二狗给口粮", "李二狗", "野草莓：3", "$野草莓3个$", "野草莓", 3, true, 0, 5, 0, "", 0},
        {"李二狗给口粮", "李二狗", "野草莓：3", "$野草莓3个$", "野草莓", 1, false, 0, 0, 0, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.op) + " holding " + std::to_string(c.held));
        // Takes away what the case before left on screen, so that Line reads this case's text.
        tk.dialogue->CloseAll();
        app->Step(2);
        stock->MyInventoryList.clear();
        people->TodayDelegate.clear();
        // Starting from 0, the relationship after a delivery equals its gain, and no cap is near.
        for (const auto& v : people->CharacterList) v->Relationship = 0;
        // With 0 held there is no entry of the good at all, which is a different case from an
        // entry that is too small.
        if (c.held > 0) stock->GainGood(c.good, c.held);
        // The maker's name is left empty: a delivery finds its commission by the villager.
        Commission(c.villager, "", c.need, c.needStr);
        int money = player->Money, fame = player->Fame;
        ASSERT_TRUE(DelegateActivity::Run(c.op));
        if (c.delivered) {
            // The number behind the colon is what must have been taken, again skipping three
            // bytes: "白菜：8" with 9 held leaves 1.
            EXPECT_EQ(Held(c.good), c.held - std::stoi(std::string(c.need).substr(std::string(c.need).find("：") + 3)));
            EXPECT_NE(Line(), "呃，好像身上没有" + std::string(c.villager) + "想要的东西啊。");
        } else {
            // A delivery is all or nothing; with too few, the goods held stay whole.
            EXPECT_EQ(Held(c.good), c.held);
            EXPECT_EQ(Line(), "呃，好像身上没有" + std::string(c.villager) + "想要的东西啊。");
        }
        EXPECT_EQ(player->Money - money, c.money);
        EXPECT_EQ(player->Fame - fame, c.fame);
        EXPECT_EQ(people->GetCharacter(c.villager)->Relationship, c.relationship);
        // The 禾花鱼 case names a gift with amount 0, which checks that a failed delivery brings no
        // persimmons.
        if (*c.gift) { EXPECT_EQ(Held(c.gift), c.giftAmount); }
        Dismiss();
        // The rewards must be used up with this dialogue, or they would show up in the next one.
        EXPECT_TRUE(tk.dialogue->RewardStack.empty());
    }
}

TEST_F(VillagersTest, TwoEntriesOfAGoodAreNeverAddedUp) {
    // Put in directly, to be sure of two separate entries of the same good.
    stock->MyInventoryList.push_back(std::make_shared<Inventory>("白菜", 5));
    stock->MyInventoryList.push_back(std::make_shared<Inventory>("白菜", 4));
    // Together the entries hold 9, but neither has 8 by itself, so the need is not met and nothing
    // is taken.
    EXPECT_FALSE(DelegateActivity::CheckDelegateInventory("白菜：8"));
    EXPECT_EQ(Held("白菜"), 9);
    // A check that succeeds also takes the goods: the first entry with enough pays, and 5 less 4
    // leaves 1. It must not be called just to ask.
    EXPECT_TRUE(DelegateActivity::CheckDelegateInventory("白菜：4"));
    EXPECT_EQ(stock->MyInventoryList.front()->Amout, 1);
}

TEST_F(VillagersTest, TwoCommissionsOfOneVillagerAreDeliveredTogetherInOneLine) {
    people->LoadCharacter();
    // The bond's first cap is data: here it lies above both deliveries' relationship, so that no
    // line of a cap reached follows the deliveries' one.
    Character* zhang = people->GetCharacter("老张");
    ASSERT_TRUE(zhang && zhang->CharacterFetters && !zhang->CharacterFetters->FetterList.empty());
    // Caps are only ever raised: 30 becomes 60 and 100 stays. Two deliveries at 8 each come to 16,
    // below all of them.
    for (Fetter& f : zhang->CharacterFetters->FetterList) f.Relationship = std::max(f.Relationship, 60);
    stock->GainGood("蚯蚓", 6);
    Commission("老张", "老张要鱼饵", "蚯蚓：3", "$蚯蚓3条$");
    Commission("老张", "老张要鱼饵", "蚯蚓：3", "$蚯蚓3条$");
    int money = player->Money;
    DelegateActivity::老张给鱼饵();
    EXPECT_EQ(Held("蚯蚓"), 0);
    // Each of the two commissions pays its full 80.
    EXPECT_EQ(player->Money - money, 160);
    Dismiss();
    EXPECT_TRUE(tk.dialogue->RewardStack.empty());
}

TEST_F(VillagersTest, ADeliveryWithoutACommissionDoesNothing) {
    people->LoadCharacter();
    stock->GainGood("蚯蚓", 3);
    DelegateActivity::老张给鱼饵();
    app->Step(5);
    // Without a commission not even the line about missing goods is spoken, and the bait stays in
    // the stock.
    EXPECT_FALSE(tk.dialogue->isWorking);
    EXPECT_EQ(Held("蚯蚓"), 3);
}

TEST_F(VillagersTest, HelpsPayAfterTheCover) {
    people->LoadCharacter();
    struct Case {
        const char* op;
        int money, fame;
        const char* gift;
        int giftAmount;
        const char* villager;
        int relationship;
    };
    // The relationships are not reset between the cases; each has a villager of its own, who
    // starts at 0 after loading.
    const Case cases[] = {
        {"何厂长帮忙", 140, 5, "", 0, "何厂长", 0},
        {"陈奶奶帮忙", 0, 5, "腊肉", 1, "陈奶奶", 8},
        {"老农帮忙", 0, 5, "白菜", 4, "老农", 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.op);
        stock->MyInventoryList.clear();
        int money = player->Money, fame = player->Fame;
        ASSERT_TRUE(DelegateActivity::Run(c.op));
        EXPECT_FALSE(Line().empty());
        EXPECT_EQ(player->Money - money, c.money);
        EXPECT_EQ(player->Fame - fame, c.fame);
        if (*c.gift) { EXPECT_EQ(Held(c.gift), c.giftAmount); }
        EXPECT_EQ(people->GetCharacter(c.villager)->Relationship, c.relationship);
        Dismiss();
        // The screen change of one help has to end before the next help starts its own.
        EXPECT_TRUE(StepUntil([&] { return !tk.panels->ScreenChangeRunning(); }, 600));
    }
}

// ---------------------------------------------------------------------------------------------
// Bonds

TEST_F(VillagersTest, RelationshipGainsAgainstCapsAndLevels) {
    // 肥波 is given a bond level although he is no favourite, to show further down that loading
    // leaves it out.
    LoadVillagers(VillagerXml("老张", true, StatXml("湖边钓鱼", "湖边", "Random：1"),
                              FetterXml(1, 30, 10) + FetterXml(2, 60, 20) + FetterXml(3, 100, 30)) +
                  VillagerXml("肥波", false, StatXml("村口闲逛", "村口", "Random：1"), FetterXml(1, 30, 10)));
    struct Case {
        int level, relationship, gain;
        int after;
        const char* line;
        bool capEvent;
        bool bondOffered;  // at the cap after the gain
    };
    // The level counts the bonds already reached, and the next one sets the cap. At level 0 the
    // cap is 30, so 28 and a gain of 3 stop at 30, yet the line still says +3. At level 1 the cap
    // is 60, so 30 may rise to 33.
    const Case cases[] = {
        {0, 28, 3, 30, "好感度+3", true, true},
        {0, 30, 3, 30, "好感度暂时达到上限", false, true},
        {1, 30, 3, 33, "好感度+3", false, false},
        {1, 55, 8, 60, "好感度+8", true, true},
        {2, 100, 5, 100, "好感度已满", false, true},   // the cap of the last level, not reached yet
        {3, 100, 5, 100, "好感度已满", false, false},  // full: no next level, cap 110
    };
    Character* zhang = people->GetCharacter("老张");
    ASSERT_TRUE(zhang && zhang->CharacterFetters);
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", relationship " + std::to_string(c.relationship));
        // Each gain adds to these lists, and the exact counts are checked below.
        tk.dialogue->RewardStack.clear();
        tk.dialogue->EventDisplayList.clear();
        zhang->CharacterFetters->CurrentLevel = c.level;
        zhang->Relationship = c.relationship;
        zhang->GainRelationship(c.gain);
        EXPECT_EQ(zhang->Relationship, c.after);
        ASSERT_EQ(tk.dialogue->RewardStack.size(), 1u);
        EXPECT_EQ(tk.dialogue->RewardStack[0], c.line);
        // The event belongs to the gain that reaches the cap; a gain made while already standing
        // there brings only the line.
        EXPECT_EQ(tk.dialogue->EventDisplayList.size(), c.capEvent ? 1u : 0u);
        EXPECT_EQ(zhang->IsRelationshipUpdate(), c.bondOffered);
    }
    zhang->CharacterFetters->CurrentLevel = 3;
    // After the last level the cap is 110, which a relationship held at 100 does not reach, so no
    // further bond is offered.
    EXPECT_EQ(zhang->CharacterFetters->GetNextFetterRelationshipNeed(), 110);
    EXPECT_EQ(zhang->CharacterFetters->GetNextFetterFameNeed(), 0);

    // Not a favourite, or nobody: nothing changes and nothing is said.
    tk.dialogue->RewardStack.clear();
    Character* bo = people->GetCharacter("肥波");
    EXPECT_FALSE(bo->CharacterFetters);
    bo->GainRelationship(8);
    EXPECT_EQ(bo->Relationship, 0);
    EXPECT_TRUE(tk.dialogue->RewardStack.empty());
}

// 博爱: every favourite full. It is reported on a gain once all stand at 100, never before.
template <class Manager>
bool Earned(Manager* achievements, const eng::LogCapture& log, const std::string& name) {
    // Chosen while compiling: a manager that can be asked is asked, any other is judged by the
    // log. This works only because Manager is a template parameter; outside a template the branch
    // not taken would have to compile as well.
    if constexpr (requires { achievements->CheckAchivementIsAchived(name); }) return achievements->CheckAchivementIsAchived(name);
    else return log.Contains("achievement event: " + name);
}

TEST_F(VillagersTest, BoaiIsEarnedOnceEveryFavouriteIsFull) {
    people->LoadCharacter();
    std::vector<Character*> favourites;
    for (const auto& c : people->CharacterList)
        if (c->IsFavorite && c->CharacterFetters) favourites.push_back(c.get());
    // The first favourite makes the gain and the last one is varied, so they must be two different
    // villagers.
    ASSERT_GE(favourites.size(), 2u);
    auto* achievements = AchivementManager::Instance.get();
    ASSERT_TRUE(achievements);
    struct Case {
        int lastOne;  // the relationship of the last favourite; the others stand at 100
        bool earned;
    };
    for (Case c : {Case{99, false}, Case{100, true}}) {
        SCOPED_TRACE(c.lastOne);
        // A new capture for each case, so that a report from one is not counted for the next.
        eng::LogCapture log;
        for (Character* f : favourites) {
            // A level equal to the ladder's length means that no bond is left to raise.
            f->CharacterFetters->CurrentLevel = static_cast<int>(f->CharacterFetters->FetterList.size());
            f->Relationship = 100;
        }
        favourites.back()->Relationship = c.lastOne;
        favourites.back()->CharacterFetters->CurrentLevel = c.lastOne == 100 ? favourites.back()->CharacterFetters->CurrentLevel : 0;
        // This favourite already stands at 100, so his number does not move; the gain is there to
        // set off the check of all favourites.
        favourites.front()->GainRelationship(3);
        EXPECT_EQ(Earned(achievements, log, "博爱"), c.earned);
        tk.dialogue->RewardStack.clear();
        tk.dialogue->EventDisplayList.clear();
    }
}

TEST_F(VillagersTest, BondRisesWithEnoughFameAndGivesTheCollectible) {
    people->LoadCharacter();
    Character* tao = people->GetCharacter("陶老");
    ASSERT_TRUE(tao && tao->CharacterFetters);
    const Fetter* first = tao->CharacterFetters->NextFetter();
    ASSERT_TRUE(first);
    tao->Relationship = first->Relationship;
    // The operation carries no villager's name; it acts on the one being talked to, so this must
    // be set before it runs.
    tk.dialogue->CurrentChattingCha = tao;
    struct Case {
        int fame;
        bool rises;
    };
    // One below the need fails and exactly the need is enough, so the limit itself counts as
    // reached.
    for (Case c : {Case{first->FameNeed - 1, false}, Case{first->FameNeed, true}}) {
        SCOPED_TRACE(c.fame);
        player->Fame = c.fame;
        EXPECT_EQ(tao->CharacterFetters->IsFettersUpgrade(), c.rises);
        ASSERT_TRUE(DelegateActivity::Run("增进感情"));
        // Read first, because playing the events below takes the line off the screen.
        std::string line = Line();
        if (c.rises) {
            EXPECT_EQ(tao->CharacterFetters->CurrentLevel, 1);
            EXPECT_EQ(Held("陶老的砚台"), 1);
            // Raising the bond spends no relationship. The next cap lies higher, so the same
            // number no longer offers a bond.
            EXPECT_EQ(tao->Relationship, first->Relationship);
            EXPECT_FALSE(tao->IsRelationshipUpdate());
            EXPECT_TRUE(PlayEvents("获得了收藏品：\n陶老的砚台：" + stock->GetGoodDescript("陶老的砚台")));
        } else {
            EXPECT_EQ(line, "呃，我也不知道为啥，反正需要名声超过" + std::to_string(first->FameNeed) + "才能做这件事。");
            EXPECT_EQ(tao->CharacterFetters->CurrentLevel, 0);
        }
        Dismiss();
    }
}

// ---------------------------------------------------------------------------------------------
// Save and load

TEST_F(VillagersTest, SaveAndLoadRestoreVillagersCommissionsAndNotices) {
    people->LoadCharacter();
    rng.Seed(7);
    SetDay(1, 4);
    people->DetaimineTodayCharacterStat();
    // The draw may post nothing, so one request is added to be sure that there is a commission to
    // save.
    people->RunRequestMaker("陶老要肉");
    people->GetCharacter("老张")->Relationship = 27;
    people->GetCharacter("老张")->CharacterFetters->CurrentLevel = 1;
    people->GetCharacter("肥波")->Relationship = 9;  // not a favourite: never saved
    std::map<std::string, std::string> states;
    for (const auto& c : people->CharacterList) states[c->characterName] = StatOf(c->characterName);
    GameSaver save = gm->BuildSave(SaverPoint::Morning);
    // Copies, because the draw below replaces both lists.
    const auto commissions = people->TodayDelegate;
    const auto notes = Notes();

    // A new scene's set-up draw, then the load.
    rng.Seed(99);
    SetDay(1, 1);
    // Loading the villagers anew puts relationships and levels back to their start, so what is
    // found later can only come from the save.
    people->CharacterList.clear();
    people->LoadCharacter();
    people->DetaimineTodayCharacterStat();
    // Applied after the villagers are loaded and the day is drawn, so that it overrides that draw.
    gm->ApplySave(save);

    for (const auto& [name, stat] : states) EXPECT_EQ(StatOf(name), stat) << name;
    EXPECT_EQ(people->GetCharacter("老张")->Relationship, 27);
    EXPECT_EQ(people->GetCharacter("老张")->CharacterFetters->CurrentLevel, 1);
    // The 9 given before saving does not come back, as only favourites keep a relationship in the
    // save.
    EXPECT_EQ(people->GetCharacter("肥波")->Relationship, 0);
    // Asserted because the loop below uses the saved indexes on the restored list; the same goes
    // for the notices.
    ASSERT_EQ(people->TodayDelegate.size(), commissions.size());
    for (size_t i = 0; i < commissions.size(); ++i) EXPECT_EQ(people->TodayDelegate[i].Need, commissions[i].Need);
    ASSERT_EQ(Notes().size(), notes.size());
    for (size_t i = 0; i < notes.size(); ++i) EXPECT_EQ(Notes()[i].Content, notes[i].Content);
}

TEST_F(VillagersTest, TheDayEndDrawsTheNewDayAndClearsTheFinds) {
    LoadVillagers(RequesterVillagers());
    manager->randomEventBtnList.emplace_back("林边", "发现蘑菇", true, true);
    Notes().push_back({"老张", "昨天的告示"});
    // Not the eve of a class's first day, on which no requests would be drawn.
    SetDay(1, 3);
    bool posted = false;
    // About one day in five brings no request, so days are ended under new seeds until one does.
    // The checks inside hold for the days without requests as well.
    for (int seed = 0; seed < 20 && !posted; ++seed) {
        rng.Seed(seed);
        gm->EndDaySystemActivity();
        EXPECT_TRUE(manager->randomEventBtnList.empty());
        for (const auto& n : Notes()) EXPECT_NE(n.Content, "昨天的告示");
        EXPECT_EQ(Notes().size(), people->TodayDelegate.size());
        posted = !people->TodayDelegate.empty();
    }
    EXPECT_TRUE(posted);
}

namespace {
// 博爱 completes once every favourite villager has reached 100, with the shipped achievements.
TEST_F(VillagersTest, LovingEveryFavouriteCompletesTheAchievementOnce) {
    game::AchivementManager* a = game::AchivementManager::Instance.get();
    a->LoadAchivementSetting();
    ASSERT_TRUE(a->GetAchivement("博爱"));
    // With the first cap at 100 a villager can become full at level 0, without raising a bond on
    // the way.
    const std::string fetters = FetterXml(1, 100, 0) + FetterXml(2, 110, 0);
    LoadVillagers(VillagerXml("老张", true, StatXml("湖边钓鱼", "湖边", "Random：1"), fetters) +
                  VillagerXml("陈奶奶", true, StatXml("田边休息", "田野", "Random：1"), fetters) +
                  VillagerXml("肥波", false, StatXml("村口闲逛", "村口", "Random：1"), FetterXml(1, 30, 10)));
    people->GetCharacter("老张")->Relationship = 96;
    people->GetCharacter("陈奶奶")->Relationship = 90;
    // 96 and 10 would make 106 and stop at 100; 陈奶奶 is still at 90, so the achievement has to
    // wait.
    people->GetCharacter("老张")->GainRelationship(10);  // one of two at 100
    EXPECT_FALSE(a->CheckAchivementIsAchived("博爱"));
    people->GetCharacter("陈奶奶")->GainRelationship(10);
    EXPECT_TRUE(a->CheckAchivementIsAchived("博爱"));
    // Another gain with everyone full sets off the check again; the single record shows that the
    // achievement is not entered twice.
    people->GetCharacter("陈奶奶")->GainRelationship(5);
    EXPECT_EQ(a->AchivementRecordList.size(), 1u);
}
}  // namespace

// A bond level the data may hold is one a save holds: the villagers' table reads its levels with
// the save's own range, so a level one beyond is refused at load and the top one is saved.
TEST_F(VillagersTest, TheBondLevelsTheDataMayHoldAreTheOnesASaveHolds) {
    struct Case {
        int level;
        bool loads;
    };
    // Both ends of the range belong to it, so each is tried together with the value just outside.
    const Case cases[] = {{kSavedFetterLevel.lo, true}, {kSavedFetterLevel.hi, true}, {kSavedFetterLevel.hi + 1, false},
                          {kSavedFetterLevel.lo - 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        LoadVillagers(VillagerXml("陶老", true, StatXml("一", "田野", "Random：0"), FetterXml(c.level, 10, 0)));
        Character* v = people->GetCharacter("陶老");
        ASSERT_TRUE(v && v->CharacterFetters);
        // A level outside the range is dropped from the ladder, while the villager is still loaded
        // with his Fetters.
        ASSERT_EQ(v->CharacterFetters->FetterList.size(), c.loads ? 1u : 0u);
        if (!c.loads) continue;
        GameSaver save = fullsave::Make();
        ASSERT_FALSE(save.characterSaverList.empty());
        // The level goes into an otherwise complete save, so an objection from CheckRanges can
        // only concern it; an empty text means that there is none.
        save.characterSaverList.front().FetterLevel = v->CharacterFetters->FetterList.front().Level;
        EXPECT_EQ(save.CheckRanges(), "");
    }
}

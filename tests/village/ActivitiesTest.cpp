// The everyday activities and the villagers' chats: their lines, gains, sounds and day counters.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <regex>

#include "engine/Log.h"
#include "village/VillageFixture.h"

namespace villagetest {
namespace {

using game::GlobalString;
using game::PlayerPropertyType;

// Drives one village activity at a time through the event manager and checks what it leaves
// behind: dialogue pages, money, action points, goods, experience, relationships, sounds and day
// counters. A test prepares the state, calls Run to pay for and play the option, then looks for
// page fragments with Has. The player, the goods and the counters live on between the rows of a
// table, so the loops put back values an earlier row may have changed. Random outcomes are covered
// by walking through seeds.
class ActivitiesTest : public VillageTest {
protected:
    void SetUp() override {
        // The base SetUp has to run first, because the next lines already use the player.
        VillageTest::SetUp();
        player->LoadPlayerPropertise();
        // Gains are measured from this base: a rest worth 10 points shows as 20, a cup of tea
        // worth 15 as 25.
        player->ActionPoint = 10;
    }
    // Pays the option as the box does, runs it and reads every page it shows.
    std::vector<std::string> Run(const std::string& op, int money = 0) {
        // Payment comes before the activity, and the last field is the money charged. A refusing
        // activity gives that sum back before Run returns: from 500 with a charge of 8 the balance
        // drops to 492 and must end at 500 again.
        EXPECT_TRUE(game::ClassEventManager::TryDoWorldActivity({op, op, "", 0, money}));
        events->DoActivity(op);
        auto pages = Pages();
        // Checked after the pages are read, so a gain line still waiting here was not told by the
        // activity's own dialogue.
        EXPECT_TRUE(tk.dialogue->RewardStack.empty()) << op;
        return pages;
    }
    // Looks inside one page at a time, so a fragment that runs over a page break is not found.
    static bool Has(const std::vector<std::string>& pages, const std::string& fragment) {
        return std::any_of(pages.begin(), pages.end(), [&](const std::string& p) { return p.find(fragment) != std::string::npos; });
    }
    // The effects are kept in a local first, because both iterators must come from the same
    // container. Matching part of the clip name leaves room for a path or suffix around it.
    bool Sounded(const std::string& clip) {
        auto e = Effects();
        return std::any_of(e.begin(), e.end(), [&](const auto& x) { return x.clip.find(clip) != std::string::npos; });
    }
};

TEST_F(ActivitiesTest, EverydayActivitiesGiveTheirGainsLinesSoundsAndCounters) {
    struct Case {
        std::string op;
        std::function<void()> before;
        std::string line;  // a fragment of a page shown
        std::function<bool()> gained;
        // Empty for rows that make no claim about a counter; the loop then skips that check.
        std::optional<GlobalString> counter;
        std::string sound;
    } cases[] = {
        {"温习", nullptr, "）", [&] { return Experience(PlayerPropertyType::教) == 6; }, GlobalString::看过备课案了, "翻书"},
        {"撸撸", nullptr, "体力回复10点", [&] { return player->ActionPoint == 20; }, GlobalString::撸过猫了, "猫叫"},
        {"帮忙卸货", nullptr, "这是你的报酬", [&] { return player->Money == 590; }, GlobalString::帮忙卸货, ""},
        {"喝茶", nullptr, "全身上下都暖暖的", [&] { return player->ActionPoint == 25; }, GlobalString::喝茶, "喝茶"},
        {"懒虫", nullptr, "对啊，我也觉得。", [] { return true; }, std::nullopt, ""},
        {"做饭", [&] { gm->AddGlobalTime(GlobalString::做过饭了, 1); }, "今天已经吃过了啊", [] { return true; }, std::nullopt, ""},
        {"购买二手车", nullptr, "从此这辆车就归你啦",
         [&] {
             auto& f = player->buffValue.开启功能记录;
             return Held("老旧自行车") == 1 && std::find(f.begin(), f.end(), "拥有二手车了") != f.end();
         },
         std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.op);
        player->ActionPoint = 10;
        player->Money = 500;
        player->GetPlayerProperty(PlayerPropertyType::教)->CurrentExperience = 0;
        // Clearing has to come before the row's own preparation. The 做饭 row sets 做过饭了 in before,
        // and clearing afterwards would wipe it and the refusal would not show.
        gm->globalMemery.ClearOnedayData();
        audio->entries.clear();
        if (c.before) c.before();
        auto pages = Run(c.op);
        EXPECT_TRUE(Has(pages, c.line));
        EXPECT_TRUE(c.gained());
        if (c.counter) { EXPECT_TRUE(Counted(*c.counter)); }
        if (!c.sound.empty()) { EXPECT_TRUE(Sounded(c.sound)); }
    }
}

// The same option appears with two charges, 8 and 12 for tea, 400 and 350 for the bicycle, so a
// refund of one fixed price would fail one row of the pair.
TEST_F(ActivitiesTest, RefusalsGiveBackWhatTheOptionReallyCharged) {
    struct Case {
        std::string op;
        std::function<void()> refuse;
        int charged;
        std::string line;
    } cases[] = {
        {"喝茶", [&] { gm->AddGlobalTime(GlobalString::喝茶, 1); }, 8, "刚刚才喝过茶呢"},
        {"喝茶", [&] { gm->AddGlobalTime(GlobalString::喝茶, 1); }, 12, "刚刚才喝过茶呢"},
        {"购买二手车", [&] { player->buffValue.地图移动消耗 = 0.6f; }, 400, "已经拥有凤凰自行车"},
        {"购买二手车", [&] { player->buffValue.地图移动消耗 = 0.3f; }, 350, "已经拥有凤凰自行车"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.op + " " + std::to_string(c.charged));
        player->Money = 500;
        player->ActionPoint = 10;
        // Sets up the reason for the refusal before Run pays: a tea already counted today, or a
        // 地图移动消耗 of 0.6 or 0.3 that stands for a bicycle already owned.
        c.refuse();
        auto pages = Run(c.op, c.charged);
        EXPECT_EQ(player->Money, 500);
        EXPECT_EQ(player->ActionPoint, 10);  // no tea, no refill
        EXPECT_TRUE(Has(pages, c.line));
        EXPECT_EQ(Held("老旧自行车"), 0);
    }
}

// The first row meets two reasons at once, cooked today and day 7, and must show the cooking line,
// so that check comes before the holiday. Level 2 is too low on an ordinary day and level 3 is
// enough.
TEST_F(ActivitiesTest, CookingForTheClassIsRefusedInOrder) {
    struct Case {
        int day;
        int cookingLevel;
        bool cookedToday;
        std::string line;  // "" opens the kitchen
    } cases[] = {
        {7, 5, true, "今天已经给孩子们做过饭了"},
        {7, 5, false, "现在是假期了"},  // the exam day, even when the cook is good
        {8, 5, false, "现在是假期了"},
        {2, 2, false, "现在的厨艺太差了"},
        {2, 3, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("day " + std::to_string(c.day) + " level " + std::to_string(c.cookingLevel));
        // Without this the cooked mark set by the first row would also refuse the later ones.
        gm->globalMemery.ClearOnedayData();
        gm->Timer.AbsoluteDay = 2;
        gm->Timer.Day = c.day;
        player->GetPlayerProperty(PlayerPropertyType::厨)->CurrentLevel = c.cookingLevel;
        if (c.cookedToday) gm->AddGlobalTime(GlobalString::给同学们做过饭了, 1);
        // Called directly and not through Run, because the accepted row shows no pages to read.
        events->DoActivity("做饭和孩子们一起吃");
        if (c.line.empty()) {
            // The app moves on before the check, so a dialogue that was about to start would be
            // seen.
            app->Step(2);
            EXPECT_FALSE(tk.dialogue->isWorking);
        } else {
            EXPECT_TRUE(Has(Pages(), c.line));
        }
    }
}

// The name of the good decides which lines are accepted: the ordinary list, the rare list, and a
// middle kind for a good in neither list. Two fragments are allowed for each kind because the
// wording varies too.
TEST_F(ActivitiesTest, TheMountainGivesAGoodOfTheDrawnKind) {
    const std::vector<std::string> ordinary{"野草莓", "蘑菇", "木耳", "紫苏", "辣椒"};
    const std::vector<std::string> rare{"松茸", "蜂蜜", "灵芝"};
    int found = 0;
    for (int seed = 1; seed <= 12; ++seed) {
        random.Seed(seed);
        int before = static_cast<int>(goods->MyInventoryList.size());
        auto pages = Run("上山");
        // An assertion that stops the test, since back() on an empty list would be undefined.
        ASSERT_EQ(static_cast<int>(goods->MyInventoryList.size()), before + 1);
        const std::string& got = goods->MyInventoryList.back()->GoodName;
        bool plain = std::find(ordinary.begin(), ordinary.end(), got) != ordinary.end();
        bool best = std::find(rare.begin(), rare.end(), got) != rare.end();
        if (plain) EXPECT_TRUE(Has(pages, "运气") || Has(pages, "没找到啥好东西")) << got;
        else if (best) EXPECT_TRUE(Has(pages, "哈哈哈") || Has(pages, "运气也太好了")) << got;
        else EXPECT_TRUE(Has(pages, "山里好东西真多") || Has(pages, "还是有些发现的")) << got;
        EXPECT_TRUE(Has(pages, "获得" + got + "×1")) << got;
        // Cleared last, because got refers to a name held by the good in this list and may dangle
        // once the good is gone.
        goods->MyInventoryList.clear();
        ++found;
    }
    EXPECT_EQ(found, 12);
}

// ---- chats

TEST_F(ActivitiesTest, EachChatGivesTheGainsOfItsOutcomeAndRaisesItsCounter) {
    Villager("陈奶奶", true);
    Villager("何小芳", true);
    // The accepted weights run from 0.9 to 1.3 kilograms, with one decimal.
    std::regex fish("获得一条鲫鱼，重(1\\.[0-3]|0\\.9)公斤");
    struct Case {
        std::string op;
        std::string special;  // a fragment of the special outcome's pages
        std::optional<GlobalString> counter;
        std::function<bool()> ordinaryGains, specialGains;
    } cases[] = {
        {"刘大妈聊天", "这些果子", GlobalString::和刘大妈聊天, [&] { return Held("柿子") == 0; }, [&] { return Held("柿子") == 1; }},
        {"请教钓鱼", "上了一条鱼", GlobalString::和老张探讨钓鱼,
         [&] { return Experience(PlayerPropertyType::渔) == 10 && Cha("老张").Relationship == 3; },
         [&] {
             // rfind with position 0 is a starts-with test; what follows the colon in the fish's
             // name is left open.
             return goods->MyInventoryList.size() == 1 && goods->MyInventoryList[0]->GoodName.rfind("鲫鱼：", 0) == 0 &&
                    Cha("老张").Relationship == 3;
         }},
        {"李二狗问路", "李二狗的指点", std::nullopt, [&] { return !Counted(GlobalString::获得李二狗BUFF); },
         [&] { return Counted(GlobalString::获得李二狗BUFF); }},
        {"陶老探讨学问", "小满足", GlobalString::和隐士探讨学问,
         [&] { return Experience(PlayerPropertyType::教) == 10 && Cha("陶老").Relationship == 3; },
         [&] { return Cha("陶老").Relationship == 5 && player->ActionPoint == 30; }},
        {"何厂长抱怨", "多印了一批作业本", GlobalString::听厂长抱怨, [&] { return Held("作业本") == 0; },
         [&] { return Held("作业本") == 2; }},
        {"和小芳一起玩", "我们俩的秘密", GlobalString::和小芳玩,
         [&] { return Experience(PlayerPropertyType::教) == 20 && Cha("何小芳").Relationship == 3; },
         [&] { return Held("进阶试卷") == 1 && Experience(PlayerPropertyType::教) == 0 && Cha("何小芳").Relationship == 5; }},
        {"陈奶奶谈心", "愿意陪我这么个老太婆", GlobalString::和陈奶奶聊天,
         [&] { return player->Fame == 0 && Cha("陈奶奶").Relationship == 3; },
         [&] { return player->Fame == 5 && Cha("陈奶奶").Relationship == 5; }},
        {"农民交谈", "干脆就送给你吧", GlobalString::和路人农民交谈, [&] { return Experience(PlayerPropertyType::农) == 10; },
         [&] { return Held("史丹利") == 5; }},
        {"老农请教种植", "田鸡", GlobalString::农伯伯请教种植,
         [&] { return Experience(PlayerPropertyType::农) == 10 && Cha("老农").Relationship == 3; },
         [&] { return Held("田鸡") == 2 && Cha("老农").Relationship == 0; }},
    };
    eng::LogCapture log;  // a gain told after its line has begun would be dropped with a warning
    for (const Case& c : cases) {
        SCOPED_TRACE(c.op);
        int seen[2] = {0, 0};
        for (int seed = 1; seed <= 24; ++seed) {
            random.Seed(seed);
            // A full reset for each seed, as the gains are compared as absolute values. For 陶老 the
            // special outcome must end at exactly 30 action points from the 10 set here.
            gm->globalMemery.ClearOnedayData();
            goods->MyInventoryList.clear();
            player->Fame = 0;
            player->ActionPoint = 10;
            for (auto& p : player->playerProperties) p.CurrentExperience = 0;
            for (auto& v : villagers->CharacterList) v->Relationship = 0;
            auto pages = Run(c.op);
            bool special = Has(pages, c.special);
            // The bool serves as index: 0 counts ordinary outcomes, 1 special ones.
            ++seen[special];
            EXPECT_TRUE(special ? c.specialGains() : c.ordinaryGains()) << "seed " << seed;
            if (c.counter) { EXPECT_TRUE(Counted(*c.counter)) << "seed " << seed; }
            if (c.op == "请教钓鱼" && special) {
                EXPECT_TRUE(std::any_of(pages.begin(), pages.end(), [&](const std::string& p) { return std::regex_search(p, fish); }));
            }
            EXPECT_FALSE(Has(pages, "[玩家名]"));
            EXPECT_FALSE(log.Contains("reward lines left by")) << "seed " << seed;
        }
        // Both outcomes must turn up within the seeds, otherwise one of the two gains checks would
        // have gone unused without notice.
        EXPECT_GT(seen[0], 0);
        EXPECT_GT(seen[1], 0);
    }
}

TEST_F(ActivitiesTest, TheMountainsBlessingLastsTheDayAndIsNotAChatCounter) {
    // 李二狗 has no chat counter: the chat can be run again the same day.
    random.Seed(3);
    // Run expects the payment step to accept the option, so the second call fails if the chat is
    // closed after the first.
    Run("李二狗问路");
    Run("李二狗问路");
    EXPECT_FALSE(Counted(GlobalString::和李二狗聊天));
}

}  // namespace
}  // namespace villagetest

namespace villagetest {
namespace {

TEST_F(ActivitiesTest, RewardLinesThatFoundNoDialogueAreNotToldByALaterOne) {
    tk.dialogue->ShowDialogue(game::WordType::Myword, "先说一句别的。", "我");
    // DoActivity is called without Run because the first dialogue must still be open. The gain
    // lines prepared for 温习 then have no dialogue to go with and must be gone at once.
    events->DoActivity("温习");  // its own dialogue is dropped: one is running
    EXPECT_TRUE(tk.dialogue->RewardStack.empty());
    // Reads the first dialogue to its end, so that the next one can start.
    Pages();
    tk.dialogue->ShowDialogueAndShowReward(game::WordType::Myword, "后来的一句。", "我");
    auto pages = Pages();
    // The closing bracket is the fragment that marks the gain line of 温习 in the activities table,
    // so its absence shows that nothing was carried over.
    EXPECT_FALSE(Has(pages, "）"));
}

}  // namespace
}  // namespace villagetest

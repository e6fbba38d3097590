/*
 * Checks how the player pays costs, takes gains and raises skills, and how a skill's effect text
 * turns into buff values. The fixture puts the managers and the player on one node, and tests then
 * read results from three places: the player's own fields, the dialogue manager's RewardStack and
 * the captured log. RewardStack and the log keep growing through a test, so a loop over cases
 * clears the one it compares. The last tests work on PlayerProperty alone and need no scene.
 */
#include <gtest/gtest.h>

#include "core/AchivementManager.h"
#include "core/Player.h"
#include "core/SaveRanges.h"
#include "engine/Log.h"
#include "support/EngineFixture.h"
#include "core/DialogeManeger.h"
#include "app/GamePanels.h"

using namespace game;

namespace {
class PlayerTest : public testsupport::HeadlessTest {
protected:
    // The base SetUp must run first, as the canvas is used straight after it. The fixed 100 action
    // points and 500 money are the starting figures that later sums build on.
    void SetUp() override {
        HeadlessTest::SetUp();
        eng::Node* n = Canvas()->AddChild("managers");
        ui = n->AddComponent<GamePanels>();
        dialogue = n->AddComponent<DialogeManeger>();
        n->AddComponent<AchivementManager>();
        player = n->AddComponent<Player>();
        player->ActionPoint = 100;
        player->Money = 500;
    }
    // Returns only the global messages, in log order. The prefix is 16 characters long, so
    // substr(16) leaves the bare text.
    std::vector<std::string> Messages() const {
        std::vector<std::string> out;
        for (auto& l : log.Lines())
            if (l.text.rfind("global message: ", 0) == 0) out.push_back(l.text.substr(16));
        return out;
    }
    UIPanelManager* ui = nullptr;
    DialogeManeger* dialogue = nullptr;
    Player* player = nullptr;
    eng::LogCapture log;
};

// Builds a skill whose levels are numbered from 1 in list order. Each pair gives the experience
// needed to leave that level and the effect gained on leaving it. The level info is filled by
// position, so its field order matters here.
PlayerProperty Skill(PlayerPropertyType type, std::vector<std::pair<int, std::string>> levels) {
    PlayerProperty p;
    p.propertyType = type;
    int lv = 1;
    for (auto& [need, effect] : levels) p.playerPropertyLevelInfoList.push_back({lv++, "", effect, need});
    return p;
}
}  // namespace

TEST_F(PlayerTest, CostsAtTheirBoundaries) {
    struct Case {
        const char* what;
        int ap, money, costAp, costMoney;
        bool combined;
        bool paid;
        const char* message;
    };
    const Case cases[] = {
        {"action equal", 30, 0, 30, 0, false, true, nullptr},
        {"action one above", 30, 0, 31, 0, false, false, "体力不够了，需要31体力。"},
        {"money equal", 0, 80, 0, 80, false, true, nullptr},
        {"money one above", 0, 80, 0, 81, false, false, "资金不足啦！"},
        {"combined ok", 10, 10, 10, 10, true, true, nullptr},
        {"combined both short", 5, 5, 10, 10, true, false, "体力不够了，需要10体力。"},
        {"combined money short", 10, 5, 10, 10, true, false, "资金不足啦！"},
    };
    for (const Case& c : cases) {
        log.Clear();
        player->ActionPoint = c.ap;
        player->Money = c.money;
        // A case that is not combined goes to the money call only if costMoney is above 0;
        // otherwise it tests action points.
        bool paid = c.combined        ? player->TryConsumActionAndMoney(c.costAp, c.costMoney)
                    : c.costMoney > 0 ? player->TryConsumMoney(c.costMoney)
                                      : player->TryConsumAction(c.costAp);
        EXPECT_EQ(paid, c.paid) << c.what;
        // A refused payment must leave both figures alone. With 10 points and 5 money against a
        // cost of 10 and 10, the points stay at 10, so nothing may be deducted before both checks
        // pass.
        EXPECT_EQ(player->ActionPoint, c.paid ? c.ap - c.costAp : c.ap) << c.what;
        EXPECT_EQ(player->Money, c.paid ? c.money - c.costMoney : c.money) << c.what;
        auto msgs = Messages();
        if (c.message) {
            // ASSERT stops the test here if no message came, since msgs[0] would then read past
            // the end.
            ASSERT_EQ(msgs.size(), 1u) << c.what;
            EXPECT_EQ(msgs[0], c.message) << c.what;
        } else {
            EXPECT_TRUE(msgs.empty()) << c.what;
        }
    }
}

// A recovery's line tells what the points really rose by, and says so when they were full.
TEST_F(PlayerTest, RecoveryLineTellsWhatWasGained) {
    struct Case {
        int before, amount, after;
        const char* line;
    };
    const Case cases[] = {{50, 10, 60, "体力回复10点"}, {90, 30, 100, "体力回复10点"}, {100, 10, 100, "体力已满，没有回复"}};
    for (const Case& c : cases) {
        // The whole stack is compared below, so a line left by the previous case would fail this
        // one.
        dialogue->RewardStack.clear();
        player->ActionPoint = c.before;
        player->ActionPointRecoverAndDisplay(c.amount);
        EXPECT_EQ(player->ActionPoint, c.after) << c.before << " + " << c.amount;
        EXPECT_EQ(dialogue->RewardStack, std::vector<std::string>{c.line}) << c.before << " + " << c.amount;
    }
}

TEST_F(PlayerTest, GainsAndRewardLines) {
    player->ActionPoint = 90;
    player->ActionPointRecoverAndDisplay(30);
    EXPECT_EQ(player->ActionPoint, 100);
    player->buffValue.最大体力 = 19.9f;
    EXPECT_EQ(player->MaxActionPoint(), 119);
    // The bonus is cut toward zero before it is added: 19.9 counts as 19 and -0.5 as 0. Cutting
    // the sum 99.5 instead would give 99.
    player->buffValue.最大体力 = -0.5f;
    EXPECT_EQ(player->MaxActionPoint(), 100);

    player->Fame = 12;
    player->GainFameAndDisplay(-20);
    // Fame stops at 0 (12 - 20), yet its reward line below still shows the full -20, unlike the
    // recovery line, which shows the real rise.
    EXPECT_EQ(player->Fame, 0);
    player->GainFameAndDisplay(0);
    player->GainMoneyAndDisplay(25);
    player->GainMoneyAndSound(5);  // no line
    EXPECT_EQ(player->Money, 530);
    EXPECT_EQ(player->MoneyGainStatistic, 30);
    player->TryConsumMoney(100);  // paying leaves the statistic alone
    EXPECT_EQ(player->MoneyGainStatistic, 30);
    EXPECT_EQ(dialogue->RewardStack, (std::vector<std::string>{"体力回复10点", "名声-20", "名声+0", "获得资金：25"}));

    player->GainFame(5000);
    player->GainFame(1);
    int reports = 0;
    for (auto& l : log.Lines()) reports += l.text == "achievement event: 载入史册";
    // Both gains report the event, the second by a single point, so the report is repeated and not
    // sent just once.
    EXPECT_EQ(reports, 2);
}

TEST_F(PlayerTest, LevelUpOneLevelPerCallWithTheOldLevelsEffect) {
    player->playerProperties.push_back(
        Skill(PlayerPropertyType::教, {{100, "最大体力：10"}, {100, "开启功能：八节课"}, {300, "营养价值：5"}}));
    // This reference holds only while nothing more is added to playerProperties.
    PlayerProperty& s = player->playerProperties.back();
    s.CurrentExperience = 90;
    player->GainPlayerPropertyExperience(PlayerPropertyType::教, 250, false);  // 340: one level only
    EXPECT_EQ(s.CurrentLevel, 2);
    EXPECT_EQ(s.CurrentExperience, 240);
    EXPECT_EQ(player->buffValue.最大体力, 10.0f);  // level 1's effect
    EXPECT_TRUE(dialogue->RewardStack.empty());
    EXPECT_EQ(Messages(), (std::vector<std::string>{"教学等级已升级，目前为等级2"}));

    // A gain of 0 still runs the level check. It uses 100 of the 240, leaving 140; the next gain
    // makes 440, which passes the 300 of level 3.
    player->GainPlayerPropertyExperience(PlayerPropertyType::教, 0, true);  // 240 >= 100: level 3
    EXPECT_EQ(s.CurrentLevel, 3);
    EXPECT_TRUE(player->buffValue.HasFeature("八节课"));
    EXPECT_TRUE(dialogue->RewardStack.empty());  // no "教学经验+0" for a gain of nothing
    player->GainPlayerPropertyExperience(PlayerPropertyType::教, 300, false);
    EXPECT_EQ(s.CurrentLevel, 4);
    EXPECT_FLOAT_EQ(player->buffValue.营养价值, 0.1f);  // whatever the value says
}

TEST_F(PlayerTest, SkillCapsWhateverMaxLevelSays) {
    for (auto [type, cap] : {std::pair{PlayerPropertyType::厨, 5}, std::pair{PlayerPropertyType::渔, 6}}) {
        // Seven levels at 1 experience each, so that the cap and not the end of the list stops the
        // climb.
        PlayerProperty s = Skill(type, {{1, "x"}, {1, "x"}, {1, "x"}, {1, "x"}, {1, "x"}, {1, "x"}, {1, "x"}});
        s.MaxLevel = 99;
        // With a cap of 5, four gains are used to climb from level 1 and the other six stay as
        // experience.
        for (int i = 0; i < 10; ++i) s.GainExperiencce(1);
        EXPECT_EQ(s.CurrentLevel, cap) << EnumName(type);
        EXPECT_GT(s.CurrentExperience, 0);  // experience keeps gathering at the cap
    }
}

TEST(PlayerPropertyEffectTest, EffectKeys) {
    struct Case {
        const char* effect;
        // A pointer to member lets each row name the buff field its key must change.
        float BuffValue::*field;
        float expected;
    };
    const Case cases[] = {
        {"上课体力消耗：-0.1", &BuffValue::上课体力消耗减少, -0.1f}, {"教学进度获取：2", &BuffValue::教学进度获取, 2},
        {"教学知识获取：1.5", &BuffValue::教学知识获取, 1.5f},        {"浇水消耗：-1", &BuffValue::浇水消耗, -1},
        {"种子获取量：1", &BuffValue::种子获取量, 1},                 {"作物自然生长量：3", &BuffValue::作物自然生长量, 3},
        {"钓鱼值：4：多余", &BuffValue::钓鱼值, 4},
    };
    for (const Case& c : cases) {
        PlayerProperty p = Skill(PlayerPropertyType::教, {{1, c.effect}});
        // A fresh BuffValue for each row keeps one effect from adding to the next.
        BuffValue b;
        p.DoUpGradeEffect(b);
        EXPECT_FLOAT_EQ(b.*c.field, c.expected) << c.effect;
    }
    BuffValue b;
    Skill(PlayerPropertyType::农, {{1, "开启功能：施肥"}}).DoUpGradeEffect(b);
    Skill(PlayerPropertyType::农, {{1, "开启功能：施肥"}}).DoUpGradeEffect(b);
    // The same feature opened twice is recorded twice; the list does not drop duplicates.
    EXPECT_EQ(b.开启功能记录.size(), 2u);
    Skill(PlayerPropertyType::农, {{1, "不认识的键：3"}}).DoUpGradeEffect(b);
    EXPECT_EQ(b.钓鱼值, 0);
}

// The experience a skill gathers at its cap stops at what a save holds instead of wrapping round
// below 0, and a figure that would take some away leaves none below 0.
TEST(PlayerPropertyGrowthTest, ExperienceStopsAtWhatASaveHolds) {
    struct Case {
        int before, gain, after;
    } cases[] = {
        {42, 2147483647, kAnyNumberLimit},
        {kAnyNumberLimit - 1, 5, kAnyNumberLimit},
        {kAnyNumberLimit, kAnyNumberLimit, kAnyNumberLimit},
        {3, -10, 0},
        {40, 2, 42},
    };
    for (const Case& c : cases) {
        // The list has one level while CurrentLevel is 5, so growth at the cap has to work without
        // an entry for the current level.
        PlayerProperty s = Skill(PlayerPropertyType::厨, {{1, "x"}});
        s.CurrentLevel = 5;  // the cap: no level takes the experience away
        s.CurrentExperience = c.before;
        // 42 + 2147483647 does not fit in an int, so the limit has to apply before the sum can
        // overflow.
        s.GainExperiencce(c.gain);
        EXPECT_EQ(s.CurrentExperience, c.after) << c.before << " + " << c.gain;
    }
}

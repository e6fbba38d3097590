// The popcorn pot and the school repairs: what each costs and gives, and the refusals.
#include <gtest/gtest.h>

#include "goods/MakePopCornPanel.h"
#include "goods/RepairSchoolPanel.h"
#include "core/BlackCover.h"
#include "GoodsScreensFixture.h"

using namespace game;
using namespace goodstest;

namespace {

// Drives the popcorn panel and the school repair panel through their components, then checks
// stock, action points, money, repair levels, bonuses and spoken lines. A test sets what the
// player has, calls the panel's action, and where a screen change follows, waits for it with
// ChangesDone before reading the closing line. The case tables run inside a single test, so the
// player, the stock and the repair levels carry over from one case to the next unless the loop
// resets them.
class PopcornTest : public GoodsScreensTest {
protected:
    void SetUp() override {
        GoodsScreensTest::SetUp();
        Produce("玉米", FarmProduceType::蔬菜, 10);
        SnackRecord("爆米花", 5);
    }
    eng::LogCapture log;
};

// The cases sit on both sides of the limits of 3 corn and 20 points. With both short, as in 2 corn
// and 19 points, the message names the corn, so corn is tested before action points.
TEST_F(PopcornTest, ThreeCornAndTwentyActionPointsMakeSixOrNothingChanges) {
    const struct {
        int corn, actionPoints;
        const char* refusal;  // none: made
    } cases[] = {{2, 100, "玉米不够了，需要3根，可以在田里种或在集市买。"},
                 {0, 100, "没有玉米了，可以在田里种或在集市买。"},
                 {3, 19, "体力不够了，需要20体力。"},
                 {2, 19, "玉米不够了，需要3根，可以在田里种或在集市买。"},
                 {3, 20, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.corn) + " corn, " + std::to_string(c.actionPoints) + " action points");
        goods->MyInventoryList.clear();
        // No corn is set up as no entry at all, the state that has its own message, apart from
        // having too few.
        if (c.corn > 0) goods->GainGood("玉米", c.corn);
        player->ActionPoint = c.actionPoints;
        log.Clear();
        eng::Node* panel = PM()->ShowMakePornPanel();
        ASSERT_NE(panel, nullptr);
        panel->GetComponent<MakePopCornPanel>()->MakePop();
        ASSERT_TRUE(ChangesDone());
        if (c.refusal) {
            EXPECT_TRUE(log.Contains(std::string("global message: ") + c.refusal));
            EXPECT_EQ(Held("玉米"), c.corn);
            EXPECT_EQ(player->ActionPoint, c.actionPoints);
            EXPECT_EQ(Held("爆米花"), 0);
            // Closed by hand so that the next case opens a fresh panel; after a success the panel
            // has gone by itself.
            PM()->DestroyAllPanel();
        } else {
            EXPECT_EQ(Held("玉米"), 0);
            EXPECT_EQ(player->ActionPoint, 0);
            EXPECT_EQ(Held("爆米花"), 6);
            EXPECT_EQ(Panel("MakePopCornPanel"), nullptr);
            EXPECT_EQ(Line(), "哇，这些爆米花好香啊，下次上课带给同学们吃吧。");
            Dismiss();
        }
        app->Step(2);
    }
}

TEST_F(PopcornTest, PopcornCanBeMadeSeveralTimesADay) {
    goods->GainGood("玉米", 6);
    for (int k = 0; k < 2; ++k) {
        PM()->ShowMakePornPanel()->GetComponent<MakePopCornPanel>()->MakePop();
        ASSERT_TRUE(ChangesDone());
        Dismiss();
    }
    EXPECT_EQ(Held("爆米花"), 12);
    // The player starts with 100 points and two rounds cost 20 each, so 60 are left.
    EXPECT_EQ(player->ActionPoint, 60);
    EXPECT_TRUE(tk.dialogue->RewardStack.empty());  // each time its line showed the reward
}

class RepairsTest : public GoodsScreensTest {
protected:
    // Reuses the open repair panel and opens one only when there is none, so it also works after a
    // repair has closed the panel. Callers use the result without a null check, so the type must
    // be in repairDisplayList.
    RepairDisplay* Area(RepairType type) {
        eng::Node* panel = Panel("RepairSchoolPanel");
        if (!panel) panel = PM()->ShowRepairPanel();
        for (RepairDisplay* d : panel->GetComponent<RepairSchoolPanel>()->repairDisplayList)
            if (d->CurrentRepairType == type) return d;
        return nullptr;
    }
    // Returns the manager's own record, not a copy, so a test can also set a level through it.
    RepairInfo& Info(RepairType type) {
        for (RepairInfo& i : gm->repairInfoList)
            if (i.repairType == type) return i;
        throw std::runtime_error("no repair info");
    }
    // One press of an area's repair button, played to its end.
    void Repair(RepairType type) {
        Area(type)->RepairThis();
        // A failed ASSERT leaves only this helper; the calling test runs on to its own checks.
        ASSERT_TRUE(ChangesDone());
        Dismiss();
    }
    eng::LogCapture log;
};

// RepairPrice takes the current level, counted from 1. For the classroom at k = 2 the level is 3,
// the price 1900, and the level afterwards 4. Four prices therefore end at level 5, and the
// garden's two at level 3.
TEST_F(RepairsTest, EachLevelCostsItsPriceUntilTheAreaIsDone) {
    const struct {
        RepairType type;
        std::vector<int> prices;
    } cases[] = {{RepairType::教室, {500, 1200, 1900, 2600}}, {RepairType::操场, {500, 1200, 1900, 2600}}, {RepairType::菜地, {1400, 3200}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(EnumString(c.type));
        player->Money = 100000;
        for (size_t k = 0; k < c.prices.size(); ++k) {
            EXPECT_EQ(RepairPrice(c.type, static_cast<int>(k) + 1), c.prices[k]);
            int before = player->Money;
            Repair(c.type);
            EXPECT_EQ(before - player->Money, c.prices[k]);
            EXPECT_EQ(Info(c.type).CurrentLevel, static_cast<int>(k) + 2);
        }
        int before = player->Money;
        // One press beyond the last level. It starts no repair, so the panel stays open and its
        // price text can be read below.
        Area(c.type)->RepairThis();
        EXPECT_EQ(player->Money, before);
        EXPECT_EQ(Line(), "这个地方已经基本修葺完成了，看看其它地方有没有需要修葺的吧。");
        EXPECT_EQ(Area(c.type)->MoneyConsumText->text(), "已修缮完成");
        Dismiss();
        PM()->DestroyAllPanel();
        app->Step(2);
    }
    // The bonuses add up over the whole loop: four classroom repairs give 4 × 1 to both teaching
    // values, four playground repairs 4 × 1 mood, and two garden repairs one unlocked row each.
    const BuffValue& buff = player->buffValue;
    EXPECT_FLOAT_EQ(buff.教学知识获取, 4);
    EXPECT_FLOAT_EQ(buff.教学进度获取, 4);
    EXPECT_EQ(buff.同学每日心情增加, 4);
    EXPECT_EQ(buff.开启功能记录, (std::vector<std::string>{"解锁第一排菜地", "解锁第二排菜地"}));
}

TEST_F(RepairsTest, ARepairPaysAtOnceThenTellsOfItAfterTheCover) {
    const struct {
        RepairType type;
        const char* reward;
        const char* closing;
    } cases[] = {
        {RepairType::教室, "你升级了教室，获得奖励：\n知识获取量+1\n教学进度增量+1", "请了一些老师傅来翻修学校教室，终于看起来没那么破破烂烂了。"},
        {RepairType::操场, "你升级了操场，获得奖励：\n同学每日心情+1", "请了一些老师傅来翻修学校操场，感觉整个操场都焕然一新啊。"},
        {RepairType::菜地, "你升级了菜地，获得奖励：\n解锁一排菜地空位", "找人帮忙扩建了一下菜地，现在地方更加宽敞啦，以后能种的东西更多了。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(EnumString(c.type));
        // Enough for two repairs in a row even in the garden, 1400 + 3200 = 4600, so a lack of
        // money cannot be what stops the second press.
        player->Money = 5000;
        RepairDisplay* area = Area(c.type);
        area->RepairThis();
        area->RepairThis();  // a second press on the way out buys nothing more
        // Level and reward are read before the app steps, which shows that they do not wait for
        // the cover.
        EXPECT_EQ(Info(c.type).CurrentLevel, 2);
        ASSERT_EQ(tk.dialogue->EventDisplayList.size(), 1u);
        EXPECT_EQ(tk.dialogue->EventDisplayList[0].EventString, c.reward);
        ASSERT_TRUE(StepUntil([&] { return PM()->BlackCover->OnlyShowText->activeSelf(); }, 120));
        EXPECT_EQ(PM()->BlackCover->OnlyShowText->GetComponentInChildren<eng::Text>()->text(), "一段时间后");
        ASSERT_TRUE(ChangesDone());
        EXPECT_EQ(Panel("RepairSchoolPanel"), nullptr);
        EXPECT_EQ(Line(), c.closing);
        Dismiss();
        EXPECT_TRUE(tk.dialogue->EventDisplayList.empty());  // the event box showed the reward
        app->Step(2);
    }
}

TEST_F(RepairsTest, TooLittleMoneyKeepsTheLevel) {
    // One short of the classroom's first price of 500.
    player->Money = 499;
    Area(RepairType::教室)->RepairThis();
    EXPECT_TRUE(log.Contains("global message: 资金不足啦！"));
    EXPECT_EQ(Line(), "呃，好像没有那么多资金呢。");
    EXPECT_EQ(player->Money, 499);
    EXPECT_EQ(Info(RepairType::教室).CurrentLevel, 1);
    EXPECT_FALSE(PM()->ScreenChangeRunning());
}

TEST_F(RepairsTest, TheStarsShowTheSavedLevels) {
    // Set before Area opens the panel, so the display is built from this level.
    Info(RepairType::操场).CurrentLevel = 3;
    RepairDisplay* area = Area(RepairType::操场);
    ASSERT_EQ(area->Stars.size(), 5u);
    // A star is lit when its index is below the level: at level 3 stars 0 to 2 are lit, 3 and 4
    // are not. There is one star more than there are repairs, hence 5 here and 3 for the garden.
    for (size_t k = 0; k < 5; ++k) EXPECT_EQ(area->Stars[k]->color() == area->ActiveStar, k < 3) << k;
    EXPECT_EQ(area->MoneyConsumText->text(), "-1900");
    EXPECT_EQ(Area(RepairType::菜地)->Stars.size(), 3u);
}

}  // namespace

// Achievements: one-shot and counted names, the rewards by key, names outside the lists, the
// shipped table, the panel's masks and the toast, and the records through a save and a load.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "core/AchivementManager.h"
#include "core/AchivementPanels.h"
#include "core/GameSaver.h"
#include "engine/Graphic.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "goods/InventoryManager.h"
#include "support/GameFixture.h"

using namespace game;

namespace {

// One achievement record of the data file.
std::string Entry(const char* type, const char* catory, const char* name, const char* reward, int need) {
    // Reward is the key and value that get paid, while RewardStr is the text shown to the player.
    // The description and reward text are built from the name, so a test can tell which record a
    // label came from.
    return std::string("<Achivement><AchivementType>") + type + "</AchivementType><AchivementCatory>" + catory +
           "</AchivementCatory><Name>" + name + "</Name><Descript>" + name + "的说明</Descript><Reward>" + reward +
           "</Reward><RewardStr>" + name + "的奖励</RewardStr><CountNeed>" + std::to_string(need) + "</CountNeed></Achivement>";
}

class AchievementsTest : public testsupport::ManagersTest {
protected:
    void SetUp() override {
        // The base goes first: the lines below use the managers and the UI it sets up.
        ManagersTest::SetUp();
        package = std::make_unique<testsupport::TempPackage>();
        achievements = AchivementManager::Instance.get();
        // Toasts are hung under this node, and Toasts() counts them there.
        ui->AbovePanel = Canvas()->AddChild("AbovePanel");
        ui->ShowAchivementDispalyPrefabs = &ShowAchivementDisplay::Template;
    }
    // Undone in reverse order: the temporary package goes while the managers still stand.
    void TearDown() override {
        package.reset();
        ManagersTest::TearDown();
    }
    // The table from these records, and a fresh game.
    void Load(const std::string& records) {
        package->Write("AchivementSetting", "<AchivementSetting>" + records + "</AchivementSetting>");
        achievements->LoadAchivementSetting();
        // Records, buffs and fame are cleared so that each case of a loop starts from nothing.
        // Toasts are not, so a loop that counts them has to remove them itself.
        achievements->AchivementRecordList.clear();
        player->buffValue = BuffValue();
        player->Fame = 0;
    }
    int Toasts() {
        int n = 0;
        for (size_t i = 0; i < ui->AbovePanel->childCount(); ++i)
            n += ui->AbovePanel->child(i)->GetComponent<ShowAchivementDisplay>() != nullptr;
        return n;
    }
    std::unique_ptr<testsupport::TempPackage> package;
    AchivementManager* achievements = nullptr;
};

// The checks compare exact totals, so a second payment would show: fame would be 200, not 100.
TEST_F(AchievementsTest, OneShotCompletesAtOnceAndPaysItsRewardOnce) {
    struct Case {
        const char* reward;
        std::function<bool(const Player&)> paid;
        // Null means that no error may be logged at all.
        const char* logged = nullptr;
    };
    // The rows cover whole, fractional and negative numbers, a feature name and a reward of
    // nothing. The last two, an unknown key and a value that is not a number, pay nothing and log
    // an error.
    const Case cases[] = {
        {"名声：100", [](const Player& p) { return p.Fame == 100; }},
        {"同学每日心情：2", [](const Player& p) { return p.buffValue.同学每日心情增加 == 2; }},
        {"开启功能：施肥", [](const Player& p) { return p.buffValue.HasFeature("施肥"); }},
        {"营养价值：0.5", [](const Player& p) { return p.buffValue.营养价值 == 0.1f; }},  // a step of 0.1 whatever follows
        {"上课体力消耗：-0.05", [](const Player& p) { return p.buffValue.上课体力消耗减少 == -0.05f; }},
        {"知识获取量：2", [](const Player& p) { return p.buffValue.教学知识获取 == 2.0f; }},
        {"最大体力：5", [](const Player& p) { return p.buffValue.最大体力 == 5.0f; }},
        {"钓鱼值：1.5", [](const Player& p) { return p.buffValue.钓鱼值 == 1.5f; }},
        {"无", [](const Player& p) { return p.buffValue.最大体力 == 0 && p.Fame == 0; }},
        {"运气：9", [](const Player& p) { return p.Fame == 0; }, "步入正轨Error"},
        {"最大体力：很多", [](const Player& p) { return p.buffValue.最大体力 == 0; }, "步入正轨Error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reward);
        Load(Entry("教学", "普通", "步入正轨", c.reward, 0));
        // Starts after the load, so only what the two reports log is caught.
        eng::LogCapture log;
        achievements->DoAchivement("步入正轨");
        achievements->DoAchivement("步入正轨");  // reported again: nothing more
        EXPECT_TRUE(c.paid(*player));
        // Holds for the bad rewards too: a reward that cannot be paid does not keep the
        // achievement from being completed.
        EXPECT_TRUE(achievements->CheckAchivementIsAchived("步入正轨"));
        ASSERT_EQ(achievements->AchivementRecordList.size(), 1u);
        // A one-shot achievement never counts, even when reported twice.
        EXPECT_EQ(achievements->AchivementRecordList[0].AchivementCount, 0);
        // Checked both ways: a good reward must log no error and a bad one must log it.
        EXPECT_EQ(log.Contains("Error"), c.logged != nullptr);
        if (c.logged) {
            EXPECT_TRUE(log.Contains(c.logged));
        }
    }
}

// Fame paid as a reward does not itself look for fame achievements. The reward lifts 4950 to 5050
// and 载入史册 stays open; the next GainFame, to 5051, completes it.
TEST_F(AchievementsTest, FameRewardSkipsTheFameAchievementUntilTheNextGain) {
    Load(Entry("教学", "普通", "步入正轨", "名声：100", 0) + Entry("终极", "普通", "载入史册", "最大体力：5", 0));
    player->Fame = 4950;
    achievements->DoAchivement("步入正轨");
    EXPECT_EQ(player->Fame, 5050);
    EXPECT_FALSE(achievements->CheckAchivementIsAchived("载入史册"));
    player->GainFame(1);
    EXPECT_TRUE(achievements->CheckAchivementIsAchived("载入史册"));
    // A second payment would make the stamina bonus 10.
    player->GainFame(1);
    EXPECT_EQ(player->buffValue.最大体力, 5.0f);  // paid once
}

// The stored count runs one ahead of the events: the first event already leaves 2, and the event
// that finds the count at the need completes the achievement without raising it. With a need of 3
// the counts go 2, 3, 3 and only the third event completes it, so a count equal to the need does
// not mean done. A need of 0 or 1 completes on the first event with the count at 1.
TEST_F(AchievementsTest, CountedCompletesOnTheNthEvent) {
    struct Case {
        int need, events;
        int count;  // the stored count afterwards
        bool done;
    };
    const Case cases[] = {
        {3, 1, 2, false}, {3, 2, 3, false}, {3, 3, 3, true}, {3, 4, 3, true},
        {1, 1, 1, true},  {0, 1, 1, true},  {30, 29, 30, false}, {30, 30, 30, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("need " + std::to_string(c.need) + ", events " + std::to_string(c.events));
        Load(Entry("钓鱼", "普通", "年年有鱼", "名声：7", c.need));
        for (int i = 0; i < c.events; ++i) achievements->DoAchivement("年年有鱼");
        ASSERT_EQ(achievements->AchivementRecordList.size(), 1u);
        EXPECT_EQ(achievements->AchivementRecordList[0].AchivementCount, c.count);
        EXPECT_EQ(achievements->CheckAchivementIsAchived("年年有鱼"), c.done);
        // The row with four events for a need of 3 also shows that an event after completion pays
        // nothing: fame stays 7, not 14.
        EXPECT_EQ(player->Fame, c.done ? 7 : 0);
        EXPECT_EQ(Toasts(), c.done ? 1 : 0);
        // Clears this row's toast so the next row counts only its own. Walking from the back keeps
        // the remaining indexes good while children go.
        for (size_t i = ui->AbovePanel->childCount(); i-- > 0;) eng::Node::Destroy(ui->AbovePanel->child(i));
        app->Step(1);
    }
}

// A record in the table is not enough: 初为人师 has one here and is still ignored, just like an
// unknown name and an empty one.
TEST_F(AchievementsTest, NamesOutsideBothListsAreIgnored) {
    Load(Entry("杂项", "普通", "初为人师", "名声：5", 0) + Entry("杂项", "普通", "有车一族", "名声：50", 0));
    eng::LogCapture log;
    for (const char* name : {"初为人师", "没有这个成就", ""}) achievements->DoAchivement(name);
    EXPECT_TRUE(achievements->AchivementRecordList.empty());
    EXPECT_EQ(player->Fame, 0);
    // Being ignored is no fault, so nothing as high as a warning may be logged.
    for (const auto& l : log.Lines()) EXPECT_LT(l.level, eng::LogLevel::Warning) << l.text;
    // A one-shot name whose record is there in any state does nothing.
    achievements->AchivementRecordList.push_back({"有车一族", 0, false});
    achievements->DoAchivement("有车一族");
    EXPECT_EQ(player->Fame, 0);
    EXPECT_EQ(achievements->AchivementRecordList.size(), 1u);
}

TEST_F(AchievementsTest, ToastShowsNameAndRewardThenGoesByItself) {
    Load(Entry("厨艺", "普通", "满汉全席", "营养价值：1", 0));
    achievements->DoAchivement("满汉全席");
    ASSERT_EQ(Toasts(), 1);
    eng::Node* toast = ui->AbovePanel->child(0);
    auto* t = toast->GetComponent<ShowAchivementDisplay>();
    EXPECT_EQ(t->AchivementName->text(), "达成成就：满汉全席");
    EXPECT_EQ(t->AchivementEffect->text(), "奖励：满汉全席的奖励");
    // 180 frames are 3 s at 60 a second, still inside the slide-in and stay, which end at 3.3 s.
    app->Step(60 * 3);  // slid in and staying
    EXPECT_EQ(Toasts(), 1);
    // Now 5 s in, past the 3.8 s at which the toast has slid out.
    app->Step(60 * 2);  // 0.3 + 3 + 0.5 s have gone
    EXPECT_EQ(Toasts(), 0);
}

// Three states are covered: an open ordinary achievement hides only its reward, an open hidden one
// hides all three texts, and a completed one shows everything even when it is of the hidden kind.
TEST_F(AchievementsTest, PanelMasksWhatIsNotKnownYet) {
    // Five of one kind for a slot of four rows; one of another kind.
    Load(Entry("教学", "普通", "步入正轨", "无", 0) + Entry("教学", "隐藏", "痛苦面具", "无", 0) +
         Entry("教学", "隐藏", "桃李满园", "无", 0) + Entry("教学", "普通", "载入史册", "无", 0) +
         Entry("教学", "普通", "游戏通关", "无", 0) + Entry("钓鱼", "普通", "年年有鱼", "无", 3));
    // The only one completed, so every other row shows an open state.
    achievements->DoAchivement("桃李满园");
    eng::Node* panel = AchivementPanel::Template(Canvas());
    panel->GetComponent<AchivementPanel>()->SetAchivementPanel();
    // Slots and rows are found by node name and count from 1.
    auto row = [&](int slot, int i) {
        return panel->FindInDescendants("AchivementSlot" + std::to_string(slot))
            ->FindInDescendants("SingleAchivement" + std::to_string(i))
            ->GetComponent<SingleAchivement>();
    };
    auto texts = [](SingleAchivement* r) {
        return std::vector<std::string>{r->AchivementName->text(), r->AchivementDiscript->text(), r->AchivementReward->text()};
    };
    using V = std::vector<std::string>;
    EXPECT_EQ(texts(row(1, 1)), (V{"步入正轨", "步入正轨的说明", "？？？？"}));
    EXPECT_EQ(texts(row(1, 2)), (V{"？？？？", "？？？？", "？？？？"}));
    EXPECT_EQ(texts(row(1, 3)), (V{"桃李满园", "桃李满园的说明", "桃李满园的奖励"}));
    // A completed row has the picture of its kind; an open one has the common picture for open
    // achievements.
    EXPECT_EQ(row(1, 3)->AchivementImg->sprite(), eng::Resources::LoadSprite(AchivementPicture(AchivementType::教学)));
    EXPECT_EQ(row(1, 1)->AchivementImg->sprite(), eng::Resources::LoadSprite(kOpenAchivementPicture));
    EXPECT_EQ(texts(row(1, 4)), (V{"载入史册", "载入史册的说明", "？？？？"}));  // the fifth is not listed
    // The fishing slot lists its one; its other rows and every row of an empty kind stay hidden.
    EXPECT_TRUE(row(3, 1)->node()->activeSelf());
    EXPECT_FALSE(row(3, 2)->node()->activeSelf());
    EXPECT_FALSE(row(6, 1)->node()->activeSelf());
}

TEST_F(AchievementsTest, RecordsGoThroughTheSaveAndAHeldBicycleIsNotCelebratedAgain) {
    auto* stock = Canvas()->AddChild("stock")->AddComponent<InventoryManager>();
    Load(Entry("杂项", "普通", "有车一族", "名声：50", 0) + Entry("钓鱼", "普通", "年年有鱼", "无", 5));
    // Holding the bicycle is enough: nothing here reports 有车一族, yet its 50 fame is paid.
    stock->LoadStock({Inventory("凤凰自行车", 1)});
    achievements->DoAchivement("年年有鱼");
    EXPECT_EQ(player->Fame, 50);
    GameSaver save = gm->BuildSave(SaverPoint::Morning);
    // One record is the completed bicycle, the other the fishing count still under way, so both
    // states go through the save.
    ASSERT_EQ(save.AchivementRecordList.size(), 2u);
    // Another game's progress, then the load.
    achievements->AchivementRecordList.clear();
    // The bicycle's toast is removed, so a toast found at the end could only come from the load.
    for (size_t i = ui->AbovePanel->childCount(); i-- > 0;) eng::Node::Destroy(ui->AbovePanel->child(i));
    app->Step(1);
    gm->ApplySave(save);
    ASSERT_EQ(achievements->AchivementRecordList.size(), 2u);
    // The records come back in the order they were made, the bicycle first.
    EXPECT_EQ(achievements->AchivementRecordList[1].AchivemtnName, "年年有鱼");
    // One event leaves a stored count of 2, and the load brings it back unchanged.
    EXPECT_EQ(achievements->AchivementRecordList[1].AchivementCount, 2);
    EXPECT_EQ(player->Fame, 50);  // the save's fame, with no second reward
    EXPECT_EQ(Toasts(), 0);
}

// The shipped table: every reported name is there once, every reward pays a known key with a
// number of the right form, and a counted one needs more than one event.
using AchievementsDataTest = testsupport::ManagersTest;

// The names the code reports and the table must agree both ways. Equal sizes together with each
// name found exactly once rule out missing, doubled and extra records.
TEST_F(AchievementsDataTest, ShippedTableCoversEveryReportedName) {
    AchivementManager* m = AchivementManager::Instance.get();
    eng::LogCapture log;
    m->LoadAchivementSetting();
    // Stricter than the check at the end: the load may not log even an information line.
    EXPECT_TRUE(log.Lines().empty());
    std::vector<std::string> all = AchivementManager::OneShotNames();
    const auto& counted = AchivementManager::CountedNames();
    all.insert(all.end(), counted.begin(), counted.end());
    EXPECT_EQ(m->AchivementList.size(), all.size());
    for (const std::string& name : all) {
        SCOPED_TRACE(name);
        int found = 0;
        for (const Achivement& a : m->AchivementList) found += a.AchivementName == name;
        EXPECT_EQ(found, 1);
        const Achivement* a = m->GetAchivement(name);
        // A missing record has already failed the count above; skipping it lets the other names
        // still be checked.
        if (!a) continue;
        // Holds in both directions: a counted name needs more than one event, and a one-shot name
        // must not ask for more than one.
        EXPECT_EQ(a->AchivemtnCountNeed > 1, std::count(counted.begin(), counted.end(), name) > 0);
        EXPECT_FALSE(a->AchivementRewardStr.empty());
    }
    // Paying every one of them logs nothing.
    for (const std::string& name : all) m->AchivementAchived(name);
    // Each reward was paid directly, without waiting for counts, so a key or number that cannot be
    // paid shows here as an error.
    for (const auto& l : log.Lines()) EXPECT_LT(l.level, eng::LogLevel::Error) << l.text;
    // Shows that the payments really reached the player, since an empty log alone would not prove
    // it.
    EXPECT_GT(player->Fame, 0);
}

}  // namespace

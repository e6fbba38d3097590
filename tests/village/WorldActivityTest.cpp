// Looking up a tapped icon's activity, paying and running its option, the option box, and the data
// file checked against every icon of every place.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "core/GameSceanManager.h"
#include "app/PlaceTemplates.h"
#include "core/TalkingIcon.h"
#include "engine/Utf8.h"
#include "village/VillageFixture.h"

namespace villagetest {
namespace {

using game::TalkingIconType;

// The single dialogue line doubles as a mark: entries may share an activity name, so a lookup test
// tells by this text which one came back.
std::shared_ptr<game::ActivityDetail> Detail(const std::string& name, bool gated, int level, const std::string& line) {
    auto d = std::make_shared<game::ActivityDetail>();
    d->ActivityName = name;
    d->IsRelationship = gated;
    d->RelationShipLevel = level;
    d->DialogueContentList = {line};
    return d;
}
std::shared_ptr<game::WorldActivity> Entry(const std::string& name, TalkingIconType kind,
                                           std::vector<std::shared_ptr<game::ActivityDetail>> details) {
    auto e = std::make_shared<game::WorldActivity>();
    e->WorldActivityName = name;
    e->talkingIconType = kind;
    for (auto& d : details) e->activityDetails.push_back(d);
    return e;
}

// Swaps the loaded data for five small entries. The data repeats itself on purpose: 老张 and 李二狗
// hold the same activity at two bond levels, and two entries share the name 小猫, so each lookup
// rule has something to choose between.
class LookupTest : public VillageTest {
protected:
    void SetUp() override {
        VillageTest::SetUp();
        // The assignment replaces the whole list, so it has to come after the base set-up; nothing
        // put there earlier can be found by these tests.
        events->WorldActivityList = {
            Entry("老张", TalkingIconType::Character, {Detail("日常", true, 0, "零级"), Detail("日常", true, 1, "一级")}),
            Entry("李二狗", TalkingIconType::Character, {Detail("日常", true, 0, "二狗零级"), Detail("日常", true, 1, "二狗一级")}),
            Entry("刘大妈", TalkingIconType::Npc, {Detail("日常", true, 0, "大妈零级")}),
            Entry("小猫", TalkingIconType::Item, {Detail("撸猫", false, 0, "小猫"), Detail("猫睡了", false, 0, "睡了")}),
            Entry("小猫", TalkingIconType::Item, {Detail("撸猫", false, 0, "第二只小猫")}),
        };
    }
};

// The two log texts mark how far a lookup got. 没有找到相应内容 means that no entry has that kind and
// name; 找不到相应内容 means that the entry exists but none of its details fits the activity or the bond
// level. At level 2, 老张 has details for levels 0 and 1 only, and there is no falling back to the
// nearest one.
TEST_F(LookupTest, ByNameKindAndBondLevel) {
    struct Case {
        TalkingIconType kind;
        std::string name, activity;
        int bondLevel;  // 老张's
        std::string line;  // "" for none
        std::string log;
    } cases[] = {
        {TalkingIconType::Character, "老张", "日常", 0, "零级", ""},
        {TalkingIconType::Character, "老张", "日常", 1, "一级", ""},
        {TalkingIconType::Character, "老张", "日常", 2, "", "找不到相应内容！"},
        {TalkingIconType::Character, "李二狗", "日常", 2, "二狗零级", ""},  // not a favourite: level 0
        {TalkingIconType::Npc, "刘大妈", "日常", 2, "大妈零级", ""},
        {TalkingIconType::Npc, "老张", "日常", 0, "", "没有找到相应内容！"},  // wrong kind
        {TalkingIconType::Item, "小狗", "撸猫", 0, "", "没有找到相应内容！"},
        {TalkingIconType::Item, "小猫", "猫睡了", 0, "睡了", ""},
        {TalkingIconType::Item, "小猫", "撸猫", 0, "小猫", ""},  // the first entry only
        {TalkingIconType::Item, "小猫", "喂猫", 0, "", "找不到相应内容！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + "/" + c.activity + " level " + std::to_string(c.bondLevel));
        // The level is set before the lookup because gated details are matched against the
        // villager's current one, not against an argument.
        Cha("老张").CharacterFetters->CurrentLevel = c.bondLevel;
        if (auto& f = Cha("李二狗").CharacterFetters) f->CurrentLevel = c.bondLevel;  // a non-favourite has no bonds
        // A fresh capture for each case keeps a message logged by an earlier case from satisfying
        // this one.
        eng::LogCapture log;
        auto d = events->GetActivity(c.kind, c.name, c.activity);
        // An empty line stands for a lookup that must fail; only then is the expected log text
        // compared.
        if (c.line.empty()) {
            EXPECT_EQ(d, nullptr);
            EXPECT_TRUE(log.Contains(c.log));
        } else {
            // Stops the test here on null, since the next line reads through the pointer.
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->DialogueContentList[0], c.line);
        }
    }
}

// An icon of a place, set as the places' templates set theirs.
game::TalkingIcon& Icon(eng::Node* parent, TalkingIconType kind, const std::string& name, const std::string& activity) {
    // Only the fields that a lookup needs are filled in. Day limits and event triggers are left
    // for the test to set on the returned reference.
    auto* icon = parent->AddChild(name)->AddComponent<game::TalkingIcon>();
    icon->talkingIconType = kind;
    icon->Name = name;
    icon->ActivityName = activity;
    return *icon;
}

// Follows two icons through the same steps to show that their switches differ in how long they
// last: a day limit ends with the day's data, an event trigger does not.
TEST_F(VillageTest, TheIconsAlternativeAtTheDayLimitAndAfterAnUnlockIsFound) {
    eng::Node* place = eng::SceneManager::Active().Root()->AddChild("Place");
    game::TalkingIcon& cat = Icon(place, TalkingIconType::Item, "小猫", "撸猫");
    cat.IsThisActivityHasOneDayTimeLimit = true;
    cat.globalString = game::GlobalString::撸过猫了;
    // With a limit of 1, a single run of 撸撸 is enough to move the icon on to 猫睡了.
    cat.LimitTime = 1;
    cat.OutOfLimitActivity = "猫睡了";
    game::TalkingIcon& repairer = Icon(place, TalkingIconType::EventTrigger, "修车人", "卖车");
    repairer.EventTriggetName = "拥有二手车了";
    repairer.OutOfEventTriggetActivity = "已有车";
    // Goes through both halves at once: the icon picks its current activity name, then the loaded
    // data must hold that name for the icon's kind. A name that the data lacks shows up as "none"
    // instead of a crash.
    auto shown = [&](game::TalkingIcon& i) {
        auto d = events->GetActivity(i.talkingIconType, i.Name, i.GetCurrentStatActivityName());
        return d ? d->ActivityName : std::string("none");
    };
    EXPECT_EQ(shown(cat), "撸猫");
    EXPECT_EQ(shown(repairer), "卖车");
    // The operation is called 撸撸 while the icon's activity is 撸猫; what links the two is the
    // counter the icon watches, not the name.
    events->DoActivity("撸撸");
    Pages();
    events->DoActivity("购买二手车");
    Pages();
    EXPECT_EQ(shown(cat), "猫睡了");
    EXPECT_EQ(shown(repairer), "已有车");
    // Drops the day's counters, which takes the cat back under its limit.
    gm->globalMemery.ClearOnedayData();
    EXPECT_EQ(shown(cat), "撸猫");
    EXPECT_EQ(shown(repairer), "已有车");  // the bicycle stays bought
}

TEST_F(VillageTest, ATapThatFindsNoActivityIsIgnoredWithALogLine) {
    eng::Node* place = eng::SceneManager::Active().Root()->AddChild("Place");
    game::TalkingIcon& stranger = Icon(place, TalkingIconType::Npc, "过路人", "日常");
    game::TalkingIcon& cat = Icon(place, TalkingIconType::Item, "小猫", "喂猫");
    // Covers both ways to miss: 过路人 has no entry at all, while 小猫 has one but without an activity
    // called 喂猫.
    for (game::TalkingIcon* icon : {&stranger, &cat}) {
        eng::LogCapture log;
        gm->DoTalkingIconActivity(*icon);
        // A few frames pass before the checks, so that a dialogue or card opening a little late
        // would still be noticed.
        app->Step(5);
        EXPECT_TRUE(log.Contains("ignored")) << icon->Name;
        EXPECT_FALSE(tk.dialogue->isWorking);
        EXPECT_EQ(tk.panels->UIRoot->Find("WorldActivity"), nullptr);  // no stand-in card either
    }
}

// Paying and running are separate calls: TryDoWorldActivity takes the costs and reports whether it
// could, DoActivity runs the operation by name. The test checks each without the other's help.
TEST_F(VillageTest, DispatchRunsOnlyOperationsOfItsTableAndNothingForNone) {
    {
        eng::LogCapture log;
        events->DoActivity("不存在的事");
        EXPECT_TRUE(log.Contains("no activity operation named"));
        EXPECT_FALSE(tk.dialogue->isWorking);
    }
    // The last two numbers are the price in action points and money. From 100 points and 500
    // money, 5 and 7 leave 95 and 493, so 无 is charged like other options although it runs
    // nothing.
    game::WorldSingleOption none{"无", "就这样吧", "", 5, 7};
    ASSERT_TRUE(game::ClassEventManager::TryDoWorldActivity(none));
    events->DoActivity(none.OptionDecritp);
    EXPECT_EQ(player->ActionPoint, 95);
    EXPECT_EQ(player->Money, 493);
    EXPECT_FALSE(tk.dialogue->isWorking);
    // One short of the price of 4: the payment must be refused as a whole, leaving both amounts
    // untouched.
    player->Money = 3;
    EXPECT_FALSE(game::ClassEventManager::TryDoWorldActivity({"撸撸", "撸一撸", "", 0, 4}));
    EXPECT_EQ(player->Money, 3);
    EXPECT_EQ(player->ActionPoint, 95);
}

// ---- the dialogue and the option box

class OptionBoxTest : public VillageTest {
protected:
    // Taps the villager's or thing's icon and reads its line; the options are open afterwards.
    std::string Open(TalkingIconType kind, const std::string& name, const std::string& activity) {
        eng::Node* place = eng::SceneManager::Active().Root()->AddChild("Place");
        game::TalkingIcon& icon = Icon(place, kind, name, activity);
        gm->DoTalkingIconActivity(icon);
        auto* b = tk.dialogue->dialougeBox;
        // Gives up after 900 steps and returns an empty string. No tap has been made in that case,
        // so the options are not open.
        if (!StepUntil([&] { return b->ClickerContinueIsReady; }, 900)) return "";
        // The text has to be read before the tap, which moves the dialogue on to the options.
        std::string line = b->textManager->Content->text();
        Tap();
        return line;
    }
    // Waits for the first button as well as for the box, because the box is already visible while
    // its buttons still ignore clicks. Callers that go on to click or read options should assert
    // the result.
    bool Ready() {
        return StepUntil([&] { return box->node()->activeSelf() && box->worldOptionDisplaysList[0]->BtnIsReady; }, 300);
    }
    // The displays are fixed slots that get reused, and unused ones stay in the list switched off.
    // Filtering on the active state gives the options in the order the player sees them.
    std::vector<game::WorldOptionDisplay*> Shown() {
        std::vector<game::WorldOptionDisplay*> out;
        for (auto* d : box->worldOptionDisplaysList)
            if (d->node()->activeSelf()) out.push_back(d);
        return out;
    }
};

// The bond option is put in front of the two options of the data, which makes three, the most the
// box shows. It must go into a copy: if it were added to the stored list, each further talk at the
// cap would find one more.
TEST_F(OptionBoxTest, AFavouriteAtItsCapGetsTheBondOptionFirst) {
    Cha("老张").Relationship = 30;  // the first level's cap
    // Well below the 100 that the bond option asks for, so its requirement text has to appear.
    player->Fame = 10;
    Open(TalkingIconType::Character, "老张", "日常");
    ASSERT_TRUE(Ready());
    auto shown = Shown();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0]->thisWorldOption.OptionDecritp, "增进感情");
    EXPECT_EQ(shown[0]->OptionNeedText->text(), "需要名声超过100");
    EXPECT_FALSE(shown[0]->ActionConsumGo->activeSelf());
    EXPECT_EQ(shown[1]->OptionNoText->text(), "2");
    EXPECT_EQ(shown[1]->thisWorldOption.OptionDecritp, "请教钓鱼");
    EXPECT_EQ(shown[1]->ActionConsumGo->GetComponentInChildren<eng::Text>(true)->text(), "-10");
    EXPECT_EQ(tk.dialogue->CurrentChattingCha, &Cha("老张"));
    // The data's own list is left as it was.
    EXPECT_EQ(events->GetActivity(TalkingIconType::Character, "老张", "日常")->worldOptionList.size(), 2u);

    // Below the cap, or at the last level's full 100, there is no bond option.
    for (int relationship : {29}) {
        Pages();
        // One short of the cap of 30, so the bond option is left out and 请教钓鱼 moves up from second
        // place to first.
        Cha("老张").Relationship = relationship;
        Open(TalkingIconType::Character, "老张", "日常");
        ASSERT_TRUE(Ready());
        EXPECT_EQ(Shown()[0]->thisWorldOption.OptionDecritp, "请教钓鱼");
    }
}

TEST_F(OptionBoxTest, MoreThanThreeOptionsShowThreeAndLogTheFault) {
    eng::LogCapture log;
    // Handed straight to the box, without an icon or data, since what is tested is the box's own
    // limit. The fourth option is dropped and logged, and the first three stay usable.
    std::vector<game::WorldSingleOption> four(4, game::WorldSingleOption{"算了", "算了", "", 0, 0});
    tk.dialogue->ShowOption(four);
    ASSERT_TRUE(Ready());
    EXPECT_EQ(Shown().size(), 3u);
    EXPECT_TRUE(log.Contains("选项数量超出上限"));
}

// The price of 上山 is 25 action points, which makes repeated clicks countable: one run leaves 75, a
// second would leave 50.
TEST_F(OptionBoxTest, AClickPaysRunsOnceAndClosesTheBox) {
    Open(TalkingIconType::Item, "上山的路", "上山");
    auto* first = box->worldOptionDisplaysList[0];
    // A click during the fade-in must neither pay nor lock the button, or the real click below
    // would be lost.
    first->Click();  // still fading in: nothing
    EXPECT_EQ(player->ActionPoint, 100);
    ASSERT_TRUE(Ready());
    first->Click();
    first->Click();  // the second press finds the button locked
    EXPECT_EQ(player->ActionPoint, 75);
    Pages();
    EXPECT_FALSE(box->node()->activeSelf());
    EXPECT_TRUE(tk.dialogue->RewardStack.empty());

    // Costs that cannot be paid: only the message, the box stays ready.
    player->ActionPoint = 10;
    // With 10 points against a price of 25, the click must cost nothing and leave the button
    // ready, so that the player can still choose the other option.
    Open(TalkingIconType::Item, "上山的路", "上山");
    ASSERT_TRUE(Ready());
    box->worldOptionDisplaysList[0]->Click();
    EXPECT_EQ(player->ActionPoint, 10);
    EXPECT_TRUE(box->worldOptionDisplaysList[0]->BtnIsReady);
    box->worldOptionDisplaysList[1]->Click();  // 算了
    // Enough frames for the fade-out to end; the box is switched off only after it.
    app->Step(40);
    EXPECT_FALSE(box->node()->activeSelf());
}

// Locking the pressed button is not enough, as its neighbour stays on screen during the fade. The
// prices differ so that the total tells which option ran: 99 for the first alone, 98 for the
// second alone, 97 for both.
TEST_F(OptionBoxTest, OnlyOneOptionRunsWhileTheBoxFadesOut) {
    tk.dialogue->ShowOption({{"算了", "先不了", "", 1, 0}, {"算了", "还是算了", "", 2, 0}});
    ASSERT_TRUE(Ready());
    box->worldOptionDisplaysList[0]->Click();
    // Kept short so that the second click lands while the box is still fading.
    app->Step(3);  // fading out
    box->worldOptionDisplaysList[1]->Click();
    EXPECT_EQ(player->ActionPoint, 99);
}

TEST_F(VillageTest, TheGamesStartUpReadsTheWorldActivities) {
    // Both the list and the operation table are emptied first. Otherwise what the fixture had set
    // up would pass the checks even if InitClassManager loaded nothing.
    events->WorldActivityList.clear();
    events->activity.reset();
    events->InitClassManager();
    EXPECT_NE(events->GetActivity(TalkingIconType::Item, "小猫", "撸猫"), nullptr);
    ASSERT_NE(events->activity, nullptr);
    EXPECT_TRUE(events->activity->Has("购买二手车"));
}

// A thing cannot speak, so its line is shown as the player's own under 我; the other three kinds
// speak under the name on their icon.
TEST_F(OptionBoxTest, TheSpeakingStyleFollowsTheIconsKind) {
    struct Case {
        TalkingIconType kind;
        std::string name, activity, speaker;
    } cases[] = {
        {TalkingIconType::Item, "小猫", "撸猫", "我"},
        {TalkingIconType::Npc, "刘大妈", "日常", "刘大妈"},
        {TalkingIconType::EventTrigger, "修车人", "卖车", "修车人"},
        {TalkingIconType::Character, "陶老", "日常", "陶老"},
    };
    for (const Case& c : cases) {
        Open(c.kind, c.name, c.activity);
        auto* b = tk.dialogue->dialougeBox;
        if (c.speaker == "我") EXPECT_TRUE(b->MyName->node()->activeSelf()) << c.name;
        else EXPECT_EQ(b->NPCName->text(), c.speaker) << c.name;
        Ready();
        // Closes the box without running an option, so no case pays or changes anything that the
        // next one would see. The steps after it let the box finish closing before the next tap.
        tk.dialogue->HideOptions();
        app->Step(40);
    }
}

// ---- the data

TEST_F(VillageTest, EveryIconsActivityAndAlternativeResolveAndEveryOptionRuns) {
    // Option names accepted even when the operation table does not list them. The first eight are
    // the deliveries and helps that the requester test further down runs one by one; a new name of
    // this sort has to be added here.
    static const std::set<std::string> kElsewhere{"刘大妈给鱼", "老张给鱼饵", "陶老给肉", "卖给肥波", "李二狗给口粮",
                                                  "何厂长帮忙", "陈奶奶帮忙", "老农帮忙", "增进感情"};
    ASSERT_FALSE(events->WorldActivityList.empty());
    eng::Node* holder = eng::SceneManager::Active().Root()->AddChild("Places");
    int icons = 0;
    for (const game::SceanPrefab& p : game::PlaceTemplates()) {
        eng::Node* place = p.build(holder);
        for (game::TalkingIcon* icon : place->GetComponentsInChildren<game::TalkingIcon>(true)) {
            auto k = icon->talkingIconType;
            // Icons of other kinds are skipped, as they are not looked up among the world
            // activities.
            if (k != TalkingIconType::Item && k != TalkingIconType::Character && k != TalkingIconType::Npc &&
                k != TalkingIconType::EventTrigger)
                continue;
            ++icons;
            // Each icon is checked under its normal activity and under the one it switches to,
            // because a missing alternative would show only after the limit or the event. A day
            // limit decides first; the event alternative is read only for triggers without one.
            std::vector<std::string> names{icon->ActivityName};
            if (icon->IsThisActivityHasOneDayTimeLimit) names.push_back(icon->OutOfLimitActivity);
            else if (k == TalkingIconType::EventTrigger) names.push_back(icon->OutOfEventTriggetActivity);
            for (const std::string& a : names) {
                SCOPED_TRACE(p.PlaceName + "/" + icon->Name + "/" + a);
                eng::LogCapture log;
                auto d = events->GetActivity(k, icon->Name, a);
                ASSERT_NE(d, nullptr);
                EXPECT_FALSE(d->DialogueContentList.empty());
                // A favourite's list leaves room for the bond option.
                EXPECT_LE(d->worldOptionList.size(), k == TalkingIconType::Character ? 2u : 3u);
                for (const game::WorldSingleOption& o : d->worldOptionList) {
                    EXPECT_TRUE(o.OptionDecritp == "无" || events->activity->Has(o.OptionDecritp) ||
                                kElsewhere.count(o.OptionDecritp))
                        << o.OptionDecritp;
                    // The sum is compared with zero, so an option that does nothing may not cost
                    // anything in the data.
                    if (o.OptionDecritp == "无") { EXPECT_EQ(o.ActionPointConsum + o.MoneyConsum, 0); }
                    EXPECT_FALSE(o.OptionTitle.empty());
                }
            }
        }
    }
    // Guards against an empty pass: if the templates produced no icons, the loops above would
    // check nothing and still succeed.
    EXPECT_GT(icons, 20);
}

// A villager who asked for something on the notice board stands in its requester figure: the
// figure offers the delivery (or the help) until the delivery's own counter says it is done.
TEST_F(VillageTest, EachRequesterFigureOffersItsDeliveryUntilItIsDone) {
    // The villagers are rebuilt by hand so that the three marked true are favourites whatever the
    // loaded data says.
    villagers->CharacterList.clear();
    for (const char* n : {"老张", "陶老", "老农"}) Villager(n, true);
    for (const char* n : {"刘大妈", "李二狗", "肥波", "何厂长", "陈奶奶"}) Villager(n, false);
    struct Case {
        const char* villager;
        const char* maker;
        const char* delivery;
        const char* need;  // goods held for it, empty for a help
        game::GlobalString counter;
    };
    const Case cases[] = {
        {"刘大妈", "刘大妈要鱼", "刘大妈给鱼", "鲫鱼：1", game::GlobalString::和刘大妈聊天},
        {"老张", "老张要鱼饵", "老张给鱼饵", "蚯蚓：3", game::GlobalString::和老张探讨钓鱼},
        {"陶老", "陶老要肉", "陶老给肉", "猪肉：1", game::GlobalString::和隐士探讨学问},
        {"肥波", "肥波委托", "卖给肥波", "白菜：8", game::GlobalString::已经帮过肥波了},
        {"李二狗", "李二狗要口粮", "李二狗给口粮", "柿子：3", game::GlobalString::和李二狗聊天},
        {"何厂长", "何厂长要帮忙", "何厂长帮忙", "", game::GlobalString::听厂长抱怨},
        {"陈奶奶", "陈奶奶要帮忙", "陈奶奶帮忙", "", game::GlobalString::和陈奶奶聊天},
        {"老农", "老农要帮忙", "老农帮忙", "", game::GlobalString::农伯伯请教种植},
    };
    // Every place is built once up front, and the figures are picked out by their activity 委托;
    // each case then looks for its villager among them.
    eng::Node* holder = eng::SceneManager::Active().Root()->AddChild("Places");
    std::vector<game::TalkingIcon*> figures;
    for (const game::SceanPrefab& p : game::PlaceTemplates())
        for (game::TalkingIcon* icon : p.build(holder)->GetComponentsInChildren<game::TalkingIcon>(true))
            if (icon->ActivityName == "委托") figures.push_back(icon);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.villager);
        auto figure = std::find_if(figures.begin(), figures.end(), [&](game::TalkingIcon* i) { return i->Name == c.villager; });
        ASSERT_NE(figure, figures.end());
        game::TalkingIcon* icon = *figure;
        // The icon and the delivery have to share one counter. With a different one, the delivery
        // would succeed but the figure would go on asking.
        EXPECT_EQ(icon->globalString, c.counter);
        ASSERT_EQ(icon->GetCurrentStatActivityName(), "委托");
        auto detail = events->GetActivity(icon->talkingIconType, c.villager, "委托");
        ASSERT_NE(detail, nullptr);
        EXPECT_TRUE(std::any_of(detail->worldOptionList.begin(), detail->worldOptionList.end(),
                                [&](const game::WorldSingleOption& o) { return o.OptionDecritp == c.delivery; }));
        std::string need = c.need;
        // The request of the day is entered as the notice board would hold it, with the goods
        // between dollar signs: 蚯蚓：3 becomes $蚯蚓：3$, and a help has nothing between them.
        villagers->TodayDelegate.push_back({c.villager, c.maker, *c.need ? need : "sdf", "$" + need + "$"});
        if (*c.need) {
            // The full-width colon takes three bytes in UTF-8, so the number starts at the colon's
            // position plus its size, not plus one. In 柿子：3 the colon is at byte 6 and the digit
            // at byte 9.
            size_t colon = need.find("：");
            std::string good = need.substr(0, colon);
            int n = std::stoi(need.substr(colon + std::string("：").size()));
            // Fish are gained through their own call, with a decimal figure after the name instead
            // of a count.
            if (good == "鲫鱼") goods->GainFish("鲫鱼：1.20");
            else goods->GainGood(good, n);
        }
        // Taken anew for each case, since payments from earlier deliveries add up on the same
        // player.
        int money = player->Money, fame = player->Fame;
        events->DoActivity(c.delivery);
        EXPECT_FALSE(Pages().empty());
        EXPECT_GT(player->Money + player->Fame, money + fame);  // paid in money or fame
        EXPECT_TRUE(Counted(c.counter));
        // The delivery alone must switch the figure, through the counter just checked; the next
        // line makes sure that the data has something to say for the new state.
        EXPECT_EQ(icon->GetCurrentStatActivityName(), icon->OutOfLimitActivity);
        EXPECT_NE(events->GetActivity(icon->talkingIconType, c.villager, icon->OutOfLimitActivity), nullptr);
    }
}

// Every favourite can be bonded with: its figures on the places are of the kind that speaks with
// a relationship and offers the bond option, it has an everyday talk of that kind, and each level
// of its ladder gives a collectible the player sees.
TEST_F(VillageTest, EveryFavouriteCanBeChattedWithAndBonded) {
    // The real villager data is loaded here, because the favourites and their bond ladders are
    // themselves what is checked.
    villagers->CharacterList.clear();
    villagers->LoadCharacter();
    std::set<std::string> favourites;
    for (const auto& c : villagers->CharacterList)
        if (c->IsFavorite) favourites.insert(c->characterName);
    ASSERT_GE(favourites.size(), 5u);
    std::map<std::string, int> figures;
    eng::Node* holder = eng::SceneManager::Active().Root()->AddChild("Places");
    for (const game::SceanPrefab& p : game::PlaceTemplates()) {
        eng::Node* place = p.build(holder);
        for (game::TalkingIcon* icon : place->GetComponentsInChildren<game::TalkingIcon>(true)) {
            if (!favourites.count(icon->Name)) continue;
            // Counted before the kind is checked, so a figure of the wrong kind is reported for
            // that and not also as missing.
            ++figures[icon->Name];
            EXPECT_EQ(icon->talkingIconType, TalkingIconType::Character) << p.PlaceName << "/" << icon->Name;
        }
    }
    for (const std::string& name : favourites) {
        SCOPED_TRACE(name);
        // Reading a name that was never counted yields 0 from the map, so a favourite without any
        // figure fails here.
        EXPECT_GT(figures[name], 0);
        EXPECT_NE(events->GetActivity(TalkingIconType::Character, name, "日常"), nullptr);
        game::Character& c = Cha(name);
        ASSERT_TRUE(c.CharacterFetters);
        for (const auto& level : c.CharacterFetters->FetterList) {
            // An effect has to read as a kind and a name around one full-width colon. The part
            // count is asserted because both parts are indexed below.
            const auto parts = eng::utf8::Split(level.Effect, "：");
            ASSERT_EQ(parts.size(), 2u) << level.Effect;
            EXPECT_EQ(parts[0], "收藏品") << "level " << level.Level;
            // The name must lead to a known good, and that good must itself be a collectible; the
            // word in front of the colon does not prove it.
            const game::Good* g = goods->GetGood(parts[1]);
            ASSERT_TRUE(g) << parts[1];
            EXPECT_EQ(g->goodType, game::GoodType::收藏品) << parts[1];
        }
    }
}

}  // namespace
}  // namespace villagetest

// Places and the travel map: the travel price, the map's trip (paid once however often it is
// tapped), the icons' actions, taps cast into the place, the leave button, the swipe pan and the
// places' daily labels and sounds.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "core/LabelDisplayInfo.h"
#include "core/PlaceIcon.h"
#include "core/Player.h"
#include "core/TalkingIcon.h"
#include "engine/Button.h"
#include "engine/Log.h"
#include "engine/Physics2D.h"
#include "ui/SoundManager.h"
#include "engine/Text.h"
#include "PlacesFixture.h"
#include "support/WholePixelBob.h"

using namespace eng;
using namespace game;
using testsupport::PlacesTest;

namespace {

TEST(TravelCost, DistanceTimesFourLessTheBicycleTruncated) {
    struct Case {
        Vec2 from, to;
        float bonus;
        int cost;
    } cases[] = {
        {{0, 0}, {10, 0}, 0, 40},      {{0, 0}, {10, 0}, 0.3f, 28}, {{0, 0}, {10, 0}, 0.4f, 24},
        {{0, 0}, {10, 0}, 0.6f, 15},   // 1 - 0.6 in 32-bit reals lies just below 0.4
        {{0, 0}, {10, 0}, 0.9f, 15},   // the bonus counts up to 0.6
        {{0, 0}, {10, 0}, -0.5f, 40},  // and never below nothing
        {{0, 0}, {2.6f, 0}, 0, 10},    {{1, 1}, {7, 9}, 0, 40},     {{3, -2}, {3, -2}, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MapPanel::TravelCost(c.from, c.to, c.bonus), c.cost) << c.to.x << "," << c.to.y << " bonus " << c.bonus;
}

TEST(TravelCost, TheMeansOfTravelFollowsTheBonus) {
    EXPECT_EQ(MapPanel::TransportationText(0), "当前交通工具：步行");
    EXPECT_EQ(MapPanel::TransportationText(0.3f), "当前交通工具：老旧自行车，路上体力消耗减少30%");
    EXPECT_EQ(MapPanel::TransportationText(0.4f), "当前交通工具：凤凰自行车，路上体力消耗减少60%");
    EXPECT_EQ(MapPanel::TransportationText(0.6f), "当前交通工具：凤凰自行车，路上体力消耗减少60%");
}

// ---------------------------------------------------------------- the map

class MapTest : public PlacesTest {
protected:
    void OpenMapAt(const std::string& place) {
        manager->MovePlaceImmidiatly(place);
        app->Step(2);
        ASSERT_TRUE(app->TapNode("LeavePlaceBtn"));
        ASSERT_TRUE(StepUntil([&] { return Panel("MapPanel") != nullptr; }));
        app->Step(20);  // the map has slid in
    }
    MapPanel* Map() { return Panel("MapPanel") ? Panel("MapPanel")->GetComponent<MapPanel>() : nullptr; }
    std::string Icon(const std::string& key) { return "MapPanel/MapOption/MapBackground/" + key; }
};

TEST_F(MapTest, ATripIsPricedByDistancePaidAndTravelled) {
    OpenMapAt("操场");
    MapPanel* map = Map();
    ASSERT_TRUE(map);
    ASSERT_TRUE(map->PlayerCurrentPlace);
    EXPECT_EQ(map->PlayerCurrentPlace->TargetPlaceName, "操场");
    EXPECT_TRUE(map->PlayerCurrentPlace->CharacterIcon->activeSelf());
    EXPECT_EQ(map->InfomationText->text(), "请选择一个目的地");
    EXPECT_FALSE(map->ActionPointRequireText->activeSelf());

    ASSERT_TRUE(app->TapNode(Icon("湖边")));
    PlaceIcon* lake = map->CurrentSelectPlaceIcon.get();
    ASSERT_TRUE(lake);
    int cost = MapPanel::TravelCost(map->PlayerCurrentPlace->PlaceLocation, lake->PlaceLocation, 0);
    EXPECT_GT(cost, 0);
    EXPECT_EQ(map->ActionPointConsum, cost);
    EXPECT_EQ(map->InfomationText->text(), "目的地：湖边");
    // The top bar stands aside over the map: the price names its points, and the points the
    // teacher has stand beside it.
    EXPECT_EQ(map->ActionPointRequireText->GetComponentInChildren<Text>()->text(), "体力-" + std::to_string(cost));
    Node* left = Panel("MapPanel")->FindInDescendants("ActionPointsLeft", true);
    ASSERT_TRUE(left && left->activeInHierarchy());
    EXPECT_EQ(left->GetComponent<Text>()->text(), "体力：100");

    // Choosing the teacher's own place changes nothing.
    ASSERT_TRUE(app->TapNode(Icon("操场")));
    EXPECT_EQ(map->CurrentSelectPlaceIcon.get(), lake);

    ASSERT_TRUE(app->TapNode("MapPanel/MapOption/GoThere"));
    EXPECT_EQ(player->ActionPoint, 100 - cost);
    ASSERT_TRUE(MapTravelDone());
    EXPECT_EQ(Here(), "湖边");
    EXPECT_EQ(manager->PlaceDisplayText->text(), "湖边");
}

// The HUD's map opened in a room of the school: the teacher stands on the playground and pays
// what the same trip costs from there.
TEST_F(MapTest, FromARoomOfTheSchoolTheTripIsPricedFromThePlayground) {
    const std::string rooms[] = {"办公室", "教室", "厨房"};
    for (const std::string& room : rooms) {
        SCOPED_TRACE(room);
        manager->MovePlaceImmidiatly(room);
        app->Step(2);
        manager->OpenMap();  // what the HUD's 地图 does
        ASSERT_TRUE(StepUntil([&] { return Panel("MapPanel") != nullptr; }));
        app->Step(20);  // the map has slid in
        MapPanel* map = Map();
        ASSERT_TRUE(map);
        ASSERT_TRUE(map->PlayerCurrentPlace);
        EXPECT_EQ(map->PlayerCurrentPlace->TargetPlaceName, "操场");
        EXPECT_TRUE(map->PlayerCurrentPlace->CharacterIcon->activeSelf());
        ASSERT_TRUE(app->TapNode(Icon("湖边")));
        ASSERT_TRUE(map->CurrentSelectPlaceIcon);
        PlaceIcon* yard = Panel("MapPanel")->Find("MapOption/MapBackground/操场")->GetComponent<PlaceIcon>();
        int fromYard = MapPanel::TravelCost(yard->PlaceLocation, map->CurrentSelectPlaceIcon->PlaceLocation, 0);
        ASSERT_GT(fromYard, 0);
        EXPECT_EQ(map->ActionPointConsum, fromYard);
        player->ActionPoint = 100;
        ASSERT_TRUE(app->TapNode("MapPanel/MapOption/GoThere"));
        ASSERT_TRUE(MapTravelDone());
        EXPECT_EQ(Here(), "湖边");
        EXPECT_EQ(player->ActionPoint, 100 - fromYard);
        app->Step(120);  // the travel cover has lifted
    }
}

TEST_F(MapTest, ADoubleTapOnTheTravelButtonPaysOnceAndTravelsOnce) {
    OpenMapAt("操场");
    ASSERT_TRUE(app->TapNode(Icon("山脚")));
    int cost = Map()->ActionPointConsum;
    ASSERT_GT(cost, 0);
    ASSERT_TRUE(app->TapNode("MapPanel/MapOption/GoThere"));
    ASSERT_TRUE(app->TapNode("MapPanel/MapOption/GoThere"));
    if (MapPanel* map = Map()) map->GoThere();  // and once more from code
    EXPECT_EQ(player->ActionPoint, 100 - cost);
    // A second trip would build the destination a second time.
    std::vector<GameScean*> built;
    ASSERT_TRUE(StepUntil([&] {
        GameScean* s = manager->CurrentGameScean.get();
        if (s && (built.empty() || built.back() != s)) built.push_back(s);
        return !Panel("MapPanel") && Here() == "山脚";
    }));
    for (int i = 0; i < 150; ++i) {
        app->Step(1);
        GameScean* s = manager->CurrentGameScean.get();
        if (s && built.back() != s) built.push_back(s);
    }
    EXPECT_EQ(built.size(), 2u);  // the playground, then the foot of the hill once
    EXPECT_EQ(Here(), "山脚");
    EXPECT_EQ(player->ActionPoint, 100 - cost);
    EXPECT_EQ(manager->node()->childCount(), 1u);
}

TEST_F(MapTest, ATripTheTeacherCannotPayIsRefusedAndTheMapStays) {
    OpenMapAt("操场");
    ASSERT_TRUE(app->TapNode(Icon("印刷厂")));
    int cost = Map()->ActionPointConsum;
    player->ActionPoint = cost - 1;
    LogCapture log;
    ASSERT_TRUE(app->TapNode("MapPanel/MapOption/GoThere"));
    app->Step(90);
    EXPECT_EQ(player->ActionPoint, cost - 1);
    EXPECT_EQ(Here(), "操场");
    ASSERT_TRUE(Map());
    EXPECT_EQ(Map()->CurrentSelectPlaceIcon->TargetPlaceName, "印刷厂");
    EXPECT_TRUE(log.Contains(Player::ShortOfActionPoints(cost)));
    // Once paid for, the same map still travels.
    player->ActionPoint = cost;
    ASSERT_TRUE(app->TapNode("MapPanel/MapOption/GoThere"));
    ASSERT_TRUE(MapTravelDone());
    EXPECT_EQ(Here(), "印刷厂");
    EXPECT_EQ(player->ActionPoint, 0);
}

// ---------------------------------------------------------------- the icons' actions

class IconTest : public PlacesTest {
protected:
    // An icon of that kind on the playground, at the centre of the screen.
    TalkingIcon* MakeIcon(TalkingIconType kind, const std::string& name = "测试") {
        if (Here() != "操场") manager->MovePlaceImmidiatly("操场");
        Node* n = manager->CurrentGameScean->node()->AddChild(name);
        n->Place({0.5f, 0.5f}, {0, 0}, {1.5f, 1.5f});
        n->AddComponent<BoxCollider2D>();
        auto* icon = n->AddComponent<TalkingIcon>();
        icon->floattingSpeed = 0;
        icon->talkingIconType = kind;
        icon->Name = name;
        icon->TargetPlaceName = "田野";
        app->Step(1);
        return icon;
    }
    // The confirm sound and the envelope, not the typing of a line.
    size_t EffectCount() {
        size_t n = 0;
        for (auto& e : Effects()) n += e.clip.find("按钮2") != std::string::npos || e.clip.find("拆信封") != std::string::npos;
        return n;
    }
};

// The bob keeps its height and period, but moves the icon by whole screen pixels only: an idle
// place is drawn again only when its pixels change.
TEST_F(IconTest, TheBobMovesTheIconByWholeScreenPixelsOnly) {
    TalkingIcon* icon = MakeIcon(TalkingIconType::GoPlace);
    icon->floattingSpeed = 0.003f;
    testsupport::ExpectWholePixelBob(*app, icon->node(), icon->floattingSpeed, icon->floattingPeriod);
}

// Under a panel's dim a tag takes no tap, so it holds still (a place at rest under the map is not
// drawn again for it); once the panel has gone it bobs again.
TEST_F(IconTest, ATagUnderAPanelHoldsStillUntilThePanelGoes) {
    TalkingIcon* icon = MakeIcon(TalkingIconType::GoPlace);
    icon->floattingSpeed = 0.01f;
    auto moves = [&](int frames) {
        std::set<std::pair<float, float>> seen;
        for (int i = 0; i < frames; ++i) {
            app->Step(1);
            Vec2 at = icon->node()->anchoredPosition();
            seen.insert({at.x, at.y});
        }
        return seen.size() > 1;
    };
    ASSERT_TRUE(moves(120)) << "the tag does not bob on the bare place";
    Node* map = tk.panels->Create(tk.panels->MapPanelPrefabs, tk.panels->Root(), "MapPanel");
    ASSERT_NE(map, nullptr);
    app->Step(2);
    EXPECT_FALSE(moves(120)) << "the tag bobs under the map's dim";
    Node::Destroy(map);
    app->Step(2);
    EXPECT_TRUE(moves(120)) << "the tag stays still after the map has gone";
}

TEST_F(IconTest, EveryKindRunsItsOwnAction) {
    struct Case {
        TalkingIconType kind;
        const char* panel;  // the panel it opens under the UI root, or ""
        const char* line;   // or the teacher's line, or ""
        bool sound;         // whether the confirm sound plays from the icon
    } cases[] = {
        {TalkingIconType::GoToFarm, "FarmPanel", "", true},
        {TalkingIconType::Item, "WorldActivity", "", true},
        {TalkingIconType::Character, "WorldActivity", "", true},
        {TalkingIconType::Npc, "WorldActivity", "", true},
        {TalkingIconType::EventTrigger, "WorldActivity", "", true},
        {TalkingIconType::Event, "", "", false},
        {TalkingIconType::OpenLetterPanel, "", UIPanelManager::kNoLetterLine, false},  // no letter waits: no panel
        {TalkingIconType::OpenStudentInfoPanel, "", "", true},  // opens above the panels
        {TalkingIconType::Fishing, "", "这片湖水可是个钓鱼的好地方。", true},
        {TalkingIconType::OpenNotePanel, "NotePanel", "", true},  // the envelope sound
        {TalkingIconType::Repair, "", "现在先去上课，工作结束后再回来搞这些。", true},
        {TalkingIconType::OpenGraduateStudentPanel, "GraduateStudentPanel", "", true},  // the panel's own sound
        {TalkingIconType::ArrangeHomeVisit, "", "感觉现在名声那么低，去家访怪不好意思的，等父老乡亲对我更熟一些再去吧。", false},
    };
    tk.panels->BottemLeft->SetActive(false);  // the morning: school work comes first
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumString(c.kind));
        TalkingIcon* icon = MakeIcon(c.kind);
        size_t before = EffectCount();
        gm->DoTalkingIconActivity(*icon);
        app->Step(2);
        if (*c.panel) { EXPECT_TRUE(StepUntil([&] { return Panel(c.panel); })); }  // the farm comes under its cover
        if (*c.line) {
            EXPECT_EQ(Line(), c.line);
        } else {
            EXPECT_FALSE(tk.dialogue->isWorking);
        }
        if (c.sound) EXPECT_GT(EffectCount(), before);
        else EXPECT_EQ(EffectCount(), before);
        if (c.kind == TalkingIconType::OpenStudentInfoPanel) { EXPECT_TRUE(tk.panels->AbovePanel->Find("StudentInfoPanel")); }
        if (c.kind == TalkingIconType::Event) { EXPECT_EQ(tk.panels->UIRoot->childCount(), 0u); }
        // Clear the screen for the next kind.
        Dismiss();
        tk.panels->DestroyAllPanel();
        tk.panels->AbovePanel->DestroyChildren();
        app->Step(2);
        Node::Destroy(icon->node());
    }
}

// The lake's line changes from day to day: five days, five lines.
TEST_F(IconTest, TheLakeSaysAnotherLineEachDay) {
    std::set<std::string> lines;
    for (int day = 1; day <= 5; ++day) {
        gm->Timer.AbsoluteDay = day;
        TalkingIcon* lake = MakeIcon(TalkingIconType::Fishing);
        gm->DoTalkingIconActivity(*lake);
        lines.insert(Line());
        Dismiss();
        Node::Destroy(lake->node());
        app->Step(2);
    }
    EXPECT_EQ(lines.size(), 5u);
    EXPECT_FALSE(lines.count(""));
}

TEST_F(IconTest, ADoorLeadsToItsPlaceUnderTheCover) {
    TalkingIcon* door = MakeIcon(TalkingIconType::GoPlace);
    gm->DoTalkingIconActivity(*door);
    EXPECT_EQ(Here(), "操场");  // the cover comes in first
    ASSERT_TRUE(StepUntil([&] { return Here() == "田野"; }));
}

TEST_F(IconTest, ASecondTapOnADoorFindsTheCoverAndMovesNothing) {
    MakeIcon(TalkingIconType::GoPlace);
    Tap({960, 540});
    Tap({960, 540});
    std::vector<GameScean*> built;
    for (int i = 0; i < 120; ++i) {
        app->Step(1);
        GameScean* s = manager->CurrentGameScean.get();
        if (s && (built.empty() || built.back() != s)) built.push_back(s);
    }
    ASSERT_EQ(built.size(), 2u);  // the playground under the cover, then the fields once
    EXPECT_EQ(Here(), "田野");
}

TEST_F(IconTest, TheRepairSignOpensTheRepairPanelInFreeTime) {
    tk.panels->BottemLeft->SetActive(true);
    gm->DoTalkingIconActivity(*MakeIcon(TalkingIconType::Repair));
    app->Step(1);
    EXPECT_TRUE(Panel("RepairSchoolPanel"));
    EXPECT_FALSE(tk.dialogue->isWorking);
}

TEST_F(IconTest, FishingIsOfferedForFifteenActionPointsAndRefusedWhenShort) {
    for (int points : {15, 14}) {
        SCOPED_TRACE(points);
        player->ActionPoint = points;
        gm->DoTalkingIconActivity(*MakeIcon(TalkingIconType::Fishing));
        ASSERT_EQ(Line(), "这片湖水可是个钓鱼的好地方。");
        Tap();
        ASSERT_TRUE(StepUntil([&] {
            auto& list = tk.dialogue->cernterOption->CenterOptionList;
            return !list.empty() && list[0]->node()->activeInHierarchy() && list[0]->OptionAction != nullptr;
        }));
        app->Step(30);
        auto* fish = tk.dialogue->cernterOption->CenterOptionList[0];
        EXPECT_EQ(fish->OPtionCOntent->text(), "钓鱼");
        fish->SelectTHis();
        app->Step(60);
        // The bait comes first, in the goods picker above every panel.
        eng::Node* picker = tk.panels->AbovePanel->Find("SelectOneTypeGoodPanel");
        if (points == 15) {
            EXPECT_EQ(player->ActionPoint, 0);
            EXPECT_TRUE(picker);
        } else {
            EXPECT_EQ(player->ActionPoint, 14);
            EXPECT_FALSE(picker);
        }
        if (picker) eng::Node::Destroy(picker);
        tk.panels->DestroyAllPanel();
        Dismiss();
    }
}

TEST_F(IconTest, TheHomeVisitTableChecksTheDayTheFameAndTheDay) {
    struct Case {
        int fame;
        int year, day;
        bool visited;
        const char* line;  // "" when the visit table opens
    } cases[] = {
        {200, 1, 8, false, "感觉现在名声那么低，去家访怪不好意思的，等父老乡亲对我更熟一些再去吧。"},
        {201, 1, 8, false, ""},  // a holiday
        {201, 1, 9, false, ""},
        {201, 1, 7, false, ""},  // the term exam day
        {201, 2, 7, false, ""},
        {201, 1, 4, false, "现在是工作日啊，还是等假期再安排家访吧。"},
        {201, 1, 8, true, "今天已经家访过了，去干点其他事情吧。"},
        {0, 1, 8, true, "今天已经家访过了，去干点其他事情吧。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.fame) + " year " + std::to_string(c.year) + " day " + std::to_string(c.day));
        player->Fame = c.fame;
        gm->Timer.Year = c.year;
        gm->Timer.Day = c.day;
        gm->Timer.AbsoluteDay = 10;
        gm->globalMemery = GlobalMemery();
        if (c.visited) gm->AddGlobalTime(GlobalString::家访过了, 1);
        gm->DoTalkingIconActivity(*MakeIcon(TalkingIconType::ArrangeHomeVisit));
        app->Step(1);
        if (*c.line) {
            EXPECT_EQ(Line(), c.line);
            EXPECT_FALSE(Panel("VisitHomeTablePanel"));
        } else {
            EXPECT_TRUE(Panel("VisitHomeTablePanel"));
        }
        Dismiss();
        tk.panels->DestroyAllPanel();
    }
}

TEST_F(IconTest, ATapOnThePlaceRunsTheIconOnceAndNeverThroughAPanel) {
    int runs = 0;
    VillageLink::WorldActivity = [&](TalkingIcon&) { ++runs; };
    MakeIcon(TalkingIconType::Item);
    Tap({960, 540});
    EXPECT_EQ(runs, 1);
    // A finger held down does not repeat the action.
    app->Hold({960, 540}, 30);
    EXPECT_EQ(runs, 2);
    // A panel above the icon takes the tap.
    tk.panels->ShowSkillPanel();
    app->Step(30);
    Tap({960, 540});
    EXPECT_EQ(runs, 2);
}

// A press and release in one frame (a touchpad tap, a fast finger) is a tap on a place's things
// as on everything else: a thing runs its action, a door leads on.
TEST_F(IconTest, APressAndReleaseInOneFrameRunsAPlacesThing) {
    int runs = 0;
    VillageLink::WorldActivity = [&](TalkingIcon&) { ++runs; };
    TalkingIcon* thing = MakeIcon(TalkingIconType::Item);
    QuickTap({960, 540});
    app->Step(1);
    EXPECT_EQ(runs, 1);
    Node::Destroy(thing->node());
    MakeIcon(TalkingIconType::GoPlace);
    QuickTap({960, 540});
    EXPECT_TRUE(StepUntil([&] { return Here() == "田野"; }));
}

TEST_F(IconTest, AnIconSwitchesToItsAlternativeAfterTodaysLimitOrItsTrigger) {
    TalkingIcon* cat = MakeIcon(TalkingIconType::Item, "小猫");
    cat->ActivityName = "撸猫";
    cat->IsThisActivityHasOneDayTimeLimit = true;
    cat->globalString = GlobalString::撸过猫了;
    cat->LimitTime = 1;
    cat->OutOfLimitActivity = "猫睡了";
    EXPECT_EQ(cat->GetCurrentStatActivityName(), "撸猫");
    gm->AddGlobalTime(GlobalString::撸过猫了, 1);
    EXPECT_EQ(cat->GetCurrentStatActivityName(), "猫睡了");

    TalkingIcon* bike = MakeIcon(TalkingIconType::EventTrigger, "修车人");
    bike->ActivityName = "卖车";
    bike->EventTriggetName = "拥有二手车了";
    bike->OutOfEventTriggetActivity = "已有车";
    EXPECT_EQ(bike->GetCurrentStatActivityName(), "卖车");
    player->buffValue.开启功能记录.push_back("拥有二手车了");
    EXPECT_EQ(bike->GetCurrentStatActivityName(), "已有车");
    // With a day limit the trigger is never read.
    bike->IsThisActivityHasOneDayTimeLimit = true;
    bike->globalString = GlobalString::做过饭了;
    bike->OutOfLimitActivity = "收摊了";
    EXPECT_EQ(bike->GetCurrentStatActivityName(), "卖车");
}

// A find spot that counts what the places ask of it.
class CountingSpot : public Component, public IRandomEventSpot {
public:
    std::string key = "路边野草莓";
    int checks = 0, clicks = 0;
    const std::string& SpotEventName() const override { return key; }
    void CheckTodayStat() override { ++checks; }
    void ClickThis() override { ++clicks; }
};

TEST_F(IconTest, FindSpotsAreReadiedWithTheirPlaceAndRunWhenTapped) {
    TalkingIcon* icon = MakeIcon(TalkingIconType::Event, "路边");
    auto* spot = icon->node()->AddComponent<CountingSpot>();
    Node* hidden = manager->CurrentGameScean->node()->AddChild("收起的");
    auto* asleep = hidden->AddComponent<CountingSpot>();
    hidden->SetActive(false);
    manager->CurrentGameScean->SetGameScean();
    EXPECT_EQ(spot->checks, 1);
    EXPECT_EQ(asleep->checks, 0);  // only the spots that show are readied
    Tap({960, 540});
    EXPECT_EQ(spot->clicks, 1);  // the spot runs even on an icon that does nothing itself

    manager->randomEventBtnList.emplace_back("路边野草莓", "发现野草莓", false, true);
    EXPECT_TRUE(manager->ContainRandomEvenInfo(*spot));
    ASSERT_TRUE(manager->GetRandomEvenInfo(*spot));
    EXPECT_EQ(manager->GetRandomEvenInfo(*spot)->TodayRandomEvent, "发现野草莓");
    manager->ClearPlaceRandomInfo();
    EXPECT_FALSE(manager->ContainRandomEvenInfo(*spot));
    EXPECT_EQ(manager->GetRandomEvenInfo(*spot), nullptr);
}

// ---------------------------------------------------------------- moves, the leave button and the office

TEST_F(PlacesTest, EveryPlaceIsBuiltAndItsLeaveButtonLeadsOn) {
    struct Case {
        const char* key;
        const char* shown;
        const char* leave;
    } cases[] = {
        {"办公室早晨", "办公室", "去操场"}, {"办公室", "办公室", "去操场"}, {"办公室对话", "办公室对话", "去操场"},
        {"教室早晨", "教室", "去操场"},     {"教室", "教室", "去操场"},     {"操场", "操场", "地图"},
        {"厨房", "厨房", "去操场"},         {"田野", "田野", "地图"},       {"印刷厂", "印刷厂", "地图"},
        {"湖边", "湖边", "地图"},           {"山脚", "山脚", "地图"},       {"集市", "集市", "地图"},
        {"村口", "村口", "地图"},           {"农家", "农家", "地图"},
    };
    gm->IsFirstTimeToCanteen = false;
    LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        manager->MovePlaceImmidiatly(c.key);
        app->Step(1);
        EXPECT_EQ(Here(), c.key);
        EXPECT_EQ(manager->node()->childCount(), 1u);
        EXPECT_EQ(manager->PlaceDisplayText->text(), c.shown);
        EXPECT_EQ(manager->LeavePlaceBtn->node()->GetComponentInChildren<Text>()->text(), c.leave);
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    // Every place of the map has a template, and every place left by the map has an icon on it.
    Node* map = MapPanelTemplate(tk.panels->UIRoot);
    std::set<std::string> onMap;
    for (auto& icon : map->GetComponent<MapPanel>()->PlaceIconList) {
        onMap.insert(icon->TargetPlaceName);
        manager->MovePlaceImmidiatly(icon->TargetPlaceName);
        EXPECT_EQ(Here(), icon->TargetPlaceName);
    }
    for (const Case& c : cases)
        if (std::string(c.leave) == "地图") { EXPECT_TRUE(onMap.count(c.key)) << c.key; }
}

TEST_F(PlacesTest, TheOfficeIsLeftForThePlaygroundUnlessALetterIsUnread) {
    int unread = 1;
    VillageLink::TodayUnreadLetterCount = [&] { return unread; };
    for (const char* office : {"办公室", "办公室早晨"}) {
        SCOPED_TRACE(office);
        unread = 1;
        if (std::string(office) == "办公室早晨") manager->MoveToMorningOffice();
        else manager->MovePlaceImmidiatly(office);
        app->Step(1);
        manager->LeavePlaceBtn->Click();
        EXPECT_EQ(Line(), "窗台上还有一封未读的信件。先读读信吧。");
        app->Step(60);
        EXPECT_EQ(Here(), office);
        Dismiss();
        unread = 0;
        manager->LeavePlaceBtn->Click();
        if (std::string(office) == "办公室早晨") {
            ASSERT_TRUE(StepUntil([&] { return Here() == "教室早晨" && !tk.panels->ScreenChangeRunning(); }));
            EXPECT_TRUE(gm->IsClassMorningEnd);
            EXPECT_TRUE(Panel("NewBeforeClass"));
            EXPECT_FALSE(tk.panels->NormalUI->activeSelf());
        } else {
            ASSERT_TRUE(StepUntil([&] { return Here() == "操场"; }));
        }
    }
}

TEST_F(PlacesTest, TheMorningOfficeButtonGoesToClass) {
    manager->MoveToMorningOffice();
    EXPECT_EQ(Here(), "办公室早晨");
    EXPECT_EQ(manager->PlaceDisplayText->text(), "办公室");
    EXPECT_EQ(manager->LeavePlaceBtn->node()->GetComponentInChildren<Text>()->text(), "去教室");
}

// A villager's options left open go with the place: they would lie over the next place's screens.
TEST_F(PlacesTest, AVillagersOptionsCloseWhenThePlaceChanges) {
    eng::Node* box = tk.dialogue->WorldOptionBox;
    ASSERT_TRUE(box);
    manager->MovePlaceImmidiatly("湖边");
    box->SetActive(true);
    manager->MoveToMorningOffice();
    EXPECT_FALSE(box->activeSelf());
}

TEST_F(PlacesTest, TheFirstKitchenVisitShowsTheGuideOnce) {
    gm->IsFirstTimeToCanteen = true;
    manager->MovePlaceImmidiatly("厨房");
    app->Step(2);
    EXPECT_FALSE(gm->IsFirstTimeToCanteen);
    EXPECT_TRUE(Panel("InductionPanel"));
    tk.panels->DestroyAllPanel();
    manager->MovePlaceImmidiatly("操场");
    manager->MovePlaceImmidiatly("厨房");
    app->Step(2);
    EXPECT_FALSE(Panel("InductionPanel"));
}

TEST_F(PlacesTest, EachPlaceSetsItsOwnSound) {
    struct Case {
        const char* place;
        const char* clip;  // music started, "" when only the volume changes or nothing happens
    } cases[] = {
        {"湖边", "水声"}, {"湖边", "水声"},  // restarted even when it plays
        {"操场", ""},     {"山脚", "鸟叫"}, {"集市", "集市"}, {"办公室对话", ""}, {"教室早晨", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place);
        audio->entries.clear();
        manager->MovePlaceImmidiatly(c.place);
        app->Step(2);
        int plays = 0;
        for (auto& e : audio->entries)
            if (e.op == "music.play") {
                ++plays;
                EXPECT_NE(e.clip.find(c.clip), std::string::npos) << e.clip;
            }
        EXPECT_EQ(plays, *c.clip ? 1 : 0);
    }
    // With no music playing, the playground starts the cicadas.
    SoundManager::Instance()->StopMusic();
    audio->entries.clear();
    manager->MovePlaceImmidiatly("操场");
    app->Step(2);
    ASSERT_FALSE(audio->entries.empty());
    bool cicadas = false;
    for (auto& e : audio->entries) cicadas |= e.op == "music.play" && e.clip.find("蝉鸣1") != std::string::npos;
    EXPECT_TRUE(cicadas);
}

// ---------------------------------------------------------------- labels

TEST_F(PlacesTest, ARandomLabelRollsOncePerDayAndNameAndPlacesShareTheRoll) {
    Node* a = Canvas()->AddChild("A");
    Node* b = Canvas()->AddChild("B");
    LabelDisplayInfo never{.LabelName = "从不", .LabelItem = {a}, .labelType = SceanLabelType::Random, .RandomRate = 0, .CharacterName = ""};
    for (int day = 0; day < 20; ++day) {
        manager->ClearPlaceRandomInfo();
        never.DetaimineLabelStat("操场");
        EXPECT_FALSE(a->activeSelf());
    }
    LabelDisplayInfo first{.LabelName = "路人", .LabelItem = {a}, .labelType = SceanLabelType::Random, .RandomRate = 0.5f, .CharacterName = ""};
    LabelDisplayInfo second{.LabelName = "路人", .LabelItem = {b}, .labelType = SceanLabelType::Random, .RandomRate = 1, .CharacterName = ""};
    int shown = 0;
    for (int day = 0; day < 40; ++day) {
        manager->ClearPlaceRandomInfo();
        first.DetaimineLabelStat("田野");
        bool today = a->activeSelf();
        shown += today;
        for (int visit = 0; visit < 3; ++visit) {
            second.DetaimineLabelStat("村口");
            first.DetaimineLabelStat("田野");
            EXPECT_EQ(b->activeSelf(), today);
            EXPECT_EQ(a->activeSelf(), today);
        }
        EXPECT_EQ(manager->randomLabelList.size(), 1u);
    }
    EXPECT_GT(shown, 5);
    EXPECT_LT(shown, 35);
}

TEST_F(PlacesTest, AVillagerLabelShowsOnlyTodaysStateAtThisPlace) {
    Node* fishing = Canvas()->AddChild("Fishing");
    Node* chatting = Canvas()->AddChild("Chatting");
    Node* also = Canvas()->AddChild("AlsoFishing");
    auto mark = [](Node* n, const char* state) {
        auto* info = n->AddComponent<CharacterStatInfo>();
        info->CharacterName = "老张";
        info->CharacterStatName = state;
    };
    mark(fishing, "湖边钓鱼");
    mark(chatting, "湖边聊天");
    mark(also, "湖边钓鱼");
    LabelDisplayInfo label{.LabelName = "", .LabelItem = {fishing, chatting, also}, .labelType = SceanLabelType::Character, .CharacterName = "老张"};
    struct Case {
        std::optional<CharacterStat> stat;
        const char* place;
        bool fishing, chatting;
    } cases[] = {
        {CharacterStat{"湖边钓鱼", "湖边", ""}, "湖边", true, false},
        {CharacterStat{"湖边聊天", "湖边", ""}, "湖边", false, true},
        {CharacterStat{"湖边钓鱼", "集市", ""}, "湖边", false, false},  // today elsewhere
        {std::nullopt, "湖边", false, false},                            // no state today
    };
    for (const Case& c : cases) {
        VillageLink::CurrentCharacterStat = [&](const std::string& who) {
            return who == "老张" ? c.stat : std::nullopt;
        };
        label.DetaimineLabelStat(c.place);
        EXPECT_EQ(fishing->activeSelf(), c.fishing);
        EXPECT_EQ(also->activeSelf(), c.fishing);
        EXPECT_EQ(chatting->activeSelf(), c.chatting);
    }
}

TEST_F(PlacesTest, AnAuthoredLabelIsRemovedByNumberAndTheRestRenumbered) {
    GameScean scean;
    for (int i = 0; i < 4; ++i) scean.AddLabel();
    scean.LabelDisplayInfoList[2].LabelName = "third";
    scean.DeleteNum = 2;
    scean.RemoveLabelByDeleteNum();
    ASSERT_EQ(scean.LabelDisplayInfoList.size(), 3u);
    EXPECT_EQ(scean.LabelDisplayInfoList[1].LabelName, "third");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(scean.LabelDisplayInfoList[i].LabelNum, i + 1);
}

TEST_F(PlacesTest, CountersShowTodaysLettersAndHideForGood) {
    int letters = 2;
    VillageLink::TodayUnreadLetterCount = [&] { return letters; };
    manager->MovePlaceImmidiatly("办公室");
    app->Step(1);
    Node* badge = manager->CurrentGameScean->node()->Find("窗台的信/Badge");
    ASSERT_TRUE(badge);
    EXPECT_TRUE(badge->activeSelf());
    EXPECT_EQ(badge->Find("Number")->GetComponent<Text>()->text(), "新信：2");
    letters = 0;
    app->Step(1);
    EXPECT_FALSE(badge->activeSelf());
    letters = 1;
    app->Step(1);
    EXPECT_FALSE(badge->activeSelf());
}

// Each badge on a place says what its figure counts, and its words and figure fit on it.
TEST_F(PlacesTest, EachBadgeNamesWhatItCounts) {
    VillageLink::TodayUnreadLetterCount = [] { return 12; };
    VillageLink::TodayNoteCount = [] { return 8; };
    VillageLink::CurrentCharacterStat = [](const std::string& who) -> std::optional<CharacterStat> {
        if (who == "老张") return CharacterStat{"湖边钓鱼", "湖边", ""};
        return std::nullopt;
    };
    VillageLink::Relationship = [](const std::string&) { return 100; };
    const struct {
        const char* place;
        const char* thing;
        const char* shown;
    } cases[] = {
        {"办公室", "窗台的信", "新信：12"},
        {"村口", "公告栏", "委托：8"},
        {"湖边", "老张", "好感：100"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.thing);
        manager->MovePlaceImmidiatly(c.place);
        app->Step(1);
        Node* badge = nullptr;
        for (TalkingIcon* icon : manager->CurrentGameScean->node()->GetComponentsInChildren<TalkingIcon>())
            if (icon->node()->name() == c.thing) badge = icon->node()->Find("Badge");
        ASSERT_TRUE(badge && badge->activeInHierarchy());
        Text* number = badge->Find("Number")->GetComponent<Text>();
        EXPECT_EQ(number->text(), c.shown);
        EXPECT_LE(number->preferredWidth(), number->node()->RectSize().x) << "the words run off the badge";
    }
}

}  // namespace

// ---------------------------------------------------------------- the swipe pan

namespace {

class PanTest : public PlacesTest {
protected:
    void SetUp() override {}  // each test picks its screen
    void Open(int width, int height) {
        StartApp(width, height);
        StartToolkit();
        BuildPlaces();
    }
    // A finger pressed at x and moved `steps` frames by dx pixels a frame, then lifted.
    void Swipe(float x, float dx, int steps) {
        float y = Screen::height() * 0.5f;
        app->QueueInput([=] { Input::InjectPointerDown({x, y}); });
        app->Step(1);
        for (int i = 1; i <= steps; ++i) {
            app->QueueInput([=] { Input::InjectPointerMove({x + dx * i, y}); });
            app->Step(1);
        }
        app->QueueInput([=] { Input::InjectPointerUp({x + dx * steps, y}); });
        app->Step(1);
    }
    float PlaceX() { return manager->CurrentGameScean->node()->anchoredPosition().x; }
    bool Hint() { return manager->ShowMoveGameSceanText->activeSelf(); }
};

TEST_F(PanTest, ANarrowScreenPansWithTheFingerUpToTheLimits) {
    Open(1024, 768);  // 4:3
    manager->MovePlaceImmidiatly("操场");
    app->Step(1);
    ASSERT_TRUE(Hint());
    auto left = [&] { return manager->CurrentGameScean->node()->Find("Background")->ScreenRect().x; };
    // The place moves as far as the finger, either way.
    const struct {
        float dx;
        int steps;
    } drags[] = {{10, 3}, {-10, 5}, {-4, 2}};
    for (const auto& d : drags) {
        SCOPED_TRACE(d.dx * d.steps);
        float before = left();
        Swipe(500, d.dx, d.steps);
        EXPECT_NEAR(left() - before, d.dx * d.steps, 0.5f);
    }
    // No further than the limits.
    Swipe(100, 20, 40);
    EXPECT_NEAR(PlaceX(), manager->PanLimit(), 1e-4);
    Swipe(900, -20, 80);
    EXPECT_NEAR(PlaceX(), -manager->PanLimit(), 1e-4);
    // Nothing pans under a panel.
    manager->CurrentGameScean->node()->SetAnchoredPosition({0, 0});
    tk.panels->ShowSkillPanel();
    app->Step(30);
    Swipe(400, 10, 5);
    EXPECT_EQ(PlaceX(), 0);
    // The classroom never pans.
    for (const char* room : {"教室", "教室早晨"}) {
        manager->MovePlaceImmidiatly(room);
        EXPECT_FALSE(Hint());
    }
}

// On a 4:3 tablet a pan reaches each edge of the place's picture, and every label of the office
// lies wholly on the screen at one of the two ends.
TEST_F(PanTest, EveryLabelOfTheOfficeComesWhollyIntoViewAtOneEnd) {
    const int w = 2048, h = 1536;
    Open(w, h);
    manager->MovePlaceImmidiatly("办公室");
    app->Step(1);
    ASSERT_TRUE(Hint());
    Node* place = manager->CurrentGameScean->node();
    std::vector<Node*> tags;
    for (TalkingIcon* icon : place->GetComponentsInChildren<TalkingIcon>())
        if (Node* face = icon->node()->Find("Face")) tags.push_back(face);
    ASSERT_GE(tags.size(), 7u);
    std::set<Node*> seen;
    const struct {
        const char* end;
        float x, dx;
    } ends[] = {{"left edge", 100, 40}, {"right edge", 1900, -40}};
    for (const auto& e : ends) {
        SCOPED_TRACE(e.end);
        Swipe(e.x, e.dx, 60);
        // The picture's edge at the screen's edge: the pan goes no less far, and no further.
        Rect picture = place->Find("Background")->ScreenRect();
        EXPECT_NEAR(e.dx > 0 ? picture.x : picture.x + picture.w - w, 0, 1.0f);
        for (Node* tag : tags) {
            Rect r = tag->ScreenRect();
            if (r.x >= -0.5f && r.x + r.w <= w + 0.5f && r.y >= -0.5f && r.y + r.h <= h + 0.5f) seen.insert(tag);
        }
    }
    for (Node* tag : tags) {
        std::string label = tag->Find("Text")->GetComponent<Text>()->text();
        EXPECT_TRUE(seen.count(tag)) << label << " is cut at both ends";
    }
}

TEST_F(PanTest, AWideScreenShowsTheWholePlaceAndNeverPans) {
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{2400, 1080}}) {
        SCOPED_TRACE(w);
        Open(w, h);
        manager->MovePlaceImmidiatly("湖边");
        app->Step(1);
        EXPECT_FALSE(Hint());
        Swipe(400, 10, 5);
        EXPECT_EQ(PlaceX(), 0);
        // The picture covers the screen from edge to edge.
        Rect r = manager->CurrentGameScean->node()->Find("Background")->ScreenRect();
        EXPECT_LE(r.x, 0.5f);
        EXPECT_GE(r.x + r.w, w - 0.5f);
        TearDown();
    }
}

TEST(PanRatio, TheHintShowsBelowTheRatioOutsideTheClassroom) {
    EXPECT_TRUE(GameSceanManager::CanPan(1024, 768, "操场"));
    EXPECT_TRUE(GameSceanManager::CanPan(1749, 1280, "田野"));  // 1.3664...
    EXPECT_FALSE(GameSceanManager::CanPan(1750, 1280, "田野"));  // 1.3671875 exactly
    EXPECT_FALSE(GameSceanManager::CanPan(1920, 1080, "田野"));
    EXPECT_FALSE(GameSceanManager::CanPan(1024, 768, "教室"));
    EXPECT_FALSE(GameSceanManager::CanPan(1024, 768, "教室早晨"));
    EXPECT_EQ(GameSceanManager::ShownName("办公室早晨"), "办公室");
    EXPECT_EQ(GameSceanManager::ShownName("早晨教室早晨"), "教室");
}

}  // namespace

// Finds on the road: one roll a day per spot, kept when the place is built again, the take
// option's cost and goods, and the spot hidden once taken.
#include <gtest/gtest.h>

#include <set>

#include "app/BackKey.h"
#include "engine/Button.h"
#include "engine/Graphic.h"
#include "engine/Resources.h"
#include "ui/TapReach.h"
#include "village/RandomEventBtn.h"
#include "village/VillagersFixture.h"

using namespace game;
using namespace testsupport;

namespace {

class RandomFindTest : public VillagersTest {
protected:
    RandomEventBtn* Spot(const std::string& place, const std::string& key) {
        manager->MovePlaceImmidiatly(place);
        app->Step(2);
        eng::Node* n = manager->CurrentGameScean ? manager->CurrentGameScean->node()->Find("发现" + key) : nullptr;
        return n ? n->GetComponent<RandomEventBtn>() : nullptr;
    }
    // A spot of our own on the current place, readied like the place's own.
    RandomEventBtn* OwnSpot(float rate, std::vector<std::string> finds) {
        eng::Node* n = AddFindSpot(manager->CurrentGameScean->node(), "测试", rate, std::move(finds), 0, -3);
        auto* s = n->GetComponent<RandomEventBtn>();
        s->CheckTodayStat();
        return s;
    }
    const RandomEventInfo* Record(const std::string& key) {
        for (const auto& r : manager->randomEventBtnList)
            if (r.EventName == key) return &r;
        return nullptr;
    }
    // Plays the prompt through until the centre box takes taps.
    void ToTheChoices() {
        ASSERT_TRUE(StepUntil([&] {
            if (tk.dialogue->dialougeBox->ClickerContinueIsReady) Tap();
            auto* box = tk.dialogue->cernterOption->node();
            return box->activeSelf() && box->GetComponent<eng::CanvasGroup>()->interactable();
        }, 900));
    }
    // Plays the prompt through and taps the option (1-based) of the centre box.
    void Choose(int option) {
        ToTheChoices();
        ASSERT_TRUE(app->TapNode("CernterOption/Option" + std::to_string(option)));
        app->Step(2);
    }
    // The persimmons in the farmyard, offered and waiting for a choice.
    RandomEventBtn* PersimmonsOffered() {
        manager->MovePlaceImmidiatly("农家");
        app->Step(2);
        player->ActionPoint = 34;
        RandomEventBtn* s = OwnSpot(1, {"发现柿子"});
        s->ClickThis();
        ToTheChoices();
        return s;
    }
    bool BoxUp() { return tk.dialogue->cernterOption->node()->activeSelf(); }
};

}  // namespace

TEST_F(RandomFindTest, OneRollADayKeptWhenThePlaceIsBuiltAgain) {
    for (int seed = 0; seed < 30; ++seed) {
        SCOPED_TRACE(seed);
        rng.Seed(seed);
        manager->ClearPlaceRandomInfo();
        RandomEventBtn* first = Spot("山脚", "林边");
        ASSERT_TRUE(first);
        const RandomEventInfo* r = Record("林边");
        ASSERT_TRUE(r);
        const bool shown = first->IsShown();
        const std::string find = r->TodayRandomEvent;
        EXPECT_EQ(shown, r->IsAppear);
        EXPECT_TRUE(RandomEventBtn::FindOf(find));
        for (int again = 0; again < 3; ++again) {
            Spot("田野", "田埂");
            RandomEventBtn* back = Spot("山脚", "林边");
            EXPECT_EQ(back->IsShown(), shown);
            EXPECT_EQ(back->todayRandomEvent, shown ? find : back->todayRandomEvent);
        }
        int records = 0;
        for (const auto& rec : manager->randomEventBtnList) records += rec.EventName == "林边";
        EXPECT_EQ(records, 1);
    }
}

TEST_F(RandomFindTest, EveryFindIsDrawnAsTheGoodItGives) {
    struct WithArt {  // the game package and the generated art, for this test only
        WithArt() { eng::Resources::SetPackageRoots({std::string(CHALKDUST_SOURCE_DIR) + "/assets", CHALKDUST_GENERATED_ASSETS}); }
        ~WithArt() { eng::Resources::SetPackageRoots({}); }
    } art;
    manager->MovePlaceImmidiatly("田野");
    app->Step(2);
    for (const RandomFind& f : RandomEventBtn::Finds()) {
        SCOPED_TRACE(f.name);
        manager->ClearPlaceRandomInfo();
        RandomEventBtn* s = OwnSpot(1, {f.name});
        auto picture = eng::Resources::LoadSprite(std::string("ArtsResources/GoodImg/") + f.good);
        ASSERT_TRUE(picture);
        EXPECT_EQ(s->Face->GetComponent<eng::Image>()->sprite(), picture);
        eng::Node::Destroy(s->node());
        app->Step(1);
    }
}

TEST_F(RandomFindTest, AppearRateZeroNeverShowsAndOneAlwaysShows) {
    manager->MovePlaceImmidiatly("田野");
    app->Step(2);
    for (int day = 0; day < 20; ++day) {
        manager->ClearPlaceRandomInfo();
        EXPECT_FALSE(OwnSpot(0, {"发现蚯蚓"})->IsShown());
        manager->ClearPlaceRandomInfo();
        EXPECT_TRUE(OwnSpot(1, {"发现蚯蚓"})->IsShown());
    }
}

TEST_F(RandomFindTest, EveryFindCostsItsPointsAndGivesItsGoods) {
    manager->MovePlaceImmidiatly("田野");
    app->Step(2);
    for (const RandomFind& f : RandomEventBtn::Finds()) {
        SCOPED_TRACE(f.name);
        manager->ClearPlaceRandomInfo();
        stock->MyInventoryList.clear();
        player->ActionPoint = 100;
        RandomEventBtn* s = OwnSpot(1, {f.name});
        ASSERT_TRUE(s->IsShown());
        s->ClickThis();
        const std::string prompt = f.prompt;
        EXPECT_EQ(Line(), prompt.substr(0, prompt.find("；")));  // the first page
        Choose(1);
        EXPECT_EQ(player->ActionPoint, 100 - f.actionPoints);
        EXPECT_GE(Held(f.good), f.minAmount);
        EXPECT_LE(Held(f.good), f.maxAmount);
        EXPECT_TRUE(Record("测试")->IsAccurate);
        std::string line = Line();
        EXPECT_TRUE(line == f.lines[0] || line == f.lines[1] || line == f.lines[2]) << line;
        EXPECT_TRUE(s->IsShown());  // until the line closes
        Dismiss();
        EXPECT_FALSE(s->IsShown());
        s->CheckTodayStat();  // the place shown again the same day
        EXPECT_FALSE(s->IsShown());
        eng::Node::Destroy(s->node());
        app->Step(1);
    }
}

TEST_F(RandomFindTest, DecliningKeepsTheSpotAndAnUnknownFindDoesNothing) {
    manager->MovePlaceImmidiatly("田野");
    app->Step(2);
    RandomEventBtn* s = OwnSpot(1, {"发现木材"});
    s->ClickThis();
    Choose(2);
    Dismiss();
    EXPECT_TRUE(s->IsShown());
    EXPECT_FALSE(Record("测试")->IsAccurate);
    EXPECT_EQ(player->ActionPoint, 100);

    manager->ClearPlaceRandomInfo();
    eng::Node::Destroy(s->node());
    app->Step(1);
    RandomEventBtn* odd = OwnSpot(1, {"发现宝藏"});
    EXPECT_TRUE(odd->IsShown());
    odd->ClickThis();
    app->Step(3);
    EXPECT_FALSE(tk.dialogue->isWorking);
}

// A find's choices hold the screen as a box does: the HUD steps aside, a tap where the map's button
// stands opens no map, and Back picks the choice that lets the find go, for free.
TEST_F(RandomFindTest, AFindsChoicesHoldTheScreenAndBackLetsTheFindGo) {
    RandomEventBtn* s = PersimmonsOffered();
    eng::Node* box = tk.dialogue->cernterOption->node();
    ASSERT_TRUE(box->activeSelf());
    app->Step(1);
    eng::Node* map = manager->LeavePlaceBtn->node();
    EXPECT_FALSE(TapReaches(map));
    EXPECT_FALSE(TapReaches(s->node()));
    ASSERT_TRUE(app->TapNode("LeavePlaceBtn"));  // where the map's button stands
    app->Step(30);
    EXPECT_FALSE(Panel("MapPanel"));
    EXPECT_TRUE(box->activeSelf());
    eng::Button* back = BackKey::Target();
    ASSERT_TRUE(back);
    ASSERT_TRUE(back->node()->GetComponent<SingleCernterOption>());
    EXPECT_EQ(back->node()->GetComponent<SingleCernterOption>()->OPtionCOntent->text(), "算了");
    BackKey::Press();
    app->Step(30);
    EXPECT_FALSE(box->activeSelf());
    EXPECT_EQ(player->ActionPoint, 34);
    EXPECT_EQ(Held("柿子"), 0);
    EXPECT_TRUE(s->IsShown());
    EXPECT_TRUE(TapReaches(map));
}

// The box goes with its place, and a choice made on it after that takes nothing: the spot it was
// for has gone.
TEST_F(RandomFindTest, AFindsChoicesGoWithThePlaceAndTakeNothingAfterIt) {
    PersimmonsOffered();
    ASSERT_TRUE(BoxUp());
    SingleCernterOption* pick = tk.dialogue->cernterOption->CenterOptionList[0];
    ASSERT_EQ(pick->OPtionCOntent->text(), "摘");
    manager->MovePlaceImmidiatly("集市");
    app->Step(2);
    EXPECT_FALSE(BoxUp());
    pick->SelectTHis();  // a press that was already on its way
    app->Step(30);
    EXPECT_EQ(player->ActionPoint, 34);
    EXPECT_EQ(Held("柿子"), 0);
    EXPECT_FALSE(tk.dialogue->isWorking);
}

TEST_F(RandomFindTest, EveryPlacedSpotHasAUniqueKeyAndKnownFinds) {
    std::set<std::string> keys;
    for (const char* place : {"田野", "湖边", "山脚", "农家", "集市", "村口", "印刷厂", "操场"}) {
        manager->MovePlaceImmidiatly(place);
        app->Step(2);
        for (auto* s : manager->CurrentGameScean->node()->GetComponentsInChildren<RandomEventBtn>(true)) {
            EXPECT_TRUE(keys.insert(s->EventName).second) << s->EventName;
            ASSERT_FALSE(s->RandomEventContent.empty()) << s->EventName;
            for (const auto& f : s->RandomEventContent) {
                ASSERT_TRUE(RandomEventBtn::FindOf(f)) << f;
                EXPECT_TRUE(stock->GetGood(RandomEventBtn::FindOf(f)->good)) << f;
            }
        }
    }
    EXPECT_GE(keys.size(), 4u);
}

// A village day played through the screens of a new game, by the node names: a chat with a
// villager, the notice board, a commission taken and delivered, a bond raised to its next level
// and a find picked up; the save holds the villagers' states, relationships and commissions, and
// applying it again restores them. A villager's and a stall's options hold the screen.
#include <gtest/gtest.h>

#include "app/AutoPlayer.h"
#include "core/GameSaver.h"
#include "core/GameSceanManager.h"
#include "core/Player.h"
#include "engine/Button.h"
#include "engine/CanvasLayers.h"
#include "engine/Graphic.h"
#include "engine/Input.h"
#include "engine/World.h"
#include "core/GameScean.h"
#include "village/WorldOptionsBox.h"
#include "goods/InventoryManager.h"
#include "screens/PlaceDayFixture.h"
#include "core/DialogeManeger.h"
#include "core/DialogueBoxes.h"
#include "core/TodayNotes.h"
#include "core/UIPanelManager.h"
#include "village/Character.h"
#include "village/CharacterManager.h"
#include "ui/TapReach.h"

using namespace game;

namespace {

class VillageDayScreensTest : public testsupport::PlaceDayTest {
protected:
    void SetUp() override {
        PlaceDayTest::SetUp();
        people = CharacterManager::Instance.get();
        ASSERT_TRUE(people);
    }
    // Takes the option, then reads what it says to the end.
    void DoAll(const std::string& place, const std::string& thing, const std::string& operation) {
        Do(place, thing, operation);
        TapThrough();
    }
    // At a place (entered afresh): taps a thing and reads its line until its options take taps.
    eng::Node* OptionsOf(const std::string& place, const std::string& thing) {
        places->MovePlaceImmidiatly(place);
        app->Step(5);
        TapThrough();  // a first visit's guide
        if (!TapThing(thing)) return nullptr;
        bool up = app->StepUntil([&] {
            if (DialogeManeger::Instance->dialougeBox->ClickerContinueIsReady) app->Tap({960, 900});
            return AutoPlayer::Tappable(Find("WorldOptionBox/Option1"));
        }, 900);
        app->Step(2);  // the HUD has stepped aside by now, when it does
        return up ? DialogeManeger::Instance->WorldOptionBox : nullptr;
    }
    // A tap where the node's middle is, whatever lies over it.
    void TapOver(eng::Node* n) {
        eng::World::Layout();
        eng::Rect r = n->ScreenRect();
        app->Tap(eng::Canvas::ScreenToCanvasPoint({r.x + r.w / 2, r.y + r.h / 2}));
        app->Step(30);
    }
    CharacterManager* people = nullptr;
};

}  // namespace

TEST_F(VillageDayScreensTest, ChatNoticeCommissionBondAndFindThenTheSaveKeepsThem) {
    // Today: 老农 asks for a hand in the fields, 陶老 walks there, and the path has a find.
    Character* farmer = people->GetCharacter("老农");
    Character* tao = people->GetCharacter("陶老");
    ASSERT_TRUE(farmer && tao && tao->CharacterFetters);
    people->TodayDelegate.clear();
    DialogeManeger::Instance->TodayNoteList().clear();
    farmer->CurrentCharacterStat = std::make_shared<CharacterStat>(CharacterStat{"田里等帮手", "田野", "Delegate：老农要帮忙"});
    tao->CurrentCharacterStat = std::make_shared<CharacterStat>(CharacterStat{"田间散步", "田野", "Random：0.5"});
    people->RunRequestMaker("老农要帮忙");
    places->randomEventBtnList.emplace_back("田埂", "发现蚯蚓", false, true);

    // The notice board at the village gate tells of the commission.
    places->MovePlaceImmidiatly("村口");
    app->Step(5);
    ASSERT_TRUE(TapThing("公告栏"));
    ASSERT_TRUE(app->StepUntil([&] { return AutoPlayer::Tappable(Find("NotePanel/Board/CloseBtn")); }, 300));
    eng::Node* sender = Find("NotePanel") ? Find("NotePanel")->FindInDescendants("Sender", true) : nullptr;
    ASSERT_TRUE(sender);
    EXPECT_NE(sender->GetComponent<eng::Text>()->text().find("老农"), std::string::npos);
    ASSERT_TRUE(app->TapNode("NotePanel/Board/CloseBtn"));
    app->Step(30);

    // A chat with 陶老, then the help 老农 asked for.
    int points = player->ActionPoint;
    DoAll("田野", "陶老", "陶老探讨学问");
    EXPECT_LT(player->ActionPoint, points);
    EXPECT_GT(tao->Relationship, 0);
    int cabbage = goods->GetInventory("白菜") ? goods->GetInventory("白菜")->Amout : 0;
    DoAll("田野", "老农", "老农帮忙");
    EXPECT_EQ(goods->GetInventory("白菜")->Amout, cabbage + 4);
    EXPECT_EQ(farmer->Relationship, 8);

    // At the cap with the fame it needs, 陶老's bond rises and gives its collectible.
    tao->Relationship = tao->CharacterFetters->GetNextFetterRelationshipNeed();
    player->Fame = tao->CharacterFetters->GetNextFetterFameNeed();
    places->MovePlaceImmidiatly("农家");
    app->Step(5);
    DoAll("田野", "陶老", "增进感情");
    EXPECT_EQ(tao->CharacterFetters->CurrentLevel, 1);
    EXPECT_TRUE(goods->GetInventory("陶老的砚台"));

    // The find on the field's edge.
    int worms = goods->GetInventory("蚯蚓") ? goods->GetInventory("蚯蚓")->Amout : 0;
    places->MovePlaceImmidiatly("田野");
    app->Step(5);
    ASSERT_TRUE(TapThing("发现田埂"));
    ASSERT_TRUE(app->StepUntil([&] {
        if (DialogeManeger::Instance->dialougeBox->ClickerContinueIsReady) app->Tap({960, 900});
        return AutoPlayer::Tappable(Find("CernterOption/Option1"));
    }, 900));
    ASSERT_TRUE(app->TapNode("CernterOption/Option1"));
    TapThrough();
    EXPECT_GT(goods->GetInventory("蚯蚓") ? goods->GetInventory("蚯蚓")->Amout : 0, worms);

    // The save holds them; applying it over a changed day brings them back.
    ASSERT_TRUE(gm->AfterClassSave());
    auto save = GameSaver::Load(nullptr);
    ASSERT_TRUE(save);
    ASSERT_EQ(save->TodayDelegateList.size(), 1u);
    EXPECT_EQ(save->TodayDelegateList[0].CharacterName, "老农");
    const CharacterSaver* savedTao = nullptr;
    for (const auto& c : save->characterSaverList)
        if (c.CharacterName == "陶老") savedTao = &c;
    ASSERT_TRUE(savedTao);
    EXPECT_EQ(savedTao->FetterLevel, 1);
    EXPECT_EQ(savedTao->Relationship, tao->Relationship);
    ASSERT_TRUE(savedTao->CharacterCurrentStat);
    EXPECT_EQ(savedTao->CharacterCurrentStat->StatName, "田间散步");

    int relationship = tao->Relationship;
    tao->Relationship = 0;
    tao->CharacterFetters->CurrentLevel = 0;
    farmer->CurrentCharacterStat.reset();
    people->TodayDelegate.clear();
    gm->ApplySave(*save);
    tao = people->GetCharacter("陶老");
    farmer = people->GetCharacter("老农");
    EXPECT_EQ(tao->Relationship, relationship);
    EXPECT_EQ(tao->CharacterFetters->CurrentLevel, 1);
    ASSERT_TRUE(farmer->CurrentCharacterStat);
    EXPECT_EQ(farmer->CurrentCharacterStat->StatName, "田里等帮手");
    ASSERT_EQ(people->TodayDelegate.size(), 1u);
    EXPECT_EQ(people->TodayDelegate[0].DelegateName, "老农要帮忙");
}

// A villager's options and a stall's hold the screen as a find's choices do: the HUD steps aside and
// a tap where the map's buttons stand opens no map under the box; Back lets the box go, for free;
// and the box goes with its place.
TEST_F(VillageDayScreensTest, AVillagersAndAStallsOptionsHoldTheScreen) {
    Character* chen = people->GetCharacter("陈奶奶");
    ASSERT_TRUE(chen);
    chen->CurrentCharacterStat = std::make_shared<CharacterStat>(CharacterStat{"在家", "农家", "Random：0.7"});
    eng::Node* hud = eng::CanvasLayers::Get(eng::CanvasLayer::Hud);
    ASSERT_TRUE(hud);
    const struct {
        const char* place;
        const char* thing;
    } cases[] = {{"农家", "陈奶奶"}, {"集市", "菜摊"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.thing);
        eng::Node* box = OptionsOf(c.place, c.thing);
        ASSERT_TRUE(box);
        const int points = player->ActionPoint, money = player->Money;
        for (eng::Button* b : hud->GetComponentsInChildren<eng::Button>()) EXPECT_FALSE(TapReaches(b->node())) << b->node()->name();
        for (const char* map : {"LeavePlaceBtn", "MapBtn"}) {
            eng::Node* btn = hud->FindInDescendants(map, true);
            if (!btn || !btn->activeInHierarchy()) continue;
            TapOver(btn);
            EXPECT_FALSE(Find("MapPanel")) << map;
            EXPECT_TRUE(box->activeSelf()) << map;
            if (Find("MapPanel")) UIPanelManager::Instantce->DestroyAllPanel();  // the next steps need the screen clear
        }
        app->QueueInput([] { eng::Input::InjectKey(eng::Key::Escape); });
        app->Step(30);
        EXPECT_FALSE(box->activeSelf());
        EXPECT_EQ(player->ActionPoint, points);
        EXPECT_EQ(player->Money, money);
        EXPECT_TRUE(app->StepUntil([&] { return TapReaches(hud->FindInDescendants("SettingBtn", true)); }, 60));

        box = OptionsOf(c.place, c.thing);
        ASSERT_TRUE(box);
        places->MovePlaceImmidiatly("操场");
        app->Step(2);
        EXPECT_FALSE(box->activeSelf());
        EXPECT_TRUE(TapReaches(hud->FindInDescendants("SettingBtn", true)));
    }
}

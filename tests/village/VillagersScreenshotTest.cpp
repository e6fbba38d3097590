// Draws the notice board, a bond event, a villager's line with the face and the cap event, and
// writes them beside the test program ("village-*.png") for a look; each frame shows its texts
// drawn where the UI dump lays them out.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Resources.h"
#include "engine/Text.h"
#include "engine/Graphic.h"
#include "core/DialogueBoxes.h"
#include "core/DialogeManeger.h"
#include "core/TodayNotes.h"
#include "village/DelegateActivity.h"
#include "village/NotePanel.h"
#include "village/RandomEventBtn.h"
#include "village/VillagersFixture.h"
#include "support/ProgramFolder.h"
#include "support/ShownFrame.h"

using namespace game;
using namespace testsupport;

namespace {

class VillagersScreenshotTest : public VillagersTest {
protected:
    void SetUp() override {
        testsupport::UseGeneratedArt();
        StartApp(1920, 1080, true);
        StartToolkit();
        BuildPlaces();
        AddVillage();
        people->LoadCharacter();
    }
    void TearDown() override {
        VillagersTest::TearDown();
        eng::Resources::SetPackageRoots({});
    }
    void Shoot(const std::string& name) {
        std::string path = (ProgramDir() / ("village-" + name + ".png")).string();
        std::string error;
        ASSERT_TRUE(app->SaveScreenshot(path, &error)) << error;
        EXPECT_EQ(ShownFrameFaults(*app), std::vector<std::string>{}) << name;
    }
};

}  // namespace

TEST_F(VillagersScreenshotTest, NoticeBoard) {
    manager->MovePlaceImmidiatly("村口");
    people->RunRequestMaker("陶老要肉");
    people->RunRequestMaker("何厂长要帮忙");
    eng::Node* board = tk.panels->ShowNotePanel();
    app->Step(40);
    Shoot("noticeboard");
    // The first of the two requests put up, by its sender, with the way on to the second.
    ASSERT_TRUE(board);
    auto* panel = board->GetComponent<NotePanel>();
    ASSERT_TRUE(panel && panel->Content && panel->Sender && panel->DelegateCountText && panel->NextOneBtn);
    const TodayNotes& notes = tk.dialogue->TodayNoteList();
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_FALSE(notes[0].Content.empty());
    EXPECT_EQ(panel->Content->text(), notes[0].Content);
    EXPECT_EQ(panel->Sender->text(), notes[0].Sender);
    EXPECT_EQ(panel->DelegateCountText->text(), "（委托：1/2）");
    EXPECT_TRUE(panel->NextOneBtn->node()->activeInHierarchy());
}

TEST_F(VillagersScreenshotTest, BondEvent) {
    manager->MovePlaceImmidiatly("山脚");
    Character* tao = people->GetCharacter("陶老");
    tao->CurrentCharacterStat = std::make_shared<CharacterStat>(CharacterStat{"山脚等人", "山脚", "Delegate：陶老要肉"});
    manager->MovePlaceImmidiatly("山脚");
    tao->Relationship = tao->CharacterFetters->GetNextFetterRelationshipNeed();
    player->Fame = tao->CharacterFetters->GetNextFetterFameNeed();
    tk.dialogue->CurrentChattingCha = tao;
    DelegateActivity::Run("增进感情");
    ASSERT_FALSE(Line().empty());
    Shoot("bond-line");
    game::RewardAndEventBox* e = tk.dialogue->rewardAndEventBox;
    ASSERT_TRUE(StepUntil([&] {
        if (tk.dialogue->dialougeBox->ClickerContinueIsReady) Tap();
        return e->IsOkToClickBtn;
    }, 900));
    Shoot("bond-event");
}

TEST_F(VillagersScreenshotTest, FindOnTheRoad) {
    manager->randomEventBtnList.emplace_back("林边", "发现蘑菇", false, true);
    manager->MovePlaceImmidiatly("山脚");
    app->Step(5);
    eng::Node* spot = manager->CurrentGameScean->node()->Find("发现林边");
    ASSERT_TRUE(spot);
    auto* find = spot->GetComponent<RandomEventBtn>();
    ASSERT_TRUE(find && find->IsShown());
    find->ClickThis();
    ASSERT_TRUE(StepUntil([&] {
        if (tk.dialogue->dialougeBox->ClickerContinueIsReady) Tap();
        auto* box = tk.dialogue->cernterOption->node();
        return box->activeSelf() && box->GetComponent<eng::CanvasGroup>()->interactable();
    }, 900));
    Shoot("find");
}

// A villager's line shows the villager's face (and a favourite's relationship); the teacher's own
// line shows none. The delivery that brings 老张 to his cap tells of it in the event box after.
TEST_F(VillagersScreenshotTest, PortraitInTheDialogueAndTheCapEvent) {
    Character* zhang = people->GetCharacter("老张");
    ASSERT_TRUE(zhang && zhang->CharacterFetters);
    zhang->CurrentCharacterStat = std::make_shared<CharacterStat>(CharacterStat{"湖边等鱼饵", "湖边", "Delegate：老张要鱼饵"});
    manager->MovePlaceImmidiatly("湖边");
    int cap = zhang->CharacterFetters->GetNextFetterRelationshipNeed();
    zhang->Relationship = cap - 5;
    struct Case {
        bool goods;       // the bait is in the stock
        bool portrait;    // the box shows a face
        const char* shot;
    };
    for (Case c : {Case{false, false, ""}, Case{true, true, "portrait"}}) {
        SCOPED_TRACE(c.goods);
        people->TodayDelegate.clear();
        Commission("老张", "老张要鱼饵", "蚯蚓：3", "$蚯蚓3条$");
        if (c.goods) stock->GainGood("蚯蚓", 3);
        DelegateActivity::Run("老张给鱼饵");
        ASSERT_FALSE(Line().empty());
        game::DialougeBox* box = tk.dialogue->dialougeBox;
        ASSERT_TRUE(box->PortraitFrame);
        EXPECT_EQ(box->PortraitFrame->activeSelf(), c.portrait);
        if (!c.portrait) {
            Dismiss();
            continue;
        }
        EXPECT_TRUE(box->SpeakerPortrait->sprite());
        EXPECT_EQ(box->CharacterRelationship->text(), "好感度：" + std::to_string(cap));
        Shoot(c.shot);
        game::RewardAndEventBox* e = tk.dialogue->rewardAndEventBox;
        ASSERT_TRUE(StepUntil([&] {
            if (box->ClickerContinueIsReady) Tap();
            return e->IsOkToClickBtn;
        }, 900));
        EXPECT_EQ(e->Content->Content->text(), "你和老张的好感度暂时达到了上限。你们需要增进感情来解锁好感度的下一阶段。");
        Shoot("cap-event");
    }
}

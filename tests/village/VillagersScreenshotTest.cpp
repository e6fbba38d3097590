// Draws the notice board and a bond event and writes them beside the test program
// ("village-*.png") for a look.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Resources.h"
#include "engine/Text.h"
#include "engine/Graphic.h"
#include "village/DelegateActivity.h"
#include "village/RandomEventBtn.h"
#include "village/VillagersFixture.h"

using namespace game;
using namespace testsupport;

namespace {

std::filesystem::path ProgramDir() { return std::filesystem::read_symlink("/proc/self/exe").parent_path(); }

class VillagersScreenshotTest : public VillagersTest {
protected:
    void SetUp() override {
        eng::Resources::SetPackageRoots({std::string(CHALKDUST_SOURCE_DIR) + "/assets", (ProgramDir() / "generated-assets").string()});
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
        EXPECT_GT(std::filesystem::file_size(path), 2000u);
    }
};

}  // namespace

TEST_F(VillagersScreenshotTest, NoticeBoard) {
    manager->MovePlaceImmidiatly("村口");
    people->RunRequestMaker("陶老要肉");
    people->RunRequestMaker("何厂长要帮忙");
    tk.panels->ShowNotePanel();
    app->Step(40);
    Shoot("noticeboard");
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

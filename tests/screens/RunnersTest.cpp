// The school day's screen changes: what each one shows, in which order and after how long.
#include <gtest/gtest.h>

#include "app/MainHud.h"
#include "engine/CanvasLayers.h"
#include "core/ClassEventManager.h"
#include "ScreensFixture.h"
#include "support/AtRest.h"

using namespace game;
using testsupport::ScreensTest;

namespace {

class RunnersTest : public ScreensTest {
protected:
    UIPanelManager* ui = nullptr;
    GameManager* Ready() {
        GameManager* gm = NewGame();
        SettleMorning();
        ui = UIPanelManager::Instantce.get();
        return gm;
    }
};

TEST_F(RunnersTest, ClassOverBringsTheAfterClassScreenBehindAFourTenthsCover) {
    GameManager* gm = Ready();
    ASSERT_TRUE(gm);
    gm->Timer.AbsoluteDay = gm->Timer.Day = 2;  // an ordinary day whose lines were said
    gm->HasTalkList = {"下课后对话", "放学后"};
    ClassEventManager::Instance->知识吃饭Buff = 5;
    ui->CLassOver();
    app->Step(20);  // a third of a second: the cover is still coming in
    EXPECT_FALSE(Shown("AfterClass"));
    app->Step(10);
    EXPECT_TRUE(Shown("AfterClass"));
    EXPECT_EQ(ClassEventManager::Instance->知识吃饭Buff, 0);
    app->Step(40);
    EXPECT_FALSE(ui->ScreenChangeRunning());
    ASSERT_TRUE(app->TapNode("AfterClass/Options/FreeActivity"));
    EXPECT_TRUE(app->StepUntil([] { return MainHud::CurrentState() == MainHud::State::FreeTime; }, 300));
}

TEST_F(RunnersTest, ExamOverSaysTheLineThenGuidesThenGivesFreeTime) {
    ASSERT_TRUE(Ready());
    ui->NormalUI->SetActive(false);  // the HUD is hidden during the school day
    ui->ExamOver();
    app->StepUntil([] { return DialogeManeger::Instance->isWorking; }, 300);
    EXPECT_FALSE(Shown("InductionPanel"));
    // Each waits for its tap without asking for frames: the loop may sleep until it comes.
    EXPECT_TRUE(testsupport::ComesToRest(*app)) << "the line said";
    app->StepUntil([&] {
        if (!DialogeManeger::Instance->isWorking) return true;
        app->Tap({960, 900});
        return false;
    }, 2000);
    app->Step(5);
    EXPECT_TRUE(Shown("InductionPanel"));
    EXPECT_FALSE(ui->NormalUI->activeSelf());
    EXPECT_TRUE(testsupport::ComesToRest(*app)) << "the guide";
    app->StepUntil([&] {
        if (!Shown("InductionPanel")) return true;
        app->Tap({960, 900});
        return false;
    }, 3000);
    app->Step(40);
    EXPECT_TRUE(ui->NormalUI->activeSelf());
    EXPECT_TRUE(Shown("EndDayBtn"));
}

TEST_F(RunnersTest, SendOffAndReturnLeaveExactlyOneScreen) {
    ASSERT_TRUE(Ready());
    eng::Node* root = eng::CanvasLayers::Get(eng::CanvasLayer::UiRoot);
    ui->SetFinalExamSendStudent();
    ui->BegginFinalExamSendStudent();
    app->Step(1);
    EXPECT_EQ(root->childCount(), 1u);
    ui->FinalExamSendStudentEnd();
    app->Step(200);
    ASSERT_EQ(root->childCount(), 1u);
    EXPECT_EQ(root->child(0)->name(), "GraduatePanel");
}

}  // namespace

// Every toolkit template at 1280 x 720 and at a phone's 2400 x 1080: no text runs out of its box.
#include "engine/CanvasLayers.h"
#include "engine/Text.h"
#include "ToolkitFixture.h"
#include "ui/DialogeManeger.h"
#include "ui/UIPanelManager.h"

using namespace eng;
using namespace game;

namespace {

class PanelFitTest : public testsupport::ToolkitTest, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    void SetUp() override {
        dataDir = testsupport::MakeTempDir("fit");
        StartApp(GetParam().first, GetParam().second, false);
        StartToolkit();
    }
    // Every shown text of the canvas whose laid-out height exceeds its rect.
    std::vector<std::string> Overflowing() {
        std::vector<std::string> out;
        for (Text* t : SceneManager::Active().Canvas()->GetComponentsInChildren<Text>()) {
            if (t->text().empty()) continue;
            Vec2 size = t->node()->RectSize();
            bool tooTall = t->preferredHeight() > size.y + 0.5f;
            bool tooWide = !t->wrap() && t->preferredWidth() > size.x + 0.5f;
            if (tooTall || tooWide) out.push_back(t->node()->Path() + " \"" + t->text() + "\"");
        }
        return out;
    }
};

TEST_P(PanelFitTest, EveryTemplateHoldsItsTexts) {
    UIPanelManager* pm = UIPanelManager::Instantce.get();
    pm->ShowSettingPanel();
    pm->ShowInductionPanel("指引的文字最长也只有两三行：这里放一段足够长的说明，看看会不会从框里溢出来，再多写几个字试试看。", nullptr);
    pm->ShowGlobalMessage("资金不足啦！");
    pm->ShowDayInformPanel("第三年 第九天 星期六", nullptr);
    tk.dialogue->EventDisplayList.push_back({RewardAndEventBoxEventType::StringEvent, "王大妈对你的好感达到了上限，以后她会常常来学校看看孩子们。"});
    tk.dialogue->ShowDialogueAndCenterOption(
        WordType::Character, "一页对话最多三行：今天的课讲得真好，孩子们回家都在说老师讲的故事比电视还有意思，我家小明昨晚还拿着课本念了半天。", "王大妈",
        {CenterOptionInform("帮忙收菜，顺便聊聊天", 15, 120, nullptr), CenterOptionInform("算了", 0, 0, nullptr)});
    app->Step(400);
    EXPECT_EQ(Overflowing(), std::vector<std::string>{});
    Tap();
    app->Step(200);  // the event page, typed
    EXPECT_TRUE(tk.dialogue->rewardAndEventBox->node()->activeSelf());
    EXPECT_EQ(Overflowing(), std::vector<std::string>{});
    ASSERT_TRUE(app->TapNode("RewardAndEventBox/ContinueBtn"));
    app->Step(60);  // the options
    EXPECT_TRUE(tk.dialogue->cernterOption->node()->activeSelf());
    std::vector<OneSentenceEventStr> lines(6, OneSentenceEventStr{"第六位同学昨晚复习到很晚，知识增加了不少，心情也不错。", EventType::好});
    pm->LongTimeActivityAndShowCondition(nullptr, nullptr, nullptr, lines, BlackCoverType::日夜交替);
    app->Step(300);
    EXPECT_EQ(Overflowing(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Screens, PanelFitTest, ::testing::Values(std::make_pair(1280, 720), std::make_pair(2400, 1080)));

}  // namespace

// Every toolkit template at 1280 x 720, at a phone's 2400 x 1080 and at a tablet's 2048 x 1536: no
// text runs out of its box.
#include <algorithm>

#include "engine/CanvasLayers.h"
#include "engine/Text.h"
#include "ToolkitFixture.h"
#include "core/DialogeManeger.h"
#include "core/UIPanelManager.h"

using namespace eng;
using namespace game;

namespace {

// Each test runs once per window size. The app starts at that size, the test opens panels and
// steps until they have settled, then it collects offending texts as strings and compares them
// with an empty list, so that a failure prints the path and wording of each one.
class PanelFitTest : public testsupport::ToolkitTest, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    void SetUp() override {
        // The size has to be given before the toolkit starts, so that the panels are built and
        // laid out for the screen under test.
        StartApp(GetParam().first, GetParam().second, false);
        StartToolkit();
    }
    // Every shown text of the canvas whose laid-out height exceeds its rect.
    std::vector<std::string> Overflowing() {
        std::vector<std::string> out;
        for (Text* t : SceneManager::Active().Canvas()->GetComponentsInChildren<Text>()) {
            if (t->text().empty()) continue;
            Vec2 size = t->node()->RectSize();
            // Half a unit of slack absorbs rounding in the layout: in a box 40 high, a text of
            // 40.4 passes and one of 40.6 is reported.
            bool tooTall = t->preferredHeight() > size.y + 0.5f;
            // Width counts only for text that doesn't wrap; wrapped text that is too long gains
            // lines instead and is caught by its height.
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
    // Queued before the dialogue starts: the event page comes up after the dialogue's page is
    // tapped away, and the options follow once that page is continued.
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
    // Six long lines at once, to load the cover's list heavily.
    std::vector<OneSentenceEventStr> lines(6, OneSentenceEventStr{"第六位同学昨晚复习到很晚，知识增加了不少，心情也不错。", EventType::好});
    pm->LongTimeActivityAndShowCondition(nullptr, nullptr, nullptr, lines, BlackCoverType::日夜交替);
    app->Step(300);
    EXPECT_EQ(Overflowing(), std::vector<std::string>{});
}

// Where a text's glyphs are drawn, on screen.
Rect InkOnScreen(Text* t) {
    // The bounds start inside out, so the first vertex replaces all four. With no glyphs they stay
    // that way, x1 < x0 holds and an empty rectangle comes back.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const GlyphQuad& q : t->Mesh().quads)
        for (Vec2 v : q.v) {
            Vec2 p = t->node()->LocalToScreen(v);
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        }
    return x1 < x0 ? Rect{} : Rect{x0, y0, x1 - x0, y1 - y0};
}
bool Overlap(const Rect& a, const Rect& b) {
    // Touching edges are no overlap: x from 0 to 10 against x from 10 to 15 leaves a width of 0.
    Rect i = Rect::Intersect(a, b);
    return i.w > 0 && i.h > 0;
}
// Every shown text below `root` whose glyphs the rectangle covers.
std::vector<std::string> TextsUnder(Node* root, const Rect& r) {
    std::vector<std::string> out;
    for (Text* t : root->GetComponentsInChildren<Text>())
        if (!t->text().empty() && Overlap(r, InkOnScreen(t))) out.push_back(t->node()->Path() + " \"" + t->text() + "\"");
    return out;
}

// The floating message's ground holds its line, a short one or one that names a damaged file.
TEST_P(PanelFitTest, TheFloatingMessageHoldsItsLine) {
    UIPanelManager* pm = UIPanelManager::Instantce.get();
    for (const char* line : {"体力不足啦！", "游戏数据文件损坏，无法开始游戏：WorldActivitiesSetting（村里的地点）",
                             "读档错误！gamesave.save: the save is a folder, not a file"}) {
        pm->ShowGlobalMessage(line);
        app->Step(20);
        Node* message = pm->UIRoot->Find("GlobalMessage");
        ASSERT_NE(message, nullptr) << line;
        EXPECT_EQ(Overflowing(), std::vector<std::string>{});
        // Removed before the next round, so that Find by name returns the new message and the old
        // one isn't measured again.
        Node::Destroy(message);
        app->Step(1);
    }
}

TEST_P(PanelFitTest, TheFloatingMessageAndTheNightStarsKeepOffEveryText) {
    UIPanelManager* pm = UIPanelManager::Instantce.get();
    Node* panel = pm->ShowSettingPanel();
    pm->ShowGlobalMessage("体力不足啦！");
    app->Step(20);
    Node* message = pm->UIRoot->Find("GlobalMessage");
    ASSERT_NE(message, nullptr);
    // Searches below the settings panel only; the message's own text lies on its ground and would
    // always be reported.
    EXPECT_EQ(TextsUnder(panel, message->ScreenRect()), std::vector<std::string>{});
    pm->DestroyAllPanel();

    std::vector<OneSentenceEventStr> lines;
    for (const char* line : {"小明昨晚在灯下复习到很晚，知识增加了不少，心情也不错。", "小红着了凉，今天有点没精神。", "小刚帮家里喂了猪。",
                             "阿花读完了一本借来的故事书，明天想讲给大家听。", "大壮偷偷看电视到半夜。", "阿木仔早早就睡了。"})
        lines.push_back({line, EventType::一般});
    pm->LongTimeActivityAndShowCondition(nullptr, nullptr, nullptr, lines, BlackCoverType::日夜交替);
    // The stars are compared once the cover is ready for its click, when its lines are in place.
    ASSERT_TRUE(StepUntil([&] { return pm->ClickerContinueIsReady; }));
    app->Step(1);
    Node* cover = pm->BlackCover->node();
    int stars = 0;
    for (Image* drawn : pm->BlackCover->DayToNightAni->GetComponentsInChildren<Image>()) {
        Node* star = drawn->node();
        // rfind from position 0 is a prefix test: "Star3" is kept, "NightStar" is skipped.
        if (star->name().rfind("Star", 0) != 0) continue;
        ++stars;
        EXPECT_EQ(TextsUnder(cover, star->ScreenRect()), std::vector<std::string>{}) << star->name();
    }
    // Without this count the loop would pass without checking anything if the stars were renamed
    // or absent.
    EXPECT_EQ(stars, 9);
}

// Three shapes as well as three sizes: 16:9, the wide 20:9 and the nearly square 4:3.
INSTANTIATE_TEST_SUITE_P(Screens, PanelFitTest,
                         ::testing::Values(std::make_pair(1280, 720), std::make_pair(2400, 1080), std::make_pair(2048, 1536)));

}  // namespace

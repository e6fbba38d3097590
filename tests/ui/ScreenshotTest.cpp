// Renders the toolkit's screens at 1280 x 720 and writes them as PNG files beside the test program
// ("toolkit-*.png") for a person to look at; each frame must also show its texts drawn where the UI
// dump lays them out (ShownFrameFaults).
#include <algorithm>
#include <filesystem>

#include "engine/CanvasLayers.h"
#include "engine/Graphic.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "ToolkitFixture.h"
#include "core/DialogeManeger.h"
#include "ui/Induction.h"
#include "ui/TextEffects.h"
#include "core/UIPanelManager.h"
#include "support/ProgramFolder.h"
#include "support/ShownFrame.h"

using namespace eng;
using namespace game;

namespace {

using testsupport::ProgramDir;

// The tests bring a screen to a settled state by waiting on its readiness flag, and then take the
// picture. The Shoot... helpers hold the scenes that are taken at two screen sizes; their prefix
// keeps the files of one size from replacing those of the other.
class ScreenshotTest : public testsupport::ToolkitTest {
protected:
    void SetUp() override {
        testsupport::UseGeneratedArt();
        // Width() and Height() are virtual and SetUp runs after construction, so a derived fixture
        // changes the screen size just by overriding them.
        StartApp(Width(), Height(), true);
        StartToolkit();
        // A stand-in for the place behind the boxes: the village in daylight.
        Node* backdrop = CanvasLayers::Get(CanvasLayer::Hud)->AddChild("Backdrop");
        backdrop->Stretch();
        // Siblings are drawn in order, so as the first one the backdrop stays behind whatever else
        // the Hud layer holds.
        backdrop->SetAsFirstSibling();
        backdrop->AddComponent<Image>(Color{0.55f, 0.72f, 0.84f, 1});
        Node* ground = backdrop->AddChild("Ground");
        // At 6000 wide the ground reaches past both edges of the 1280 and the 2400 pixel screen.
        ground->Place({0.5f, 0}, {0, 0}, {6000, 420}, {0.5f, 0});
        ground->AddComponent<Image>(Color{0.47f, 0.62f, 0.36f, 1});
        Node* school = backdrop->AddChild("School");
        // The pivot is at the bottom centre, so the school spans heights 380 to 740. It overlaps
        // the top 40 units of the ground and, being added later, is drawn over them.
        school->Place({0.5f, 0}, {-300, 380}, {640, 360}, {0.5f, 0});
        school->AddComponent<Image>(Color{0.86f, 0.8f, 0.7f, 1});
        Node* roof = backdrop->AddChild("Roof");
        // It starts at 740, where the wall ends, and is 80 wider, which gives eaves of 40 on each
        // side.
        roof->Place({0.5f, 0}, {-300, 740}, {720, 60}, {0.5f, 0});
        roof->AddComponent<Image>(Color{0.55f, 0.24f, 0.18f, 1});
    }
    void TearDown() override {
        // The app is taken down first and the package roots are cleared after it. The roots are
        // static state of Resources and would otherwise carry over into the next test.
        ToolkitTest::TearDown();
        Resources::SetPackageRoots({});
    }
    virtual int Width() const { return 1280; }
    virtual int Height() const { return 720; }
    void Shoot(const std::string& name) {
        std::string path = (ProgramDir() / ("toolkit-" + name + ".png")).string();
        std::string error;
        // A failed ASSERT in a helper leaves only the helper; the calling test goes on with its
        // next statement.
        ASSERT_TRUE(app->SaveScreenshot(path, &error)) << error;
        // Comparing with an empty list, and not just testing for emptiness, makes a failure print
        // the faults themselves.
        EXPECT_EQ(testsupport::ShownFrameFaults(*app), std::vector<std::string>{}) << name;
    }
    DialogeManeger* D() { return tk.dialogue; }
    // The texts the screen shows now, as a person reads them.
    std::vector<std::string> Shown() {
        std::vector<std::string> out;
        for (const testsupport::ShownText& t : testsupport::ShownTexts(testsupport::ScreenLayers())) out.push_back(t.text);
        return out;
    }
    // The colour of the last frame at a canvas point.
    uint32_t PixelAt(Vec2 screen) {
        std::vector<uint32_t> argb;
        int w = 0, h = 0;
        // 0 stands for an unreadable frame and for a point outside it, and is also what a black
        // pixel gives. Two failed reads are equal, so the EXPECT_NE checks on the colours still
        // fail.
        if (!app->ReadFrame(argb, w, h)) return 0;
        int x = static_cast<int>(screen.x), y = static_cast<int>(screen.y);
        // Pixels lie row by row: at a width of 1280 the point (10, 2) is entry 2 x 1280 + 10 =
        // 2570. The mask drops the alpha byte.
        return x >= 0 && y >= 0 && x < w && y < h ? argb[static_cast<size_t>(y) * w + x] & 0xFFFFFF : 0;
    }

    // A villager's line, then the teacher's: each in its own box, which differ in frame and face.
    void ShootDialogueLooks(const std::string& prefix) {
        struct Look {
            WordType type;
            const char* speaker;
            const char* text;
            const char* shot;
        };
        const Look looks[] = {
            {WordType::NPCWord, "王大妈", "老师，我家小明最近回家老念叨你讲的故事。", "dialogue-npc"},
            {WordType::Myword, "我", "今天的课就上到这里，同学们回家路上注意安全。", "dialogue-teacher"},
        };
        uint32_t frame[2], face[2];
        for (int k = 0; k < 2; ++k) {
            D()->ShowDialogue(looks[k].type, looks[k].text, looks[k].speaker);
            // The flag rises when the box is ready for a press; the twelve frames after it let the
            // picture settle.
            ASSERT_TRUE(StepUntil([&] { return D()->dialougeBox->ClickerContinueIsReady; }));
            app->Step(12);
            Shoot(prefix + looks[k].shot);
            Rect box = D()->dialougeBox->Bg->node()->ScreenRect();
            // The first sample is 2 pixels inside the left edge at half height, on the frame. The
            // second is 3 % in and 85 % down, on the face: for a box of 1000 x 200 at the origin
            // these are (2, 100) and (30, 170).
            frame[k] = PixelAt({box.x + 2, box.y + box.h / 2});
            face[k] = PixelAt({box.x + box.w * 0.03f, box.y + box.h * 0.85f});
            // The samples come from the last frame, so they have to be taken before this press
            // closes the box.
            Tap();
            // The second speaker's line may start only when the first dialogue has finished.
            ASSERT_TRUE(StepUntil([&] { return !D()->isWorking; }));
        }
        EXPECT_NE(frame[0], frame[1]);
        EXPECT_NE(face[0], face[1]);
    }

    // A panel under a floating message, which keeps above its title: the message is drawn over the
    // panel, and its ground lies wholly higher on the screen than the panel's title.
    void ShootMessageOverPanel(const std::string& prefix) {
        Node* panel = UIPanelManager::Instantce->ShowSettingPanel();
        UIPanelManager::Instantce->ShowGlobalMessage("体力不足啦！");
        app->Step(20);
        Shoot(prefix + "message-over-panel");
        ASSERT_TRUE(panel);
        Node* message = UIPanelManager::Instantce->UIRoot->Find("GlobalMessage");
        ASSERT_TRUE(message);
        ASSERT_TRUE(message->GetComponentInChildren<Text>());
        EXPECT_EQ(message->GetComponentInChildren<Text>()->text(), "体力不足啦！");
        // Only the panel's own texts are collected, so the message cannot be mistaken for the
        // title.
        std::vector<testsupport::ShownText> texts = testsupport::ShownTexts({panel});
        auto it = std::find_if(texts.begin(), texts.end(), [](const testsupport::ShownText& t) { return t.text == "设置"; });
        ASSERT_NE(it, texts.end()) << "the panel shows no title";
        // The message's rectangle is brought into canvas units, in which the title's ink is
        // compared with it.
        Rect ground = testsupport::layout::ToCanvas(message->ScreenRect());
        // y grows downwards: the lower edge of the message may touch the top of the title's ink
        // but not pass it.
        EXPECT_LE(ground.yMax(), it->ink.y) << "the message " << testsupport::layout::Describe(ground) << " runs down over the title "
                                            << testsupport::layout::Describe(it->ink);
        // Drawn after the panel: later in the drawing order than every graphic of it.
        std::vector<testsupport::DrawnGraphic> drawn = testsupport::DrawnGraphics(nullptr);
        // -1 means that nothing was found. If the message is not drawn at all, its -1 cannot
        // exceed the panel's value and the final check fails.
        int lastOfPanel = -1, firstOfMessage = -1;
        for (const auto& d : drawn) {
            // The panel's value is overwritten up to its last graphic while the message keeps its
            // first. With the panel at orders 4 to 9 and the message at 10 and 11, the check is 10
            // > 9.
            if (d.node == panel || d.node->IsChildOf(panel)) lastOfPanel = d.order;
            if ((d.node == message || d.node->IsChildOf(message)) && firstOfMessage < 0) firstOfMessage = d.order;
        }
        EXPECT_GT(firstOfMessage, lastOfPanel) << "the message is drawn under the panel";
    }

    // The night-to-day cover with a line for each of six students.
    void ShootNightCover(const std::string& prefix) {
        std::vector<OneSentenceEventStr> lines = {
            {"小明昨晚在灯下复习到很晚，知识增加了。", EventType::好}, {"小红着了凉，今天有点没精神。", EventType::坏},
            {"小刚帮家里喂了猪。", EventType::一般},                   {"阿花读完了一本借来的故事书。", EventType::好},
            {"大壮偷偷看电视到半夜。", EventType::坏},                 {"阿木仔早早就睡了。", EventType::一般},
        };
        UIPanelManager::Instantce->LongTimeActivityAndShowCondition(nullptr, nullptr, nullptr, lines, BlackCoverType::日夜交替);
        // The prompt comes only after the sixth line, so waiting for it puts all six into the
        // picture.
        ASSERT_TRUE(StepUntil([] { return UIPanelManager::Instantce->ClickerContinueIsReady; }));
        app->Step(20);
        Shoot(prefix + "night-to-day");
    }
};

TEST_F(ScreenshotTest, DialogueBox) {
    // The reward is queued before the dialogue starts and becomes a page of its own after the
    // spoken text, set in brackets.
    D()->RewardStackAdd("获得资金：50");
    D()->ShowDialogueAndShowReward(WordType::NPCWord, "[玩家名]，谢谢你帮我把白菜送到集市上。这些钱你收下，别跟我客气！", "王大妈");
    ASSERT_TRUE(StepUntil([&] { return D()->dialougeBox->ClickerContinueIsReady; }));
    app->Step(12);
    Shoot("dialogue");
    // The speaker's name on its tag, and the page with the player's name put in.
    const std::string page = "李老师，谢谢你帮我把白菜送到集市上。这些钱你收下，别跟我客气！";
    // The count is only required not to be zero, so a text that is shown twice passes as well.
    for (const std::string& text : {std::string("王大妈"), page})
        EXPECT_NE(std::ranges::count(Shown(), text), 0) << "not shown: " << text;
    // This press turns from the spoken page to the reward page, which has its own wait for
    // readiness.
    Tap();
    ASSERT_TRUE(StepUntil([&] { return D()->dialougeBox->ClickerContinueIsReady; }));
    app->Step(12);
    Shoot("dialogue-reward");
    for (const char* text : {"王大妈", "（获得资金：50）"}) EXPECT_NE(std::ranges::count(Shown(), text), 0) << "not shown: " << text;
}

TEST_F(ScreenshotTest, CentreOptions) {
    D()->ShowDialogueAndCenterOption(WordType::Myword, "路边有一棵结满果子的树。", "",
                                     {CenterOptionInform("摘果子", 5, 0, [] {}), CenterOptionInform("买一袋种子", 3, 20, [] {}),
                                      CenterOptionInform("算了", 0, 0, nullptr)});
    ASSERT_TRUE(StepUntil([&] { return D()->dialougeBox->ClickerContinueIsReady; }));
    // The options appear only after the spoken page has been pressed away.
    Tap();
    // Both conditions are needed: the options must be up and the dialogue must have finished its
    // work.
    ASSERT_TRUE(StepUntil([&] { return D()->cernterOption->node()->activeSelf() && !D()->isWorking; }));
    app->Step(30);
    Shoot("centre-options");
}

TEST_F(ScreenshotTest, NightToDaySummaryCover) { ShootNightCover(""); }

TEST_F(ScreenshotTest, TheTeacherAndTheOthersSpeakInTheirOwnBoxes) { ShootDialogueLooks(""); }

TEST_F(ScreenshotTest, Guide) {
    UIPanelManager::Instantce->ShowInductionPanel("这是学校的菜地。$浇水$和$施肥$都要花体力，蔬菜每晚都会长大；成熟以后记得来收获。", nullptr);
    Node* guide = UIPanelManager::Instantce->UIRoot->Find("InductionPanel");
    // The panel is looked up by name and used through the pointer below, so a missing one has to
    // end the test here.
    ASSERT_NE(guide, nullptr);
    auto* g = guide->GetComponent<InductionPanel>();
    ASSERT_TRUE(StepUntil([&] { return g->isReadyToClick; }));
    app->Step(5);
    Shoot("guide");
}

TEST_F(ScreenshotTest, EventBox) {
    // Both events are queued before the dialogue; the box that shows them opens after the spoken
    // page is pressed away.
    D()->EventDisplayList.push_back({RewardAndEventBoxEventType::StringEvent, "王大妈对你的好感达到了上限。以后她会常常来学校看看孩子们。"});
    D()->EventDisplayList.push_back({RewardAndEventBoxEventType::StringEvent, "你获得了一辆旧自行车。"});
    D()->ShowDialogue(WordType::NPCWord, "这是我的一点心意。", "王大妈");
    ASSERT_TRUE(StepUntil([&] { return D()->dialougeBox->ClickerContinueIsReady; }));
    Tap();
    ASSERT_TRUE(StepUntil([&] { return D()->rewardAndEventBox->IsOkToClickBtn; }));
    Shoot("event-box");
}

TEST_F(ScreenshotTest, LeastPanelAndMessage) { ShootMessageOverPanel(""); }

// One scripted sequence through the toolkit, as a screen of the game would drive it: a dialogue of
// two pages and a reward page, a priced centre option, a screen change with the per-student
// summary, then a guide.
TEST_F(ScreenshotTest, AScriptedSequence) {
    UIPanelManager* pm = UIPanelManager::Instantce.get();
    bool guideDone = false;
    // The guide is started by the summary's after-action, many frames later. It refers to locals
    // of the test, so it may run only while the test is still in progress.
    auto guide = [&] { pm->ShowInductionPanel("夜里同学们各有各的事。$心情$不好的同学，明天要多关心。", [&] { guideDone = true; }); };
    auto night = [&] {
        pm->LongTimeActivityAndShowCondition(nullptr, nullptr, guide,
                                             {{"小明做完了作业。", EventType::好}, {"小红有点想家。", EventType::坏}, {"小刚睡得很早。", EventType::一般}},
                                             BlackCoverType::日夜交替);
    };
    D()->RewardStackAdd("获得白菜×3");
    // The full-width semicolon splits the text into two pages, and the stacked reward adds the
    // third that the loop below expects.
    D()->ShowDialogueAndCenterOption(WordType::NPCWord, "老师，地里的白菜熟了。；要不要帮我收一收？", "王大妈",
                                     {CenterOptionInform("帮忙收菜", 10, 0, night), CenterOptionInform("算了", 0, 0, nullptr)});
    std::vector<std::string> pages;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(StepUntil([&] { return D()->dialougeBox->ClickerContinueIsReady; }));
        // The page has to be read before the press, which moves on to the next one.
        pages.push_back(D()->dialougeBox->textManager->Content->text());
        if (i == 2) Shoot("sequence-1-reward-page");
        Tap();
    }
    EXPECT_EQ(pages, (std::vector<std::string>{"老师，地里的白菜熟了。", "要不要帮我收一收？", "（获得白菜×3）"}));
    ASSERT_TRUE(StepUntil([&] {
        // The options can be visible before they take input, so the tap must wait for the group to
        // be interactable as well.
        return !D()->isWorking && D()->cernterOption->node()->activeSelf() &&
               D()->cernterOption->node()->GetComponent<CanvasGroup>()->interactable();
    }));
    Shoot("sequence-2-options");
    std::string why;
    ASSERT_TRUE(app->TapNode("CernterOption/Option1", &why)) << why;
    // The first option costs 10, taken from the player's 100 action points.
    EXPECT_EQ(player->ActionPoint, 90);
    ASSERT_TRUE(StepUntil([&] { return pm->ClickerContinueIsReady; }));
    Shoot("sequence-3-summary");
    Tap();
    Node* g = nullptr;
    // The panel exists only once the summary's after-action has run, so the search is repeated
    // each frame and the null test guards the call behind it.
    ASSERT_TRUE(StepUntil([&] { return (g = pm->UIRoot->Find("InductionPanel")) && g->GetComponent<InductionPanel>()->isReadyToClick; }));
    app->Step(2);
    Shoot("sequence-4-guide");
    Tap();
    // No frame is stepped after the press, so the guide's callback has to run during the press
    // itself.
    EXPECT_TRUE(guideDone);
}

// The same boxes at a phone's 2400 x 1080.
class PhoneScreenshotTest : public ScreenshotTest {
protected:
    // 2400 x 1080 is wider in proportion than 1280 x 720, so the boxes are laid out for 20:9 and
    // not for 16:9.
    int Width() const override { return 2400; }
    int Height() const override { return 1080; }
};

TEST_F(PhoneScreenshotTest, DialogueAndGuideAtPhoneSize) {
    D()->ShowDialogue(WordType::Myword, "同学们，早上好！今天我们来学习新的课文。", "");
    ASSERT_TRUE(StepUntil([&] { return D()->dialougeBox->ClickerContinueIsReady; }));
    Shoot("phone-dialogue");
}

// The inherited helpers repeat their checks here; the sample points follow the box's rectangle and
// so need no change for the larger screen.
TEST_F(PhoneScreenshotTest, BothDialogueLooksAtPhoneSize) { ShootDialogueLooks("phone-"); }
TEST_F(PhoneScreenshotTest, MessageOverPanelAtPhoneSize) { ShootMessageOverPanel("phone-"); }
TEST_F(PhoneScreenshotTest, NightToDayCoverAtPhoneSize) { ShootNightCover("phone-"); }

}  // namespace

// The screen changes: before-action, cover in, action, wait, cover out, after-action, frame by frame.
#include <map>

#include "engine/Button.h"
#include "engine/Graphic.h"
#include "ToolkitFixture.h"
#include "core/BlackCover.h"
#include "ui/UIAnimation.h"
#include "core/UIPanelManager.h"

using namespace eng;
using namespace game;

namespace {

// The tests start a change or a cover through the toolkit and step the frames by hand, so a result
// is an exact frame number and not a measured time. At 60 frames a second a wait of 0.3 s is 18
// frames.
class ScreenChangeTest : public testsupport::ToolkitTest {
public:
    // The three steps record the frame they ran in.
    StepAction Mark(const char* what) {
        // The lambda keeps the pointer, not a copy of the text, so pass string literals. A step
        // that ran twice would leave the frame of its second run.
        return [this, what] { ran[what] = Frame(); };
    }
    float CoverAlpha() { return tk.cover->uIAnimation->Cg()->alpha(); }
    bool CoverShown() { return tk.cover->node()->activeSelf(); }
    // A step that has not run has no entry, so absence is tested with count(); reading through
    // operator[] adds the step with frame 0.
    std::map<std::string, int64_t> ran;
};

// Frames counted from the call (made between frames): the before-action runs inside the call.
struct ChangeTimeline {
    const char* name;
    std::function<void(ScreenChangeTest&)> start;
    // Both are distances from the frame of the call; 0 means that the action runs inside the call
    // itself.
    int64_t action, after;
    // True when the cover was active with an alpha above 0.5 after at least one of the stepped
    // frames.
    bool coverSeen;
};

TEST_F(ScreenChangeTest, EachChangeRunsItsStepsOnTheFramesOfItsTimeline) {
    // Cover in: 30 frames of fade that ends on frame 30; the cover's show operation resumes on 31 and
    // the change on 32. The waits count from there; the cover's fade-out ends 30 frames later and the
    // change resumes the frame after.
    const std::vector<ChangeTimeline> cases = {
        {"LongTimeActivity: action after the fade, 0.3 s wait", [](ScreenChangeTest& t) {
             // 32 frames until the cover is up, 18 of waiting and 31 for the fade-out and its
             // resume put the after-action on frame 81.
             UIPanelManager::Instantce->LongTimeActivity(t.Mark("before"), t.Mark("action"), t.Mark("after"));
         }, 32, 32 + 18 + 31, true},
        {"VeryLongTimeActivity: 1 s wait", [](ScreenChangeTest& t) {
             UIPanelManager::Instantce->VeryLongTimeActivity(t.Mark("before"), t.Mark("action"), t.Mark("after"));
         }, 32, 32 + 60 + 31, true},
        {"typed, 讲解, 0.3 s", [](ScreenChangeTest& t) {
             UIPanelManager::Instantce->VeryLongTimeActivity(t.Mark("before"), t.Mark("action"), t.Mark("after"), 0.3f, BlackCoverType::讲解);
         }, 32, 32 + 18 + 31, true},
        {"typed, 日夜交替: no cover, the action at once", [](ScreenChangeTest& t) {
             // With no fades to wait for, only the 60 frames of the wait and one to resume remain,
             // which gives 61.
             UIPanelManager::Instantce->VeryLongTimeActivity(t.Mark("before"), t.Mark("action"), t.Mark("after"), 1.0f, BlackCoverType::日夜交替);
         }, 0, 60 + 1, false},
        {"typed text cover: 0.5 s fade, 0.5 s, 0.5 s text fade, 1 s", [](ScreenChangeTest& t) {
             // The action comes at 31 + 30 + 31 + 60 + 1 = 153. The 0.5 s passed here is the wait
             // after it, 30 frames, and the fade-out then brings the after-action to 214.
             UIPanelManager::Instantce->VeryLongTimeActivity(t.Mark("before"), t.Mark("action"), t.Mark("after"), 0.5f, BlackCoverType::文字,
                                                             "一段时间后");
         }, 31 + 30 + 31 + 60 + 1, 153 + 30 + 31, true},
        {"Travel: the 1 s wait comes before the action", [](ScreenChangeTest& t) {
             // The action falls on 32 + 60 = 92 and the cover leaves straight after it, so the
             // after-action comes at 123, as it does with the wait on the other side.
             UIPanelManager::Instantce->Travel(t.Mark("before"), t.Mark("action"), t.Mark("after"));
         }, 32 + 60, 32 + 60 + 31, true},
    };
    for (const ChangeTimeline& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share this map; an "after" left from the previous case would end the stepping
        // loop before its first frame.
        ran.clear();
        app->Step(5);
        int64_t start = Frame();
        c.start(*this);
        EXPECT_EQ(ran.count("before"), 1u);
        EXPECT_EQ(ran["before"], start);
        // Only a timeline whose action is at frame 0 may have run it by now.
        EXPECT_FALSE(ran.count("action") && c.action > 0);
        bool seen = false;
        // The bound ends the loop for a change that never finishes; the longest timeline here
        // needs 214 frames.
        for (int i = 0; i < 400 && !ran.count("after"); ++i) {
            app->Step(1);
            seen = seen || (CoverShown() && CoverAlpha() > 0.5f);
        }
        // A step that never ran reads as frame 0 here, so the difference becomes minus start and
        // the comparison fails.
        EXPECT_EQ(ran["action"] - start, c.action);
        EXPECT_EQ(ran["after"] - start, c.after);
        EXPECT_EQ(seen, c.coverSeen);
        EXPECT_FALSE(CoverShown());
    }
}

TEST_F(ScreenChangeTest, AllStepsAbsentStillBringsTheCoverUpAndTakesItAway) {
    UIPanelManager::Instantce->LongTimeActivity(nullptr, nullptr, nullptr);
    EXPECT_TRUE(CoverShown());
    // The fade ends on frame 30, so frame 31 must find the cover fully dark.
    app->Step(31);
    EXPECT_NEAR(CoverAlpha(), 1, 1e-4f);
    // This makes 91 frames in all; with its 0.3 s wait the change is over at 81.
    app->Step(60);
    EXPECT_FALSE(CoverShown());
}

TEST_F(ScreenChangeTest, TheSummaryShowsOneColouredLinePerStudentHalfASecondApartThenWaitsForAPress) {
    // Seven sentences meet six slots, so the last one must be dropped.
    std::vector<OneSentenceEventStr> lines = {
        {"小明昨晚认真复习了功课。", EventType::好}, {"小红有点感冒。", EventType::坏}, {"小刚睡得很香。", EventType::一般},
        {"阿花读了一本书。", EventType::好},       {"大壮熬夜看电视。", EventType::坏}, {"阿木仔帮家里干活。", EventType::一般},
        {"第七句不会出现。", EventType::好},
    };
    UIPanelManager* pm = UIPanelManager::Instantce.get();
    int64_t start = Frame();
    pm->LongTimeActivityAndShowCondition(Mark("before"), Mark("action"), Mark("after"), lines, BlackCoverType::日夜交替);
    // The night music starts with the call.
    ASSERT_FALSE(audio->entries.empty());
    EXPECT_TRUE(std::any_of(audio->entries.begin(), audio->entries.end(),
                            [](auto& e) { return e.op == "music.play" && e.clip == "Sounds/夜晚"; }));
    EXPECT_TRUE(tk.cover->DayToNightAni->activeSelf());
    EXPECT_TRUE(tk.cover->TipsText->node()->activeSelf());

    // Line k appears at frame 32 + 30 k (0.5 s apart), with a tap sound each; the prompt 0.5 s after the sixth.
    const Color green{0.8079515f, 1, 0.7877358f, 1}, red{1, 0.7216981f, 0.7216981f, 1}, grey{0.9411f, 0.9411f, 0.9411f, 1};
    // The order follows the first six sentences: 好 gives green, 坏 red and 一般 grey.
    const Color colours[] = {green, red, grey, green, red, grey};
    struct Row {
        int64_t frame;
        int linesShown;
        bool prompt;
    };
    // The rows check both sides of a step: 31 and 32 for the first line, 61 and 62 for the second,
    // 211 and 212 for the prompt. The sixth line is due at 32 + 5 x 30 = 182.
    const std::vector<Row> rows = {{31, 0, false}, {32, 1, false}, {61, 1, false}, {62, 2, false}, {182, 6, false},
                                   {211, 6, false}, {212, 6, true}};
    for (const Row& r : rows) {
        // Row frames count from the start while Step takes a distance, so the rows must ascend:
        // from row 32 to row 61 it steps 29 frames.
        app->Step(start + r.frame - Frame());
        SCOPED_TRACE("frame " + std::to_string(r.frame));
        int shown = 0;
        for (Text* slot : tk.cover->StudentConditionText) shown += slot->node()->activeSelf() ? 1 : 0;
        EXPECT_EQ(shown, r.linesShown);
        EXPECT_EQ(tk.cover->ClickContinue->activeSelf(), r.prompt);
        EXPECT_EQ(pm->ClickerContinueIsReady, r.prompt);
    }
    // The action shares its frame with the first line, when the cover is already dark.
    EXPECT_EQ(ran["action"] - start, 32);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(tk.cover->StudentConditionText[i]->text(), lines[i].Str);
        EXPECT_EQ(tk.cover->StudentConditionText[i]->color(), colours[i]);
    }
    int ticks = 0;
    // The dropped seventh sentence must not make a sound either.
    for (auto& e : Effects()) ticks += e.clip == "Sounds/打字" ? 1 : 0;
    EXPECT_EQ(ticks, 6);

    // Nothing goes on without a press; the press closes the cover and runs the after-action.
    app->Step(120);
    EXPECT_FALSE(ran.count("after"));
    Tap();
    EXPECT_FALSE(pm->ClickerContinueIsReady);
    EXPECT_FALSE(pm->waitForClick);
    // 40 frames leave room for the 30 of the fade-out and the resume after it.
    app->Step(40);
    EXPECT_TRUE(ran.count("after"));
    EXPECT_FALSE(CoverShown());
}

TEST_F(ScreenChangeTest, APressBeforeThePromptDoesNotCount) {
    UIPanelManager* pm = UIPanelManager::Instantce.get();
    pm->LongTimeActivityAndShowCondition(nullptr, nullptr, Mark("after"), {{"一行", EventType::好}}, BlackCoverType::普通);
    // The single line appears at frame 32 and the prompt at 62, so frame 40 lies between the two.
    app->Step(40);
    Tap();  // the line is up, the prompt is not
    EXPECT_FALSE(pm->waitForClick);
    app->Step(40);
    EXPECT_TRUE(pm->ClickerContinueIsReady);
    // Another second without the after-action shows that the early press was dropped and not kept
    // for the prompt.
    app->Step(60);
    EXPECT_FALSE(ran.count("after"));
    Tap();
    app->Step(40);
    EXPECT_TRUE(ran.count("after"));
}

TEST_F(ScreenChangeTest, SummaryLineCountFollowsTheShorterOfSlotsAndSentencesAndShowingAgainHidesThem) {
    UIPanelManager* pm = UIPanelManager::Instantce.get();
    // Zero is the edge case: no line shows, yet the prompt must still come, because only a press
    // closes the summary.
    for (size_t n : {size_t{3}, size_t{0}}) {
        SCOPED_TRACE(n);
        std::vector<OneSentenceEventStr> lines(n, OneSentenceEventStr{"句子", EventType::一般});
        pm->LongTimeActivityAndShowCondition(nullptr, nullptr, Mark("after"), lines, BlackCoverType::普通);
        ASSERT_TRUE(StepUntil([&] { return pm->ClickerContinueIsReady; }));
        int shown = 0;
        for (Text* slot : tk.cover->StudentConditionText) shown += slot->node()->activeSelf() ? 1 : 0;
        EXPECT_EQ(shown, static_cast<int>(n));
        Tap();
        // The next round starts with the cover gone, so that two changes do not overlap.
        ASSERT_TRUE(StepUntil([&] { return !CoverShown(); }));
    }
    // A plain cover shown after a summary hides its lines and prompt.
    game::Run(pm, tk.cover->ShowNomalBlackCover(0.5f));
    // No frame is stepped after the cover is started, so the hiding has to happen before its first
    // wait.
    EXPECT_FALSE(tk.cover->ClickContinue->activeSelf());
    for (Text* slot : tk.cover->StudentConditionText) EXPECT_FALSE(slot->node()->activeSelf());
}

TEST_F(ScreenChangeTest, WalkingInTheSummaryPlaysFootstepsAndTheBicycleShowsWithTheTravelBonus) {
    UIPanelManager* pm = UIPanelManager::Instantce.get();
    pm->LongTimeActivityAndShowCondition(nullptr, nullptr, nullptr, {}, BlackCoverType::步行);
    ASSERT_FALSE(Effects().empty());
    EXPECT_EQ(Effects().back().clip, "Sounds/走路声");
    EXPECT_FLOAT_EQ(Effects().back().value, 1.0f);  // 0.8 doubled, capped
    EXPECT_TRUE(tk.cover->MoveToOusideDisplay->activeSelf());
    EXPECT_FALSE(tk.cover->MoveToOusideBycicle->activeSelf());
    // Without sentences there is no half second per line, so the prompt is already up at frame 40
    // and the press counts.
    app->Step(40);
    Tap();
    app->Step(40);

    // Emptying the log makes the next Effects() check speak of the travel change alone.
    audio->entries.clear();
    player->buffValue.地图移动消耗 = 1;
    pm->Travel(nullptr, nullptr, nullptr);
    EXPECT_TRUE(Effects().empty());  // the travel change itself plays nothing
    EXPECT_TRUE(tk.cover->MoveToOusideBycicle->activeSelf());
    EXPECT_FALSE(tk.cover->MoveToOusideDisplay->activeSelf());
}

TEST_F(ScreenChangeTest, OnlyTheOvernightCoverSaysItIsNightAndTipsToRest) {
    UIPanelManager* pm = UIPanelManager::Instantce.get();
    // The title hangs below DayToNightAni, which some daytime covers use too, so showing that
    // scene must not bring the title along.
    Node* nightTitle = tk.cover->DayToNightAni->Find("Title");
    ASSERT_TRUE(nightTitle);
    struct Case {
        const char* name;
        std::function<void()> start;
        Node* scene;
        bool night;
    } cases[] = {
        {"on the road", [pm] { pm->Travel(nullptr, nullptr, nullptr); }, tk.cover->MoveToOusideDisplay, false},
        {"walking with a summary", [pm] { pm->LongTimeActivityAndShowCondition(nullptr, nullptr, nullptr, {}, BlackCoverType::步行); },
         tk.cover->MoveToOusideDisplay, false},
        {"an outdoor game, extra lessons", [pm] { pm->LongTimeActivityAndShowCondition(nullptr, nullptr, nullptr, {}, BlackCoverType::课外运动); },
         tk.cover->DayToNightAni, false},
        {"cooking", [pm] { pm->LongTimeActivityAndShowCondition(nullptr, nullptr, nullptr, {}, BlackCoverType::做饭); },
         tk.cover->DayToNightAni, false},
        {"the entrance exam's day", [pm] { pm->LongTimeActivityAndShowCondition(nullptr, nullptr, nullptr, {}, BlackCoverType::中考日); },
         tk.cover->DayToNightAni, false},
        {"overnight", [pm] { pm->LongTimeActivityAndShowCondition(nullptr, nullptr, nullptr, {}, BlackCoverType::日夜交替); },
         tk.cover->DayToNightAni, true},
    };
    for (const Case& c : cases) {
        c.start();
        app->Step(40);
        // activeInHierarchy takes the ancestors into account, so a node switched on under a hidden
        // parent does not pass as visible.
        EXPECT_TRUE(c.scene->activeInHierarchy()) << c.name << ": the cover keeps its scene";
        EXPECT_EQ(tk.cover->TipsText->node()->activeInHierarchy(), c.night) << c.name;
        EXPECT_EQ(nightTitle->activeInHierarchy(), c.night) << c.name;
        // The summaries need this press to close; Travel does not wait for one and ends by itself
        // at frame 123.
        Tap();
        // The change resumes the frame after the fade-out, so a hidden cover alone does not mean
        // that it is over.
        ASSERT_TRUE(StepUntil([&] { return !CoverShown() && !pm->ScreenChangeRunning(); })) << c.name;
    }
}

TEST_F(ScreenChangeTest, TapsNeverReachWhatLiesBelowWhileAChangeRuns) {
    // A priced button on a panel: a second tap during the change must not pay again.
    Node* panel = UIPanelManager::Instantce->UIRoot->AddChild("Shop");
    panel->Place({0.5f, 0.5f}, {0, 0}, {400, 200});
    panel->AddComponent<Image>(Color::White());
    int paid = 0;
    auto* button = panel->AddComponent<Button>();
    // The click itself starts the change, so the block has to hold from the next tap on.
    button->onClick.Add([&] {
        ++paid;
        UIPanelManager::Instantce->VeryLongTimeActivity(nullptr, nullptr, nullptr, 1.0f, BlackCoverType::日夜交替);
    });
    Tap();
    EXPECT_EQ(paid, 1);
    // No cover is seen in this change, and the cover is at alpha 0 in others' first frame: both block.
    Tap();
    // This lies well inside the change, which runs for 61 frames.
    app->Step(20);
    Tap();
    EXPECT_EQ(paid, 1);
    ASSERT_TRUE(StepUntil([] { return !UIPanelManager::Instantce->ScreenChangeRunning(); }));
    // The block must also lift again: the same tap pays once the change has ended.
    Tap();
    EXPECT_EQ(paid, 2);
}

TEST_F(ScreenChangeTest, TheTextOnlyCoverTakesTwoAndAHalfSeconds) {
    UIPanelManager* pm = UIPanelManager::Instantce.get();
    bool done = false;
    // The cover's operation is a coroutine that is awaited from another one; this small component
    // owns the outer routine and reports when the inner one has ended.
    struct Runner : Behaviour {
        Routine Go(BlackCover* c, bool* d) {
            co_await c->ShowOnlyTextBlackCover(0.5f, "紧张的几天后。。。");
            *d = true;
        }
    };
    auto* r = pm->node()->AddComponent<Runner>();
    int64_t start = Frame();
    r->StartRoutine(r->Go(tk.cover, &done));
    ASSERT_TRUE(StepUntil([&] { return done; }));
    // 0.06 s is a little over three frames, which leaves room for the frames spent on resuming
    // between the parts of the cover.
    EXPECT_NEAR((Frame() - start) / 60.0, 2.5, 0.06);
    EXPECT_EQ(tk.cover->OnlyShowText->GetComponentInChildren<Text>()->text(), "紧张的几天后。。。");
}

TEST_F(ScreenChangeTest, ShowBlackImmediatelyIsOpaqueAtOnce) {
    tk.cover->ShowBlackImmedialy();
    // No frame is stepped before these checks, so even a very short fade would fail them.
    EXPECT_TRUE(CoverShown());
    EXPECT_EQ(CoverAlpha(), 1);
}

}  // namespace

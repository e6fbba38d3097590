// The dialogue service with its boxes: paging, typing, the reward page, placeholders, the
// one-dialogue-at-a-time rule, event notices and the priced centre options.
#include "engine/Button.h"
#include "engine/CanvasLayers.h"
#include "engine/Graphic.h"
#include "engine/Log.h"
#include "engine/Utf8.h"
#include "ToolkitFixture.h"
#include "app/GameFlow.h"
#include "goods/InventoryManager.h"
#include "support/GameFixture.h"
#include "core/DialogeManeger.h"
#include "core/DialogueBoxes.h"
#include "ui/TextEffects.h"
#include "core/UIPanelManager.h"

using namespace eng;
using namespace game;

namespace {

// The fade that hides the last box ends a frame before the box's own sequence does, and the
// service goes on (callback, options, free again) the frame after that.
constexpr int kAfterLastBox = 2;

class DialogueTest : public testsupport::ToolkitTest {
protected:
    // Both hooks are static, so a function set by one test would still answer in the next. They
    // are cleared before the base class takes the toolkit down.
    void TearDown() override {
        DialogeManeger::TodayDelegateNeed = nullptr;
        DialougeBox::FavouriteRelationship = nullptr;
        ToolkitTest::TearDown();
    }
    DialogeManeger* D() { return tk.dialogue; }
    DialougeBox* Box() { return D()->dialougeBox; }
    // Reads the text as it stands at this moment: while a page is being typed, that is only the
    // part typed so far.
    std::string Shown() { return Box()->textManager->Content->text(); }
    // Taps through every page (each tap once its prompt is up) until the box has gone; returns the pages seen.
    std::vector<std::string> PlayThrough() {
        // A page is recorded only once its prompt is up, so its text is complete. The limit of 20
        // rounds ends the loop even if the box never closes. The flag must be down again by the
        // next wait, or the same page would be recorded twice.
        std::vector<std::string> pages;
        for (int guard = 0; guard < 20; ++guard) {
            if (!StepUntil([&] { return Box()->ClickerContinueIsReady || !Box()->OnScreen(); })) break;
            if (!Box()->OnScreen()) break;
            pages.push_back(Shown());
            Tap();
        }
        // The last tap only starts the box's way out. Waiting for it to go and then stepping
        // kAfterLastBox frames means the callback has run, and a service with no event notices
        // left is free, when this returns.
        StepUntil([&] { return !Box()->OnScreen(); });
        app->Step(kAfterLastBox);
        return pages;
    }
    // Buttons without a choice are inactive and left out; the rest keep the list's order, so index
    // 0 is the first choice shown.
    std::vector<SingleCernterOption*> VisibleOptions() {
        std::vector<SingleCernterOption*> out;
        for (auto* o : D()->cernterOption->CenterOptionList)
            if (o->node()->activeSelf()) out.push_back(o);
        return out;
    }
};

TEST_F(DialogueTest, ATextIsShownPageByPageTypedAtTwoFramesACharacterAndEveryPageWaitsForATap) {
    bool called = false;
    D()->ShowDialogue(WordType::Myword, "第一页的话；第二页", "", [&] { called = true; });
    EXPECT_TRUE(D()->isWorking);
    EXPECT_TRUE(Box()->OnScreen());
    EXPECT_TRUE(Box()->MyName->node()->activeSelf());
    EXPECT_FALSE(Box()->NPCName->node()->activeSelf());

    // The box slides in from 250 below over 12 frames, then typing starts: one character per 0.02 s,
    // which at 60 frames per second is every second frame.
    StepUntil([&] { return !Shown().empty(); });
    // Taken on the frame the first character appears, so the rows below count from there and not
    // from the slide before it.
    int64_t typingStart = Frame();
    struct Row {
        int64_t frame;
        const char* shown;
    };
    // Character n, counted from 0, appears on frame 2n: the fifth and last of 第一页的话 on frame 8.
    // Row 1 checks that the odd frame adds nothing. Each row steps only the difference from the
    // present frame, for instance 4 frames from row 4 to row 8.
    for (const Row& r : {Row{0, "第"}, Row{1, "第"}, Row{2, "第一"}, Row{4, "第一页"}, Row{8, "第一页的话"}}) {
        app->Step(typingStart + r.frame - Frame());
        EXPECT_EQ(Shown(), r.shown) << "frame " << r.frame;
    }
    // A tap while the page types or while the prompt fades in does not advance.
    EXPECT_FALSE(Box()->ClickerContinueIsReady);
    // Comes with the text complete but the prompt not yet ready. Had it counted, the page checked
    // two lines further on would no longer be the first.
    Tap();
    EXPECT_TRUE(StepUntil([&] { return Box()->ClickerContinueIsReady; }));
    EXPECT_EQ(Shown(), "第一页的话");
    // Two seconds at 60 frames per second, to show that a finished page does not move on by
    // itself.
    app->Step(120);
    EXPECT_EQ(Shown(), "第一页的话");
    Tap();
    StepUntil([&] { return Box()->ClickerContinueIsReady; });
    EXPECT_EQ(Shown(), "第二页");
    app->Step(60);
    EXPECT_TRUE(Box()->OnScreen());  // the last page too waits for a tap
    EXPECT_FALSE(called);
    Tap();
    ASSERT_TRUE(StepUntil([&] { return !Box()->OnScreen(); }));
    // Checks both sides of the frame on which the service goes on: one frame after the box has
    // gone the callback is still pending, one more and it has run. A shift of a single frame
    // either way fails the test.
    app->Step(kAfterLastBox - 1);
    EXPECT_FALSE(called);
    EXPECT_TRUE(D()->isWorking);
    app->Step(1);
    EXPECT_TRUE(called);
    EXPECT_FALSE(D()->isWorking);
}

TEST_F(DialogueTest, PagesSplitAtEverySemicolonAndEmptyPagesStay) {
    struct Case {
        const char* text;
        std::vector<std::string> pages;
    };
    // The separator is the full-width semicolon. Two in a row leave an empty page between them,
    // one at the end leaves an empty last page, and an empty text still makes one page. Each of
    // these empty pages needs its own tap.
    for (const Case& c : {Case{"一；；二", {"一", "", "二"}}, Case{"一；", {"一", ""}}, Case{"", {""}}}) {
        SCOPED_TRACE(c.text);
        D()->ShowDialogue(WordType::NPCWord, c.text, "村长");
        EXPECT_EQ(PlayThrough(), c.pages);
        EXPECT_FALSE(D()->isWorking);
    }
}

TEST_F(DialogueTest, TheRewardPageComesLastNewestFirstAndEmptiesTheStack) {
    // With nothing on the stack no reward page is added, not even an empty one.
    D()->ShowDialogueAndShowReward(WordType::Myword, "只有正文", "");
    EXPECT_EQ(PlayThrough(), (std::vector<std::string>{"只有正文"}));

    D()->RewardStackAdd("获得资金：50");
    D()->ShowDialogue(WordType::Myword, "普通对话不带奖励", "");  // leaves the stack alone
    // The reward waiting on the stack would have made this two pages.
    EXPECT_EQ(PlayThrough().size(), 1u);
    D()->RewardStackAdd("名声+2");
    D()->ShowDialogueAndShowReward(WordType::Myword, "卖掉了白菜", "");
    // The stack is emptied when the request is made, before any page has been played, so a reward
    // added from now on belongs to a later dialogue.
    EXPECT_TRUE(D()->RewardStack.empty());
    // 名声+2 was added second and stands first. The entries are joined by a full-width comma inside
    // one pair of brackets, on a single page.
    EXPECT_EQ(PlayThrough(), (std::vector<std::string>{"卖掉了白菜", "（名声+2，获得资金：50）"}));
}

TEST_F(DialogueTest, PlaceholdersAreFilledAndUnknownKeysSayNoTarget) {
    // An empty optional means that the name has no request, which the text then shows as #找不到对象#.
    // The space inside 两斤 白菜 is there to be dropped, like the one in the player's name.
    DialogeManeger::TodayDelegateNeed = [](const std::string& name) -> std::optional<std::string> {
        if (name == "王大妈") return std::string("两斤 白菜");
        return std::nullopt;
    };
    struct Case {
        const char* in;
        const char* out;
    };
    // A key runs from the first opening bracket to the first closing one: in [a[b]c it is a[b,
    // which is unknown, and c remains. A bracket that is not closed drops the rest of the text, so
    // 没关上 is missing from the result.
    const Case cases[] = {
        {"[玩家名]，早上好", "李老师，早上好"},  // the name's space is dropped
        {"她要[委托：王大妈]", "她要两斤白菜"},
        {"[委托：张三]", "#找不到对象#"},
        {"[委托]", "#找不到对象#"},
        {"[同学]来了", "#找不到对象#来了"},
        {"前面[玩家名]后面[没关上", "前面李老师后面"},
        {"[a[b]c", "#找不到对象#c"},
    };
    for (const Case& c : cases) EXPECT_EQ(D()->WrodConvert(c.in), c.out) << c.in;
}

TEST_F(DialogueTest, ARequestWhileBusyIsDroppedAndLoggedAndTheCallbackRunsBeforeTheServiceIsFree) {
    LogCapture log;
    int first = 0, second = 0, inner = 0;
    // The callback runs while isWorking is still true, so the request it makes is refused like any
    // other made while busy. Code that wants a follow-up dialogue cannot simply start it from
    // here.
    D()->ShowDialogue(WordType::Myword, "第一个", "", [&] {
        ++first;
        EXPECT_TRUE(D()->isWorking);
        D()->ShowDialogue(WordType::Myword, "回调里的", "", [&] { ++inner; });
    });
    D()->ShowDialogue(WordType::Myword, "第二个", "", [&] { ++second; });
    EXPECT_TRUE(log.Contains("dialogue dropped"));
    EXPECT_EQ(PlayThrough(), (std::vector<std::string>{"第一个"}));
    // Half a second more, in which a request that had been queued instead of dropped would show
    // itself.
    app->Step(30);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(inner, 0);
    EXPECT_FALSE(D()->isWorking);
    EXPECT_FALSE(Box()->OnScreen());
}

TEST_F(DialogueTest, FindingTheBoxAlreadyOnScreenReleasesTheBusyFlag) {
    LogCapture log;
    // Puts the box up without the service knowing: isWorking is still false, so the request passes
    // the busy check and fails only on finding the box there.
    Box()->node()->SetActive(true);  // a box left on screen by a sequence that was cut short
    bool called = false;
    D()->ShowDialogue(WordType::Myword, "看不见的话", "", [&] { called = true; });
    // The failed request must not leave the flag set, since each later one would then be dropped
    // as busy. Its callback is not run either.
    EXPECT_FALSE(D()->isWorking);
    EXPECT_FALSE(called);
    EXPECT_TRUE(log.Contains("already on screen"));
    // With the box hidden again the same service shows the next line, without any reset.
    Box()->node()->SetActive(false);
    D()->ShowDialogue(WordType::Myword, "下一句照常显示", "", [&] { called = true; });
    EXPECT_EQ(PlayThrough(), (std::vector<std::string>{"下一句照常显示"}));
    app->Step(2);
    EXPECT_TRUE(called);
}

TEST_F(DialogueTest, AVillagerSpeaksUnderHisNameWithTheRelationshipOfAFavourite) {
    // Writes 35 for whatever name is asked but returns true for 王大妈 alone. The case of 李大爷 thus
    // shows that the returned value decides, not the number.
    DialougeBox::FavouriteRelationship = [](const std::string& name, int& r) {
        r = 35;
        return name == "王大妈";
    };
    struct Case {
        WordType type;
        const char* name;
        bool relationship;
    };
    // The third case repeats the favourite's name as NPCWord: the relationship belongs to the
    // Character type, and a matching name is not enough.
    for (const Case& c : {Case{WordType::Character, "王大妈", true}, Case{WordType::Character, "李大爷", false},
                          Case{WordType::NPCWord, "王大妈", false}}) {
        SCOPED_TRACE(c.name);
        D()->ShowDialogue(c.type, "你好", c.name);
        // Checked without stepping a frame: the names and the relationship are set as the request
        // is made, before the box has slid in.
        EXPECT_EQ(Box()->NPCName->text(), c.name);
        EXPECT_TRUE(Box()->NPCName->node()->activeSelf());
        EXPECT_FALSE(Box()->MyName->node()->activeSelf());
        EXPECT_EQ(Box()->CharacterRelationship->node()->activeSelf(), c.relationship);
        if (c.relationship) {
            EXPECT_EQ(Box()->CharacterRelationship->text(), "好感度：35");
        }
        // Frees the service for the next case, whose request would otherwise be dropped.
        PlayThrough();
    }
}

TEST_F(DialogueTest, EventNoticesFollowTheTextOnePageEachAndAreShownOnce) {
    D()->EventDisplayList.push_back({RewardAndEventBoxEventType::StringEvent, "王大妈对你的好感达到了上限"});
    D()->EventDisplayList.push_back({RewardAndEventBoxEventType::StringEvent, "你获得了旧自行车"});
    bool called = false;
    D()->ShowDialogue(WordType::Myword, "谢谢你", "", [&] { called = true; });
    // Returns once the text box has gone, but the service stays busy with the two notices, so the
    // callback is still pending.
    PlayThrough();
    RewardAndEventBox* e = D()->rewardAndEventBox;
    struct Page {
        const char* counter;
        const char* caption;
        const char* text;
    };
    // The button's caption tells whether more follows: 继续 on page 1 of 2, 了解 on the last.
    for (const Page& p : {Page{"1 / 2", "继续", "王大妈对你的好感达到了上限"}, Page{"2 / 2", "了解", "你获得了旧自行车"}}) {
        ASSERT_TRUE(StepUntil([&] { return e->IsOkToClickBtn; }));
        EXPECT_EQ(e->EventCountText->text(), p.counter);
        EXPECT_EQ(e->ContinueBtnText->text(), p.caption);
        EXPECT_EQ(e->Content->Content->text(), p.text);
        EXPECT_FALSE(called);
        ASSERT_TRUE(app->TapNode("RewardAndEventBox/ContinueBtn"));
    }
    // The same two-frame wait as after a plain dialogue, counted here from the notice box closing,
    // as that is the last box shown.
    ASSERT_TRUE(StepUntil([&] { return !e->node()->activeSelf(); }));
    app->Step(kAfterLastBox - 1);
    EXPECT_FALSE(called);
    app->Step(1);
    EXPECT_TRUE(called);
    EXPECT_TRUE(D()->EventDisplayList.empty());
    EXPECT_FALSE(D()->isWorking);
}

TEST_F(DialogueTest, CentreOptionsArePaidBeforeTheirActionAndRefusedWhenShort) {
    struct Case {
        const char* name;
        int actionPoints, money;
        int option;  // 1-based
        bool actionRuns;
        int apAfter, moneyAfter;
        const char* message;
    };
    // The first option costs 5 action points and 10 money: 20 and 100 become 15 and 90. Being
    // short of either one refuses the whole price, so with 5 money the 20 action points stay as
    // they are. The second option costs nothing and has no action, so it only closes the box.
    const Case cases[] = {
        {"affordable", 20, 100, 1, true, 15, 90, nullptr},
        {"short of action points", 4, 100, 1, false, 4, 100, "体力不够了，需要5体力。"},
        {"short of money", 20, 5, 1, false, 20, 5, "资金不足啦！"},
        {"free choice without action", 4, 0, 2, false, 4, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player->ActionPoint = c.actionPoints;
        player->Money = c.money;
        int ran = 0;
        // Holds the balance as the action itself sees it. Paying afterwards would leave the same
        // totals at the end but would show 20 here in place of 15.
        int apAtAction = -1;
        D()->ShowDialogueAndCenterOption(WordType::Myword, "路边有一棵果树", "",
                                         {CenterOptionInform("摘", 5, 10, [&] { ++ran; apAtAction = player->ActionPoint; }),
                                          CenterOptionInform("算了", 0, 0, nullptr)});
        PlayThrough();
        // The service is already free while the options are still appearing; they can be tapped
        // only once their group is interactable.
        EXPECT_FALSE(D()->isWorking);
        ASSERT_TRUE(StepUntil([&] { return D()->cernterOption->node()->GetComponent<CanvasGroup>()->interactable(); }));
        auto options = VisibleOptions();
        ASSERT_EQ(options.size(), 2u);
        EXPECT_EQ(options[0]->OPtionCOntent->text(), "摘");
        EXPECT_EQ(options[0]->OptionNoText->text(), "1");
        EXPECT_TRUE(options[0]->ActionConsumText->activeSelf());
        EXPECT_TRUE(options[0]->MoneyConsumText->activeSelf());
        // A price of zero hides its label instead of showing a 0.
        EXPECT_FALSE(options[1]->ActionConsumText->activeSelf());
        // A price reads as on every other option of the game.
        EXPECT_EQ(options[0]->ActionConsumText->GetComponentInChildren<Text>(true)->text(), "-5");
        EXPECT_EQ(options[0]->MoneyConsumText->GetComponentInChildren<Text>(true)->text(), "-10");
        // The nodes are numbered from 1 and the vector from 0, so Option1 is options[0].
        ASSERT_TRUE(app->TapNode("CernterOption/Option" + std::to_string(c.option)));
        EXPECT_EQ(ran, c.actionRuns ? 1 : 0);
        if (c.actionRuns) {
            EXPECT_EQ(apAtAction, c.apAfter);  // paid before the action ran
        }
        EXPECT_EQ(player->ActionPoint, c.apAfter);
        EXPECT_EQ(player->Money, c.moneyAfter);
        // The box closes after a refusal too; the player does not get a second choice from it.
        EXPECT_FALSE(D()->cernterOption->node()->activeSelf());
        // The refusal stands over the box it refuses, on the boxes' layer while the box is up.
        bool messaged = false;
        // Both layers are searched because the message may stand on either, depending on whether a
        // box is up.
        std::vector<Node*> layers = {CanvasLayers::Get(CanvasLayer::UiRoot), CanvasLayers::Get(CanvasLayer::FixedBoxes)};
        for (Node* layer : layers)
            for (Text* t : layer->GetComponentsInChildren<Text>())
                if (c.message && t->text() == c.message) messaged = true;
        EXPECT_EQ(messaged, c.message != nullptr);
        UIPanelManager::Instantce->DestroyAllPanel();
        // Clears the messages so that the next case starts without them. Children are visited from
        // last to first, so a removal cannot shift the indices still to come.
        for (Node* layer : layers)
            for (size_t i = layer->childCount(); i-- > 0;)
                if (layer->child(i)->name() == "GlobalMessage") Node::Destroy(layer->child(i));
        app->Step(2);
    }
}

TEST_F(DialogueTest, TheCentreOptionsOpenAsTheServiceGoesFree) {
    D()->ShowDialogueAndCenterOption(WordType::Myword, "钓鱼吗？", "", {CenterOptionInform("钓鱼", 15, 0, nullptr)});
    ASSERT_TRUE(StepUntil([&] { return Box()->ClickerContinueIsReady; }));
    Tap();
    ASSERT_TRUE(StepUntil([&] { return !Box()->OnScreen(); }));
    // One frame before the end neither has happened; on the next the options open and the flag
    // falls together. No frame lies between them in which the service is free with the options
    // still hidden.
    app->Step(kAfterLastBox - 1);
    EXPECT_FALSE(D()->cernterOption->node()->activeSelf());
    EXPECT_TRUE(D()->isWorking);
    app->Step(1);
    EXPECT_TRUE(D()->cernterOption->node()->activeSelf());
    EXPECT_FALSE(D()->isWorking);
}

TEST_F(DialogueTest, TheVillagersOptionsGoToTheirBoxUnlessThereAreNone) {
    std::vector<std::vector<WorldSingleOption>> opened;
    // Stands in for the villagers' box and keeps each list it is given, so the test can tell no
    // call at all from a call with an empty list.
    D()->SetAndShowWorldOptions = [&](const std::vector<WorldSingleOption>& list) { opened.push_back(list); };
    D()->ShowOption({});
    EXPECT_TRUE(opened.empty());
    WorldSingleOption chat{"刘大妈聊天", "聊聊天", "", 5, 0};
    WorldSingleOption leave{"算了", "算了", "", 0, 0};
    D()->ShowOption({chat, leave});
    ASSERT_EQ(opened.size(), 1u);
    ASSERT_EQ(opened[0].size(), 2u);
    // The two entries fill different fields on purpose: 刘大妈聊天 is the first field of chat, 5 its
    // fourth, and 算了 the second field of leave, which pins down the order of the members.
    EXPECT_EQ(opened[0][0].OptionDecritp, "刘大妈聊天");
    EXPECT_EQ(opened[0][0].ActionPointConsum, 5);
    EXPECT_EQ(opened[0][1].OptionTitle, "算了");

    LogCapture log;
    // With no box connected the request ends in a log line.
    D()->SetAndShowWorldOptions = nullptr;
    D()->ShowOption({chat});
    EXPECT_TRUE(log.Contains("no villagers' option box"));
}

TEST_F(DialogueTest, TheTeacherSaysTheSnackRefusalInTheDialogueBox) {
    testsupport::TempPackage package;
    package.Write("GoodSettings",
                  "<GoodSettings><Catogery Type=\"UsableProduct\"><Good GoodName=\"辣条\" GoodType=\"可使用品\" Price=\"3\">"
                  "<Descript>辣条</Descript><UseEffect>体力：5</UseEffect></Good></Catogery></GoodSettings>");
    Node* n = Canvas()->AddChild("GoodsManagers");
    auto* gm = n->AddComponent<GameFlow>();
    gm->SetEnabled(false);  // its start-up is not part of this
    auto* goods = n->AddComponent<InventoryManager>();
    // The snack is defined only in the package written above, so loading has to come after the
    // writing and before the goods are gained.
    goods->LoadGoods();
    goods->GainGood("辣条", 3);
    gm->AddGlobalTime(GlobalString::吃过零食了, 2);  // two eaten today already
    // The refusal comes through the dialogue service in the player's own voice, and the last check
    // finds all 3 still in stock: a refused snack is not used up.
    goods->UseUsableProduct(goods->GetInventory("辣条"));
    EXPECT_TRUE(D()->isWorking);
    EXPECT_TRUE(Box()->MyName->node()->activeSelf());
    EXPECT_EQ(PlayThrough(), (std::vector<std::string>{"今天吃太多这些了，真的吃不下啦。"}));
    EXPECT_EQ(goods->GetInventory("辣条")->Amout, 3);
}

TEST_F(DialogueTest, AnActionThatStartsADialogueKeepsTheNewOneOnScreen) {
    // The action runs inside the tap on its option, when the service is already free, so unlike a
    // request from a dialogue's callback this one is accepted. Closing the options must not take
    // the new box with it.
    D()->ShowDialogueAndCenterOption(WordType::Myword, "钓鱼吗？", "",
                                     {CenterOptionInform("钓鱼", 0, 0, [&] { D()->ShowDialogue(WordType::Myword, "开始钓鱼", ""); })});
    PlayThrough();
    StepUntil([&] { return D()->cernterOption->node()->GetComponent<CanvasGroup>()->interactable(); });
    ASSERT_TRUE(app->TapNode("CernterOption/Option1"));
    EXPECT_TRUE(D()->isWorking);
    EXPECT_EQ(PlayThrough(), (std::vector<std::string>{"开始钓鱼"}));
}

TEST_F(DialogueTest, ADialogueOnScreenSwallowsTapsToThePanelsBelowWhileItsPagesStillAdvance) {
    // A button over the whole layer, so a tap that gets past the dialogue box is counted wherever
    // it lands.
    Node* shop = UIPanelManager::Instantce->UIRoot->AddChild("Shop");
    shop->Stretch();
    shop->AddComponent<Image>(Color::White());
    int bought = 0;
    shop->AddComponent<Button>()->onClick.Add([&] { ++bought; });
    D()->ShowDialogue(WordType::Myword, "一；二", "");
    Tap();  // the box has only begun to slide in, at full opacity or not
    // Both pages are still seen, so the early tap neither reached the shop nor skipped a page.
    EXPECT_EQ(PlayThrough(), (std::vector<std::string>{"一", "二"}));
    EXPECT_EQ(bought, 0);
    // The same tap does buy once the box has gone, which shows that the zero before it was the
    // box's doing and not a dead button.
    Tap();
    EXPECT_EQ(bought, 1);
}

TEST_F(DialogueTest, MoreChoicesThanButtonsIsLoggedAndClosesTheBox) {
    LogCapture log;
    // One more choice than the box has buttons for. It is passed straight to the box, as no
    // dialogue is needed to reach this check.
    std::vector<CenterOptionInform> four(4, CenterOptionInform("选项", 0, 0, nullptr));
    D()->cernterOption->SetCeterOption(four);
    EXPECT_TRUE(log.Contains("SomethingWrong"));
    EXPECT_FALSE(D()->cernterOption->node()->activeSelf());
}

}  // namespace

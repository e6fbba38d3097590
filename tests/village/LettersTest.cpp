// Letters: the loader's cleaned text and its rules, the schedule by the day's phase and the
// letter records, the graduates' and the term exam's greetings at their edges, the panel's reading
// and answering, and the letters' records through a save.
#include <gtest/gtest.h>

#include "core/GameSaver.h"
#include "engine/Log.h"
#include "engine/nrbf/Bind.h"
#include "village/LettersFixture.h"
#include "core/Reply.h"

namespace villagetest {
namespace {

using namespace game;
using namespace game::letters;

TEST_F(LettersTest, LoaderCleansTheTextAndBuildsRepliesAndANewState) {
    const auto& jia = W("甲")->LetterList;
    ASSERT_EQ(jia.size(), 3u) << "the comment is no letter";
    EXPECT_EQ(jia[0]->Content, "第一列的字；第二列");
    EXPECT_EQ(jia[0]->Condition, "日期：3");
    EXPECT_EQ(jia[0]->Writer, "甲");
    EXPECT_EQ(jia[0]->Call, "玩家");
    const auto& yi = *W("乙")->LetterList[0];
    ASSERT_TRUE(yi.reply);
    ASSERT_EQ(yi.reply->ReplyOptions.size(), 3u);
    EXPECT_EQ(yi.reply->ReplyOptions[1]->letter->Writer, "乙");
    EXPECT_EQ(yi.reply->ReplyOptions[1]->letter->Call, "老同学");
    EXPECT_EQ(yi.reply->ContentBehind, "末尾");
    ASSERT_EQ(d().letterCommander.letterProcessRecordList.size(), 4u);
    for (const auto& r : d().letterCommander.letterProcessRecordList) EXPECT_EQ(r.MainLineRecord, 1) << r.WriterName;
}

// Each broken letter is refused with a logged message; the good one beside it stays.
TEST_F(LettersTest, LoaderRefusesLettersThatBreakTheRules) {
    const std::string reply3 =
        R"(<Reply><ContentAhead>开头</ContentAhead>
             <Option OptionName="一"><Content>一</Content><Letter Reply="False"><Content>回</Content><Reward>无</Reward></Letter></Option>
             <Option OptionName="二"><Content>二</Content><Letter Reply="False"><Content>回</Content><Reward>无</Reward></Letter></Option>
             <Option OptionName="三"><Content>三</Content><Letter Reply="False"><Content>回</Content><Reward>无</Reward></Letter></Option>
           </Reply>)";
    const std::string reply2 =
        R"(<Reply><ContentAhead>开头</ContentAhead>
             <Option OptionName="一"><Content>一</Content><Letter Reply="False"><Content>回</Content><Reward>无</Reward></Letter></Option>
             <Option OptionName="二"><Content>二</Content><Letter Reply="False"><Content>回</Content><Reward>无</Reward></Letter></Option>
           </Reply>)";
    struct Case {
        const char* name;
        std::string attrs, body;
        const char* message;
    } cases[] = {
        {"fewer options than buttons", R"(Reply="True" Condition="无")", "<Content>问</Content>" + reply2 + "<Reward>无</Reward>", "reply buttons"},
        {"a reward on a letter that asks", R"(Reply="True" Condition="无")", "<Content>问</Content>" + reply3 + "<Reward>资金：5</Reward>",
         "asks for a reply"},
        {"a reward item without its colon", R"(Reply="False" Condition="无")", "<Content>字</Content><Reward>资金50</Reward>", "without its"},
        {"goods without their comma", R"(Reply="False" Condition="无")", "<Content>字</Content><Reward>物品：作业本3</Reward>", "goods"},
        {"a condition without its colon", R"(Reply="False" Condition="日期3")", "<Content>字</Content><Reward>无</Reward>", "Condition"},
        {"more columns than the paper", R"(Reply="False" Condition="无")", "<Content>一；二；三；四；五；六；七；八；九</Content><Reward>无</Reward>",
         "columns"},
        {"a column longer than the paper", R"(Reply="False" Condition="无")", "<Content>一二三四五六七八九十一二三四五</Content><Reward>无</Reward>",
         "longer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string xml = std::string(R"(<L><Writer Name="甲" Call="玩家">)") + R"(<A LetterName="坏" LetterType="主线" Order="1" )" + c.attrs +
                                ">" + c.body + "</A>" +
                                R"(<A LetterName="好" LetterType="主线" Order="2" Reply="True" Condition="无"><Content>问</Content>)" + reply3 +
                                "<Reward>无</Reward></A></Writer></L>";
        eng::LogCapture capture;
        Load(xml.c_str());
        ASSERT_EQ(W("甲")->LetterList.size(), 1u);
        EXPECT_EQ(W("甲")->LetterList[0]->letterName, "好");
        bool logged = false;
        for (const auto& l : capture.Lines()) logged |= l.level == eng::LogLevel::Error && l.text.find(c.message) != std::string::npos;
        EXPECT_TRUE(logged) << "no message naming \"" << c.message << "\"";
    }
}

// The schedule by the new day's phase: the greetings, nothing on the entrance-exam day, and on an
// ordinary morning the waiting answer letter (which the greetings leave waiting).
TEST_F(LettersTest, ScheduleByPhase) {
    struct Case {
        const char* name;
        int year, day, absoluteDay;
        bool answerWaits;
        std::vector<std::string> delivered;
        bool answerStillWaits;
    } cases[] = {
        {"first day of the game", 1, 1, 1, true, {kFirstDay}, true},
        {"first day of a new class", 1, 1, 30, true, {kNewClassBad}, true},
        {"first day of a school year", 2, 1, 11, true, {kNewYearGood}, true},
        {"entrance-exam day", 3, 7, 26, true, {}, true},
        {"an ordinary day", 1, 3, 3, true, {"答信"}, false},
        {"a holiday", 1, 8, 8, true, {"答信"}, false},
    };
    random.Seed(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        d().TodayLettersStack.clear();
        gm->Timer.Year = c.year;
        gm->Timer.Day = c.day;
        gm->Timer.AbsoluteDay = c.absoluteDay;
        auto answer = std::make_shared<Letter>();
        answer->Content = "答信";
        d().letterCommander.HasLetterOuside = c.answerWaits;
        d().letterCommander.OutsideLetter = c.answerWaits ? answer : nullptr;
        d().letterCommander.ArrangeTodayLetter();
        EXPECT_EQ(Stack(), c.delivered);
        EXPECT_EQ(d().letterCommander.HasLetterOuside, c.answerStillWaits);
        EXPECT_EQ(d().letterCommander.OutsideLetter != nullptr, c.answerStillWaits);
    }
}

// The graduates' school levels and the last term exam decide the greeting; S = 60 and x = 2.5 are
// the middle grades' upper edges.
TEST_F(LettersTest, GreetingsAtTheGradeEdges) {
    auto graduates = [](std::vector<int> levels) {
        std::vector<StudentMiddleExamResult> out;
        for (int l : levels) out.push_back({"", "", 0, 0, static_cast<School>(l)});
        return out;
    };
    struct ClassCase {
        std::vector<int> levels;
        int sum;
        const char* letter;
    } classes[] = {
        {{4, 4, 4, 4, 8, 16}, 40, kNewClassBad},   {{5, 4, 4, 4, 8, 16}, 41, kNewClassMiddle},
        {{10, 10, 10, 10, 10, 10}, 60, kNewClassMiddle}, {{11, 10, 10, 10, 10, 10}, 61, kNewClassGood},
    };
    for (const auto& c : classes) {
        SCOPED_TRACE(c.sum);
        EXPECT_EQ(SchoolSum(graduates(c.levels)), c.sum);
        EXPECT_STREQ(NewClassLetter(c.sum), c.letter);
    }
    auto exam = [](std::vector<int> ranks) {
        std::vector<ExamResult> out;
        for (int r : ranks) out.emplace_back(nullptr, static_cast<ExamRank>(r));
        return out;
    };
    struct YearCase {
        std::vector<int> ranks;
        const char* x;
        const char* letter;
    } years[] = {
        {{}, "no results", kNewYearGood},
        {{4, 4, 3, 3, 3, 4}, "1.43", kNewYearGood},
        {{4, 4, 3, 3, 3, 3}, "1.5", kNewYearGood},
        {{4, 3, 3, 3, 3, 3}, "1.58", kNewYearMiddle},
        {{2, 2, 2, 2, 2, 2}, "2.5", kNewYearMiddle},
        {{2, 2, 2, 2, 2, 1}, "2.73", kNewYearBad},
    };
    for (const auto& y : years) {
        SCOPED_TRACE(y.x);
        EXPECT_STREQ(NewYearLetter(exam(y.ranks)), y.letter);
    }
    // And through the schedule, from the class-event manager's lists.
    gm->Timer.Year = 1;
    gm->Timer.Day = 1;
    gm->Timer.AbsoluteDay = 28;
    events->studentMiddleExamResultList = graduates({10, 10, 10, 10, 10, 10});
    d().letterCommander.ArrangeTodayLetter();
    gm->Timer.Year = 2;
    events->examResults = exam({2, 2, 2, 2, 2, 2});
    d().letterCommander.ArrangeTodayLetter();
    EXPECT_EQ(Stack(), (std::vector<std::string>{kNewClassMiddle, kNewYearMiddle}));
}

// The draw of an ordinary morning: the first due main-line letter (a condition holds back its own
// writer only), then random letters, each once by name, then nothing.
TEST_F(LettersTest, TodaysLetterFromTheMainLinesThenTheRandomPool) {
    gm->Timer.AbsoluteDay = 2;  // 甲一 waits for day 3
    auto& lc = d().letterCommander;
    d().SendTodayLetter();
    EXPECT_EQ(Stack(), std::vector<std::string>{"乙一"});
    EXPECT_EQ(d().GetLetterProcessRecord("乙")->MainLineRecord, 2);
    EXPECT_EQ(d().GetLetterProcessRecord("甲")->MainLineRecord, 1);
    gm->Timer.AbsoluteDay = 3;
    d().SendTodayLetter();
    d().SendTodayLetter();
    EXPECT_EQ(Stack(), (std::vector<std::string>{"乙一", "甲一", "甲二"}));
    d().TodayLettersStack.clear();
    random.Seed(3);
    for (int i = 0; i < 4; ++i) d().SendTodayLetter();
    auto sent = Stack();
    std::sort(sent.begin(), sent.end());
    // "共名" of 乙 and of 丙 count as one letter: once one came, neither comes again.
    EXPECT_EQ(sent, (std::vector<std::string>{"共名", "甲随机"}));
    EXPECT_TRUE(lc.CheckRandomLetter("共名"));
    EXPECT_EQ(lc.RandomLetterThatHadSend.size(), 2u);
}

// Reading: the envelope, the columns one by one (salutation, body, signature) on their timings,
// then the close button; closing takes the reward and the teacher remarks on it.
TEST_F(LettersTest, AReadLetterIsWrittenColumnByColumnAndClosingTakesItsReward) {
    d().SendLetterByName("甲", "甲一");
    const int money = player->Money, fame = player->Fame;
    ASSERT_NE(tk.panels->ShowTodayLetter(), nullptr);
    EXPECT_TRUE(d().TodayLettersStack.empty()) << "the letter leaves the windowsill when the panel opens";
    EXPECT_EQ(Find("PlayerNameText")->GetComponent<eng::Text>()->text(), player->PlayerName + "（收）");
    EXPECT_EQ(Find("SenderText")->GetComponent<eng::Text>()->text(), "甲（寄）");
    app->Step(30);
    Press("Envelope");
    // 0.3 s to open, a 0.4 s slide, the salutation 1 s, two body columns 0.8 s each, the signature 1 s.
    const int frames = Press("CloseBtn");
    EXPECT_NEAR(frames, 60 * (0.3 + 0.4 + 1.0 + 2 * 0.8 + 1.0 + 0.3), 20);
    EXPECT_EQ(ColumnText("ReciveLetterDisplay", 1), "李\n \n老\n师");
    EXPECT_EQ(ColumnText("ReciveLetterDisplay", 2), "第\n一\n列\n的\n字");
    EXPECT_EQ(ColumnText("ReciveLetterDisplay", 3), "第\n二\n列");
    EXPECT_EQ(ColumnText("ReciveLetterDisplay", 4), "");
    EXPECT_EQ(ColumnText("ReciveLetterDisplay", kColumns), "甲");
    EXPECT_EQ(Find("ReturnBtn"), nullptr) << "a letter that asks for nothing offers no reply";
    EXPECT_EQ(player->Money, money + 30);
    EXPECT_EQ(player->Fame, fame + 2);
    EXPECT_EQ(Held("作业本"), 2);
    app->Step(150);  // the sheet and the envelope slide away before the teacher speaks
    auto pages = Pages();
    ASSERT_FALSE(pages.empty());
    EXPECT_EQ(pages[0], "感觉自己得到了更多认可呢。") << "a fame item first: the recognition line";
    EXPECT_EQ(Find("LetterPanel"), nullptr);
    EXPECT_TRUE(d().TodayLettersStack.empty());
}

// The signature column ends clear of the seal printed in the paper's lower left corner (at 92..176
// across and 775..860 down of the 1120 x 980 paper, tilted), on the letter and on the reply.
TEST_F(LettersTest, TheSignatureEndsAboveTheSeal) {
    d().SendLetterByName("甲", "甲一");
    ASSERT_NE(tk.panels->ShowTodayLetter(), nullptr);
    constexpr float kSealLeft = 92, kSealRight = 176, kSealTop = 775, kMargin = 16;
    for (const char* sheet : {"ReciveLetterDisplay", "ReturnLetterDisplay"}) {
        SCOPED_TRACE(sheet);
        eng::Node* s = eng::SceneManager::Active().Canvas()->FindInDescendants(sheet);
        ASSERT_TRUE(s);
        ASSERT_EQ(s->RectSize().x, 1120);
        eng::Node* col = s->FindInDescendants("Column" + std::to_string(kColumns));
        ASSERT_TRUE(col);
        // Placed from the paper's top right corner by its top centre.
        const float centre = s->RectSize().x + col->anchoredPosition().x;
        const float left = centre - col->RectSize().x / 2, right = centre + col->RectSize().x / 2;
        const float bottom = -col->anchoredPosition().y + col->RectSize().y;
        ASSERT_TRUE(left < kSealRight && right > kSealLeft) << "the signature stands over the seal's width";
        EXPECT_LE(bottom, kSealTop - kMargin);
    }
}

// Answering: the opening columns (each after a plain space), the choices on every button, the
// chosen text and the signature; the answer letter waits for a later morning, and the asking
// letter's own reward is never given.
TEST_F(LettersTest, AnsweringWritesTheReplyAndLeavesTheAnswerLetterWaiting) {
    d().SendLetterByName("乙", "乙一");
    const int money = player->Money;
    tk.panels->ShowTodayLetter();
    app->Step(30);
    Press("Envelope");
    Press("ReturnBtn");
    Press("SingleReplayOption2");
    EXPECT_FALSE(ReadyButton("SingleReplayOption1")) << "one choice only";
    const auto& options = W("乙")->LetterList[0]->reply->ReplyOptions;
    EXPECT_EQ(d().letterCommander.OutsideLetter, options[1]->letter);
    EXPECT_TRUE(d().letterCommander.HasLetterOuside);
    Press("SendBtn");
    EXPECT_EQ(ColumnText("ReturnLetterDisplay", 1), "乙");
    EXPECT_EQ(ColumnText("ReturnLetterDisplay", 2), " \n开\n头\n一");
    EXPECT_EQ(ColumnText("ReturnLetterDisplay", 3), " \n开\n头\n二");
    EXPECT_EQ(ColumnText("ReturnLetterDisplay", 4), "答\n二\n甲");
    EXPECT_EQ(ColumnText("ReturnLetterDisplay", 5), "答\n二\n乙");
    EXPECT_EQ(ColumnText("ReturnLetterDisplay", kColumns), "李\n \n老\n师");
    app->Step(150);
    auto pages = Pages();
    ASSERT_FALSE(pages.empty());
    EXPECT_EQ(pages.back(), "呼~回信写好啦，希望对方能尽快收到。");
    EXPECT_EQ(player->Money, money);
    // The next ordinary morning brings the answer, whose reward comes when it is closed.
    gm->Timer.Day = 3;
    gm->Timer.AbsoluteDay = 3;
    d().letterCommander.ArrangeTodayLetter();
    ASSERT_EQ(d().TodayLettersStack.size(), 1u);
    EXPECT_EQ(d().TodayLettersStack[0]->Content, "回二");
}

// No panel opens on an empty windowsill; a panel taken away before its letter was dealt with lays
// the letter back.
TEST_F(LettersTest, NoPanelWithoutALetterAndAnUnreadLetterSurvivesAScreenChange) {
    EXPECT_EQ(tk.panels->ShowTodayLetter(), nullptr);
    EXPECT_EQ(Find("LetterPanel"), nullptr);
    auto pages = Pages();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0], UIPanelManager::kNoLetterLine);

    d().SendLetterByName("甲", "甲二");
    tk.panels->ShowTodayLetter();
    app->Step(30);
    Press("Envelope");
    app->Step(40);
    tk.panels->DestroyAllPanel();
    app->Step(2);
    EXPECT_EQ(Find("LetterPanel"), nullptr);
    EXPECT_EQ(Stack(), std::vector<std::string>{"甲二"});
    // Once closed it is gone for good.
    tk.panels->ShowTodayLetter();
    app->Step(30);
    Press("Envelope");
    Press("CloseBtn");
    app->Step(200);
    EXPECT_TRUE(d().TodayLettersStack.empty());
}

// The letters' records through the save: a MainLetter on the windowsill comes back as one, with
// its reply; the answer letter, the main lines and the random record come back as they were.
TEST_F(LettersTest, SaveKeepsTheLettersRecords) {
    GameSaver s;
    s.TodayLetterList.push_back(W("乙")->LetterList[0]);
    s.TodayLetterList.push_back(W("甲")->LetterList[0]);
    s.letterCommander = d().letterCommander;
    s.letterCommander.HasLetterOuside = true;
    s.letterCommander.OutsideLetter = W("乙")->LetterList[0]->reply->ReplyOptions[2]->letter;
    s.letterCommander.letterProcessRecordList[1].MainLineRecord = 3;
    s.letterCommander.RandomLetterThatHadSend = {"共名"};
    std::string error;
    auto back = GameSaver::Decode(eng::nrbf::WriteRecord(s), &error);
    ASSERT_TRUE(back) << error;
    ASSERT_EQ(back->TodayLetterList.size(), 2u);
    auto* asks = dynamic_cast<MainLetter*>(back->TodayLetterList[0].get());
    ASSERT_NE(asks, nullptr);
    EXPECT_EQ(asks->letterName, "乙一");
    EXPECT_EQ(asks->letterType, LetterType::主线);
    EXPECT_EQ(asks->Order, 1);
    EXPECT_EQ(asks->Call, "老同学");
    ASSERT_TRUE(asks->reply);
    EXPECT_EQ(asks->reply->ReplyOptions[1]->Content, "答二甲；答二乙");
    EXPECT_EQ(dynamic_cast<MainLetter*>(asks->reply->ReplyOptions[1]->letter.get()), nullptr) << "an answer letter is a plain letter";
    auto* cond = dynamic_cast<MainLetter*>(back->TodayLetterList[1].get());
    ASSERT_NE(cond, nullptr);
    EXPECT_EQ(cond->Condition, "日期：3");
    EXPECT_EQ(cond->Reward, "名气：2；物品：作业本，2；资金：30");
    EXPECT_TRUE(back->letterCommander.HasLetterOuside);
    EXPECT_EQ(back->letterCommander.OutsideLetter->Content, "回三");
    EXPECT_EQ(back->letterCommander.letterProcessRecordList[1].WriterName, "甲");
    EXPECT_EQ(back->letterCommander.letterProcessRecordList[1].MainLineRecord, 3);
    EXPECT_EQ(back->letterCommander.RandomLetterThatHadSend, std::vector<std::string>{"共名"});
    // Written again, the record gives the same bytes.
    EXPECT_EQ(eng::nrbf::WriteRecord(*back), eng::nrbf::WriteRecord(s));
}

// A saved game from before a writer was added: the new writer's main line starts at 1.
TEST_F(LettersTest, ALoadedStateGainsTheWritersTheDataHasGained) {
    LetterCommander saved;
    saved.letterProcessRecordList = {{"甲", 2}};
    saved.AddMissingWriters(d().Writers);
    ASSERT_EQ(saved.letterProcessRecordList.size(), 4u);
    EXPECT_EQ(saved.letterProcessRecordList[0].MainLineRecord, 2);
    EXPECT_EQ(saved.letterProcessRecordList[1].WriterName, "永远滴基金会");
    EXPECT_EQ(saved.letterProcessRecordList[1].MainLineRecord, 1);
}

}  // namespace
}  // namespace villagetest

// The card lesson's two tables on small fixtures: the cards and the starting deck, the in-class
// states and their colour lists, and what a bad record costs.
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "lessons/CardSystem.h"
#include "support/GameFixture.h"

using namespace game;

namespace {

// Builds one card record. An empty name leaves the CardName attribute out altogether instead of
// writing it empty. The cost is passed as text so that a test can supply one that is not a number,
// and extra lands inside the card after its fixed fields.
std::string CardXml(const std::string& name, const std::string& extra = "", const std::string& cost = "2") {
    std::string attr = name.empty() ? "" : " CardName=\"" + name + "\"";
    return "<Card" + attr + "><CardDiscript>说明</CardDiscript><CardEffectText>效果</CardEffectText><CardEffect>特殊</CardEffect>"
           "<CardCost>" + cost + "</CardCost><CardCondition>所有</CardCondition><TargetColor>全</TargetColor>" + extra + "</Card>";
}

std::string StatXml(const std::string& name, const std::string& color) {
    return "<Stat><StatName>" + name + "</StatName><Descript>描述</Descript><StatColor>" + color + "</StatColor></Stat>";
}

class CardTablesTest : public testsupport::DataFolderTest {
protected:
    // Adding the component loads nothing yet, so a test can still write its files and set the deck
    // list before it calls a load method or steps the app.
    void SetUp() override {
        DataFolderTest::SetUp();
        cards = Canvas()->AddChild("cards")->AddComponent<CardSystem>();
    }
    // Names in deck order with repeats kept, so comparing the result checks order and counts
    // together.
    std::vector<std::string> DeckNames() {
        std::vector<std::string> out;
        for (const auto& c : cards->CardDestCards) out.push_back(c->CardName);
        return out;
    }
    CardSystem* cards = nullptr;
};

TEST_F(CardTablesTest, CardsInFileOrderWithTheirLinesAndReactions) {
    // The second card sits inside a Wrap element, so cards have to be found at any depth, not just
    // directly under the root.
    WriteData("CardsSetting", "<Root>" +
                                  CardXml("提问", "<CardWords><Content>谁来回答？</Content></CardWords><Group><Content>举手。</Content></Group>"
                                                  "<StudentWords><StudentWord Sex=\"男\" Stat=\"积极\">我来！</StudentWord></StudentWords>") +
                                  "<Wrap>" + CardXml("", "", "0") + "</Wrap></Root>");
    cards->LoadCards();
    ASSERT_EQ(cards->AllCards.size(), 2u);
    const Card& a = *cards->AllCards[0];
    EXPECT_EQ(a.CardName, "提问");
    EXPECT_EQ(a.CardDescription, "说明");
    EXPECT_EQ(a.Cost, 2);
    EXPECT_EQ(a.TagetColor, StatColor::全);
    // The second line comes from a Group beside CardWords, so Content elements outside CardWords
    // count too, in file order.
    EXPECT_EQ(a.CardWords, (std::vector<std::string>{"谁来回答？", "举手。"}));
    // This is a node handle rather than a copy, so the parsed document has to stay alive after
    // LoadCards returns.
    ASSERT_TRUE(a.StudentWords);
    EXPECT_STREQ(a.StudentWords.child("StudentWord").attribute("Stat").value(), "积极");
    const Card& b = *cards->AllCards[1];
    EXPECT_EQ(b.CardName, "") << "a card without its name attribute has an empty name";
    EXPECT_TRUE(b.CardWords.empty());
    EXPECT_FALSE(b.StudentWords);
}

TEST_F(CardTablesTest, TheDeckIsBuiltFromTheLastEntryToTheFirst) {
    // 提问 is in the table twice. In the first case below, walking the list backwards gives 解答
    // twice, 提问 2 x 2 = 4 times, nothing for the three names the table lacks, then 念课文 four times:
    // ten cards.
    WriteData("CardsSetting", "<Root>" + CardXml("念课文") + CardXml("提问") + CardXml("提问") + CardXml("解答") + "</Root>");
    struct Case {
        const char* what;
        std::vector<std::string> list;
        std::vector<std::string> deck;
        bool complains;
    } cases[] = {
        {"the default list over the cards there are", {"念课文:4", "讲解课文:2", "眼保健操:2", "举个例子:2", "提问:2", "解答:2"},
         {"解答", "解答", "提问", "提问", "提问", "提问", "念课文", "念课文", "念课文", "念课文"}, false},
        {"a name twice in the table counts twice", {"提问:2"}, {"提问", "提问", "提问", "提问"}, false},
        {"no count or a count of none adds nothing", {"念课文:0", "解答:-1"}, {}, false},
        {"a card the table lacks is left out quietly", {"粉笔:3", "解答:1"}, {"解答"}, false},
        {"an entry without a count is reported and left out", {"念课文", "解答:x", "提问:1"}, {"提问", "提问"}, true},
    };
    // All cases reuse one component, so each load must replace the deck of the load before it
    // instead of adding to it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Must be set before LoadCards, which builds the deck from it.
        cards->OriginCardDest = c.list;
        // A fresh capture for each case keeps one case's warnings out of the next.
        eng::LogCapture log;
        cards->LoadCards();
        EXPECT_EQ(DeckNames(), c.deck);
        bool complained = false;
        for (auto& l : log.Lines()) complained |= l.level >= eng::LogLevel::Warning;
        EXPECT_EQ(complained, c.complains);
    }
    // The copies share one record.
    cards->OriginCardDest = {"解答:2"};
    cards->LoadCards();
    ASSERT_EQ(cards->CardDestCards.size(), 2u);
    // Compares the pointers, not the contents: a change made through one copy shows in the other.
    EXPECT_EQ(cards->CardDestCards[0], cards->CardDestCards[1]);
}

TEST_F(CardTablesTest, StatesGoToTheirColourListsAndShareTheirLevelsLines) {
    WriteData("StudentStatSetting",
              "<Root><StudentStat Level=\"积极\">" + StatXml("认真听课", "红") +
                  "<StudentWord><ClassBeggin Sex=\"男\">开始吧</ClassBeggin><Words Type=\"LevelUp\"><StudentWord Sex=\"女\">懂了</StudentWord></Words></StudentWord>" +
                  StatXml("听课", "绿") + "<Deep>" + StatXml("悄悄话", "无") + "<StudentWord><ClassBeggin Sex=\"女\">第二块</ClassBeggin></StudentWord></Deep>" +
                  "</StudentStat><StudentStat Level=\"非常消极\">" + StatXml("趴桌子睡", "全") + StatXml("瞌睡", "蓝") + "</StudentStat></Root>");
    cards->LoadStat();
    // Three states from the first level, including the one nested in Deep, and two from the
    // second. Those coloured 无 and 全 appear only in this full list, which is why each colour list
    // below holds just one.
    ASSERT_EQ(cards->StatList.size(), 5u);
    EXPECT_EQ(cards->红Stat.size(), 1u);
    EXPECT_EQ(cards->绿Stat.size(), 1u);
    ASSERT_EQ(cards->蓝Stat.size(), 1u);
    EXPECT_EQ(cards->蓝Stat[0]->StatName, StatName::瞌睡);
    EXPECT_EQ(cards->蓝Stat[0]->statType, StatType::非常消极);
    const auto& first = *cards->StatList[0];
    EXPECT_EQ(first.statType, StatType::积极);
    ASSERT_TRUE(first.StudentWordNode);
    EXPECT_STREQ(first.StudentWordNode.child("ClassBeggin").child_value(), "开始吧") << "the level's first block";
    // Equal handles mean the very same node. State 2 stands next to a second block inside Deep,
    // yet it still gets the level's first one.
    for (int i = 1; i < 3; ++i) EXPECT_EQ(cards->StatList[i]->StudentWordNode, first.StudentWordNode);
    EXPECT_FALSE(cards->StatList[3]->StudentWordNode) << "a level without lines";
}

TEST_F(CardTablesTest, ABadRecordIsReportedAndSkippedAndTheOtherTableStillLoads) {
    // The first card fails on a cost that is not a number and the last on its missing fields; only
    // 解答 between them survives.
    WriteData("CardsSetting", "<Root>" + CardXml("提问", "", "两") + CardXml("解答") +
                                  "<Card CardName=\"喝口水\"><CardDiscript>x</CardDiscript></Card></Root>");
    // An unknown level drops the valid state inside it as well. In the second level an unknown
    // name and an unknown colour each cost only their own record, so 开小差 still loads.
    WriteData("StudentStatSetting", "<Root><StudentStat Level=\"很积极\">" + StatXml("听课", "红") + "</StudentStat>" +
                                        "<StudentStat Level=\"一般\">" + StatXml("发呆", "红") + StatXml("听课", "紫") +
                                        StatXml("开小差", "红") + "</StudentStat></Root>");
    eng::LogCapture log;
    // Set before the step, because the deck is built during the start.
    cards->OriginCardDest = {"解答:1"};
    app->Step(1);  // the controller's start loads both tables
    ASSERT_EQ(cards->AllCards.size(), 1u);
    EXPECT_EQ(cards->AllCards[0]->CardName, "解答");
    EXPECT_EQ(DeckNames(), std::vector<std::string>{"解答"});
    ASSERT_EQ(cards->StatList.size(), 1u);
    EXPECT_EQ(cards->StatList[0]->StatName, StatName::开小差);
    std::string all;
    for (auto& l : log.Lines()) all += l.text + "\n";
    // Each report has to quote the offending value, or name the missing element, so that the
    // record can be found in the file.
    for (const char* word : {"两", "CardEffectText", "很积极", "发呆", "紫"}) EXPECT_NE(all.find(word), std::string::npos) << word << "\n" << all;
}

TEST_F(CardTablesTest, MissingFilesLeaveEmptyTables) {
    eng::LogCapture log;
    // No data was written, so the start finds neither file and must still finish, leaving the
    // tables empty.
    app->Step(1);
    EXPECT_TRUE(cards->AllCards.empty());
    EXPECT_TRUE(cards->CardDestCards.empty());
    EXPECT_TRUE(cards->StatList.empty());
    size_t errors = 0;
    // Counts error lines only, so messages of other levels do not affect the total.
    for (auto& l : log.Lines()) errors += l.level == eng::LogLevel::Error;
    EXPECT_EQ(errors, 2u) << "one line for each file";
}

}  // namespace

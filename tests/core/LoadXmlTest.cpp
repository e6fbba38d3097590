/*
 * Checks how the game's XML data is read, from single numbers up to whole shipped files with a
 * damaged record. The loader tests write a data file with WriteData, run a loader on a live
 * component, then compare the records that component holds with the lines an eng::LogCapture
 * caught meanwhile. Both the file and the capture have to be in place before the load. The larger
 * tests are tables of cases with a load callback in each, and where cases share lists these are
 * cleared between loads. The rule they hold to is that a bad record costs only itself and leaves a
 * log line naming its file.
 */
#include <gtest/gtest.h>

#include <functional>
#include <regex>

#include "core/AchivementManager.h"
#include "app/GameFlow.h"
#include "core/LoadXml.h"
#include "core/Player.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "goods/InventoryManager.h"
#include "lessons/CardSystem.h"
#include "core/ClassEventManager.h"
#include "support/GameFixture.h"
#include "core/DialogeManeger.h"
#include "app/GamePanels.h"
#include "village/CharacterManager.h"
#include "village/WorldActivity.h"

using namespace game;

// Adds nothing to the base fixture; the name only groups these tests. WriteData and Canvas come
// from the base.
class LoadXmlTest : public testsupport::DataFolderTest {};

TEST_F(LoadXmlTest, SelectionAndTextRules) {
    // The two Item elements sit at different depths on purpose: one is three levels below Root,
    // the other directly below it. A search of direct children would find only the second.
    WriteData("Sample", R"(<Root><Group><Deep><Item Key="a"><V>1</V></Item></Deep></Group>
        <Item><V>x<b>y</b>z</V></Item></Root>)");
    auto doc = GameManager::LoadXml("Sample");
    // Stops the test on a failed load, since the document is dereferenced next.
    ASSERT_TRUE(doc);
    auto items = SelectDescendants(*doc, "Item");
    ASSERT_EQ(items.size(), 2u);  // the deeper one first: document order
    // A record is built from the file name and element name as well as the element itself, the
    // same file and field details that the loader tests look for in the log.
    XmlRecord first("Sample", "Item", items[0]), second("Sample", "Item", items[1]);
    EXPECT_EQ(first.Attr("Key"), "a");
    EXPECT_EQ(second.Attr("Key"), "");  // a missing attribute reads ""
    EXPECT_EQ(second.Text("V"), "xyz");  // inner markup's text is taken too
    // Comes after the read of the absent Key, so it also shows that Attr on an absent attribute
    // does not turn the record bad. A loader that needs the attribute has to refuse the empty text
    // itself.
    EXPECT_TRUE(second.Ok());
}

// Covers the text rules that the loaders' number and flag fields rest on. A text is taken whole or
// refused: surrounding blanks are allowed, but "7.5" does not become the integer 7.
TEST(XmlParseTest, NumbersAndBooleans) {
    EXPECT_EQ(ParseXmlInt("-12"), -12);
    EXPECT_EQ(ParseXmlInt(" 7 "), 7);
    EXPECT_FALSE(ParseXmlInt("7.5"));
    // One past the largest 32-bit signed integer, 2147483647. A parser that wrapped round would
    // hand back -2147483648 here instead of refusing.
    EXPECT_FALSE(ParseXmlInt("2147483648"));
    EXPECT_FALSE(ParseXmlInt(""));
    EXPECT_EQ(ParseXmlFloat("0.25"), 0.25f);
    EXPECT_EQ(ParseXmlFloat("-3"), -3.0f);
    // The decimal sign is a point. Reading only the leading part of this text would quietly give
    // 0.
    EXPECT_FALSE(ParseXmlFloat("0,25"));
    // The standard C and C++ float parsers accept "nan" as a number, so leaving the whole decision
    // to one of them would let it through.
    EXPECT_FALSE(ParseXmlFloat("nan"));
    EXPECT_EQ(ParseXmlBool("TRUE"), true);
    // Compared with EXPECT_EQ because "faLse" is a valid text whose value is false. With an
    // optional result, EXPECT_FALSE would ask whether there is a value at all, which is the
    // question put for "yes" below.
    EXPECT_EQ(ParseXmlBool("faLse"), false);
    EXPECT_FALSE(ParseXmlBool("yes"));
}

// Takes three ways a file can fail as a whole: it does not exist, its tags do not match, or it
// carries a document type. In each, LoadXml gives nothing back and logs exactly one error
// containing the file's name.
TEST_F(LoadXmlTest, MissingBrokenOrDtdFilesGiveNoneWithOneLine) {
    WriteData("Broken", "<Root><Item></Root>");
    // Well-formed XML, unlike the file above; it is refused for its DOCTYPE, so the entity e is
    // never expanded into the data.
    WriteData("WithDtd", R"(<?xml version="1.0"?><!DOCTYPE r [<!ENTITY e "boom">]><Root>&e;</Root>)");
    for (const char* name : {"NoSuchFile", "Broken", "WithDtd"}) {
        // Made anew on each pass, so the counts below belong to one file and not to the sum of
        // those tried so far.
        eng::LogCapture log;
        EXPECT_FALSE(GameManager::LoadXml(name)) << name;
        EXPECT_EQ(log.Count(eng::LogLevel::Error), 1) << name;
        EXPECT_EQ(log.Count(eng::LogLevel::Warning), 0) << name << ": one line, not an asset warning besides";
        EXPECT_TRUE(log.Contains(name)) << name;
    }
}

// Five skills, of which the second to fourth are bad in different places: an unknown type (画), a
// MaxLevel that is not a number (六), and a bad number inside a nested level row (五十). The last
// shows that a fault in a level row takes the whole skill with it. The first and fifth have to
// load around them.
TEST_F(LoadXmlTest, ABadRecordIsReportedAndSkippedAlone) {
    WriteData("PlayerPropertySetting", R"(<Root>
      <PlayerProperty PlayerPropertyType="教"><MaxLevel>6</MaxLevel>
        <PlayerPropertyLevelInfo Level="1"><EffectDescriptStr>a</EffectDescriptStr><EffectStr>最大体力：5</EffectStr><NextLevelExperience>50</NextLevelExperience></PlayerPropertyLevelInfo>
      </PlayerProperty>
      <PlayerProperty PlayerPropertyType="画"><MaxLevel>6</MaxLevel></PlayerProperty>
      <PlayerProperty PlayerPropertyType="农"><MaxLevel>六</MaxLevel></PlayerProperty>
      <PlayerProperty PlayerPropertyType="渔"><MaxLevel>6</MaxLevel>
        <PlayerPropertyLevelInfo Level="1"><EffectDescriptStr>a</EffectDescriptStr><EffectStr>钓鱼值：1</EffectStr><NextLevelExperience>五十</NextLevelExperience></PlayerPropertyLevelInfo>
      </PlayerProperty>
      <PlayerProperty PlayerPropertyType="厨"><MaxLevel>5</MaxLevel></PlayerProperty>
    </Root>)");
    Player* p = Canvas()->AddChild("p")->AddComponent<Player>();
    eng::LogCapture log;
    p->LoadPlayerPropertise();
    // An ASSERT, because entries 0 and 1 are read next and a shorter list would be indexed past
    // its end.
    ASSERT_EQ(p->playerProperties.size(), 2u);
    EXPECT_EQ(p->playerProperties[0].propertyType, PlayerPropertyType::教);
    EXPECT_EQ(p->playerProperties[0].playerPropertyLevelInfoList[0].NextLevelExperience, 50);
    // The fifth record of the file lands at index 1: refused records leave no gap or placeholder
    // in the list. It also has no level rows, so a skill without them is still accepted.
    EXPECT_EQ(p->playerProperties[1].propertyType, PlayerPropertyType::厨);
    // The log has to quote the offending text itself, so that whoever edits the data can search
    // the file for it.
    EXPECT_TRUE(log.Contains("\"画\""));
    EXPECT_TRUE(log.Contains("\"六\""));
    EXPECT_TRUE(log.Contains("\"五十\""));
    EXPECT_TRUE(log.Contains("PlayerPropertySetting"));
}

// Every loader refuses a record without its name, whether the attribute is missing or empty: the
// record is reported with its file and skipped, and its neighbour named "好" loads.
class NamedRecordTest : public testsupport::DataFolderTest {
protected:
    // The base SetUp runs first because Canvas() is used straight after it. All the managers then
    // share one node.
    void SetUp() override {
        DataFolderTest::SetUp();
        eng::Node* n = Canvas()->AddChild("managers");
        n->AddComponent<GamePanels>();
        // No pointer is kept for this one, nor for AchivementManager and Player: the tests reach
        // them through their static Instance, so they have to be added here all the same.
        n->AddComponent<DialogeManeger>();
        n->AddComponent<AchivementManager>();
        n->AddComponent<Player>();
        events = n->AddComponent<ClassEventManager>();
        // Created as GameFlow but held as a GameManager pointer, which is enough for the loaders
        // and lists used here.
        gm = n->AddComponent<GameFlow>();
        goods = n->AddComponent<InventoryManager>();
    }
    // Filled by SetUp. gtest builds a new fixture object for each test, so these start as null and
    // are set again every time.
    ClassEventManager* events = nullptr;
    GameManager* gm = nullptr;
    InventoryManager* goods = nullptr;
};

// Runs each case twice, once with the name attribute left out and once with it empty. Both times
// the list must hold just the record named 好 and the log just one skip line. Some cases move the
// fault a level: a nameless option drops its event, and a nameless group drops the events in it.
TEST_F(NamedRecordTest, ARecordWithoutItsNameIsReportedAndSkipped) {
    // Record texts: NAME stands where the name attribute of the record under test goes.
    auto option = [](const std::string& name) {
        // The argument is the whole attribute text, such as OptionName="甲", and not just the name.
        // That is what lets the NAME token later be replaced by nothing at all.
        return "<Option " + name + "><OptionDescript/><OptionCost>1</OptionCost><OptionEffect>无</OptionEffect><OptionResult/></Option>";
    };
    auto event = [](const std::string& name, const std::string& options) {
        return "<ClassEvent EventType=\"课堂内容\" RandomType=\"学生好事件\" " + name + "><ClassDestcript>x</ClassDestcript>" +
               options + "</ClassEvent>";
    };
    auto morning = [](const std::string& group, const std::string& name) {
        // Takes the group's attribute and the event's attribute separately, so that a case can put
        // the NAME token at either level.
        return "<StudentMorningEvent " + group + "><Event " + name + " Effect=\"\" Type=\"好\"><Content>早</Content></Event></StudentMorningEvent>";
    };
    const std::string poem = "<Writer>李白</Writer><问题>问</问题><WrongAnscer>错</WrongAnscer><TrueAnscer>对</TrueAnscer>";
    const std::string course = "<Coursetype>语文课</Coursetype><CourseLevel>1</CourseLevel>"
                               "<CourseSingleReward>知识：1</CourseSingleReward><CourseFinishReward>名声：1</CourseFinishReward>";
    // Begins inside an open start tag: the case writes "<Type NAME " in front, and the first ">"
    // here closes that tag. The quality and good texts below are built the same way, while poem
    // and course hold child elements only.
    const std::string type = "Level=\"1\"><StudentTypeDescript>d</StudentTypeDescript><EffectText>e</EffectText>";
    const std::string quality = "QualityType=\"性格\"><知识获得量增加>1</知识获得量增加><Level>1</Level><坦诚概率>0.5</坦诚概率>"
                                "<心情锚值>50</心情锚值><心情增幅>1</心情增幅><心情降幅>1</心情降幅><事件影响率>1</事件影响率>"
                                "<心态>1</心态><自学能力>1</自学能力><Descript>开朗</Descript>";
    const std::string good = "GoodType=\"可使用品\" Price=\"5\"><Descript>甜</Descript><UseEffect>体力：5</UseEffect>";
    // Turns a list of records into their names, in list order, with a callback that picks the name
    // out of each entry. The callback hides whether a list holds objects or pointers.
    auto names = [](const auto& list, auto name) {
        std::vector<std::string> out;
        for (const auto& e : list) out.push_back(name(e));
        return out;
    };
    // Captures by reference and reads the list when called, so it sees what the load has just put
    // there and not the state at this point.
    auto contentNames = [&] { return names(events->课堂内容List, [](auto& e) { return e->EventName; }); };
    auto morningNames = [&] { return names(events->StudentMorningEventList, [](auto& e) { return e->EventName; }); };
    struct Case {
        const char* file;
        // Used three ways: to build the empty form of the attribute, to label a failure, and to
        // check that the log names the attribute.
        const char* key;
        // Holds the token NAME in capitals once. The search is case-sensitive, so attributes
        // spelled Name are not hit.
        std::string table;
        std::function<void()> load;
        std::function<std::vector<std::string>()> names;
    } cases[] = {
        {"PoemsSetting", "Name", "<R><Poem NAME>" + poem + "</Poem><Poem Name=\"好\">" + poem + "</Poem></R>",
         [&] { events->LoadPoems(); }, [&] { return names(events->PoemsList, [](auto& p) { return p.PoemsName; }); }},
        {"ClassContentSetting", "EventName",
         "<R><Catogery Type=\"几何\">" + event("NAME", option("OptionName=\"甲\"")) +
             event("EventName=\"好\"", option("OptionName=\"甲\"")) + "</Catogery></R>",
         [&] { events->LoadClassContent(); }, contentNames},
        {"ClassContentSetting", "OptionName",  // one nameless option takes its whole event along
         "<R><Catogery Type=\"几何\">" + event("EventName=\"坏\"", option("OptionName=\"甲\"") + option("NAME")) +
             event("EventName=\"好\"", option("OptionName=\"甲\"")) + "</Catogery></R>",
         [&] { events->LoadClassContent(); }, contentNames},
        {"CourseSetting", "Name", "<R><Course NAME>" + course + "</Course><Course Name=\"好\">" + course + "</Course></R>",
         [&] { events->LoadCourse(); }, [&] { return names(events->CourseList, [](auto& c) { return c->CourseName; }); }},
        {"ClassTargetSetting", "Name",
         "<R><Target ClassCatogery=\"几何\"><ClassTarget NAME><Writer>w</Writer></ClassTarget>"
         "<ClassTarget Name=\"好\"><Writer>w</Writer></ClassTarget></Target></R>",
         [&] { events->LoadClassTarget(); },
         [&] { return names(events->AllClassTargetList, [](auto& t) { return t->ClassTargetName; }); }},
        {"StudentMorningEvent", "Name",
         "<R>" + morning("Name=\"是否迟到\"", "NAME") + morning("Name=\"是否迟到\"", "Name=\"好\"") + "</R>",
         [&] { events->LoadStudentMorningEvent(); }, morningNames},
        {"StudentMorningEvent", "Name",  // a group without its name: none of its events is drawn
         "<R>" + morning("NAME", "Name=\"坏\"") + morning("Name=\"是否迟到\"", "Name=\"好\"") + "</R>",
         [&] { events->LoadStudentMorningEvent(); }, morningNames},
        {"StudentTypeSetting", "Name",
         "<R><StudentType Category=\"学习积极性\"><Type NAME " + type + "</Type><Type Name=\"好\" " + type + "</Type></StudentType></R>",
         [&] { gm->LoadStudentType(); }, [&] { return names(gm->studentTypeList, [](auto& t) { return t.studentTypeName; }); }},
        {"StudentQualitySetting", "QualityName",
         "<R><StudentQuality NAME " + quality + "</StudentQuality><StudentQuality QualityName=\"好\" " + quality + "</StudentQuality></R>",
         [&] { gm->LoadStudentQuality(); }, [&] { return names(gm->QualityList, [](auto& q) { return q->QualityName; }); }},
        {"GoodSettings", "GoodName",
         "<R><Catogery Type=\"UsableProduct\"><Good NAME " + good + "</Good><Good GoodName=\"好\" " + good + "</Good></Catogery></R>",
         [&] { goods->LoadGoods(); }, [&] { return names(goods->GoodList, [](auto& g) { return g->GoodName; }); }},
    };
    for (const Case& c : cases) {
        // The first text is empty, so "<Poem NAME>" becomes "<Poem >"; the second makes it "<Poem
        // Name=\"\">". Both stay well-formed, so it is the record that is refused and not the
        // file.
        for (const std::string& attribute : {std::string(), std::string(c.key) + "=\"\""}) {
            std::string what = std::string(c.file) + " " + c.key + (attribute.empty() ? " missing" : " empty");
            // A copy, because the second pass needs the token still in place.
            std::string table = c.table;
            table.replace(table.find("NAME"), 4, attribute);
            // All the lists are emptied, not just the one under test, so a record left by an
            // earlier pass cannot stand in for one this load should have produced.
            events->PoemsList.clear();
            events->课堂内容List.clear();
            events->CourseList.clear();
            events->AllClassTargetList.clear();
            events->StudentMorningEventList.clear();
            gm->studentTypeList.clear();
            gm->QualityList.clear();
            goods->GoodList.clear();
            WriteData(c.file, table);
            eng::LogCapture log;
            c.load();
            // Comparing the whole list checks both halves at once: the nameless record is absent,
            // and its neighbour is there exactly once.
            EXPECT_EQ(c.names(), std::vector<std::string>{"好"}) << what;
            int skipped = 0;
            // Only lines with " skipped: " are judged; others the loader may write are passed
            // over.
            for (const auto& line : log.Lines())
                if (line.text.find(" skipped: ") != std::string::npos) {
                    ++skipped;
                    EXPECT_EQ(line.level, eng::LogLevel::Error) << what;
                    EXPECT_NE(line.text.find(std::string("XmlSetting/") + c.file), std::string::npos) << line.text;
                    // The same text is expected in both passes. An absent attribute reads as
                    // empty, so the log shows Name="" for it too.
                    EXPECT_NE(line.text.find(std::string(c.key) + "=\"\""), std::string::npos) << line.text;
                }
            // Exactly one, even where the fault takes a larger record along: a nameless option
            // must not be reported once for itself and again for its event.
            EXPECT_EQ(skipped, 1) << what;
        }
    }
}

// Every data file that gives its loader no record, whether it holds only its root or every record
// in it is refused, is told with the file named; an empty file is told as one that does not parse.
TEST_F(NamedRecordTest, AFileThatGivesNoRecordIsToldByName) {
    // The cards and villagers loaders are not among the fixture's managers, so they get nodes of
    // their own here.
    CardSystem* cards = Canvas()->AddChild("cards")->AddComponent<CardSystem>();
    CharacterManager* villagers = Canvas()->AddChild("villagers")->AddComponent<CharacterManager>();
    struct Case {
        const char* file;
        const char* refused;  // a record the loader cannot use, inside its groups
        std::function<void()> load;
    } cases[] = {
        {"AchivementSetting", "<Achivement/>", [] { AchivementManager::Instance->LoadAchivementSetting(); }},
        {"CardsSetting", "<Card/>", [&] { cards->LoadCards(); }},
        {"StudentStatSetting", "<StudentStat Level=\"积极\"><Stat/></StudentStat>", [&] { cards->LoadStat(); }},
        {"CharacterSetting", "<Character/>", [&] { villagers->LoadCharacter(); }},
        {"PoemsSetting", "<Poem/>", [&] { events->LoadPoems(); }},
        {"ClassContentSetting", "<Catogery Type=\"几何\"><ClassEvent/></Catogery>", [&] { events->LoadClassContent(); }},
        {"CourseSetting", "<Course/>", [&] { events->LoadCourse(); }},
        {"ClassTargetSetting", "<Target ClassCatogery=\"几何\"><ClassTarget/></Target>", [&] { events->LoadClassTarget(); }},
        {"StudentMorningEvent", "<StudentMorningEvent Name=\"是否迟到\"><Event/></StudentMorningEvent>",
         [&] { events->LoadStudentMorningEvent(); }},
        {"NewChattingEventSetting", "<ChattingEventType/>", [&] { events->LoadChattingEvent(); }},
        {"OutsideActivitySetting", "<Activity/>", [&] { events->LoadOutsideActivitySetting(); }},
        {"WorldActivitiesSetting", "<WorldActivity/>", [&] { events->LoadWorldActivitiesSetting(); }},
        {"WaitingEventSetting", "<WaitingEvent/>", [&] { events->LoadWaitingEvent(); }},
        {"VisitEventSetting", "<VisitEvent/>", [&] { events->LoadVisitEvent(); }},
        {"StudentTypeSetting", "<StudentType Category=\"学习积极性\"><Type/></StudentType>", [&] { gm->LoadStudentType(); }},
        {"StudentQualitySetting", "<StudentQuality/>", [&] { gm->LoadStudentQuality(); }},
        {"GoodSettings", "<Catogery Type=\"UsableProduct\"><Good/></Catogery>", [&] { goods->LoadGoods(); }},
        {"LetterSetting", "<Writer Name=\"村长\"><Letter/></Writer>", [] { DialogeManeger::Instance->LoadLetter(); }},
        {"PlayerPropertySetting", "<PlayerProperty/>", [] { Player::Instance->LoadPlayerPropertise(); }},
    };
    for (const Case& c : cases) {
        const std::string named = std::string("data file XmlSetting/") + c.file;
        // Three ways to end up with nothing: a bare root, a root holding only a comment and
        // blanks, and a root whose one record is refused. The second guards against taking a
        // comment or text node for a record.
        for (const std::string& text : std::vector<std::string>{"<R/>", "<R>\n  <!-- 空 -->\n</R>", "<R>" + std::string(c.refused) + "</R>"}) {
            SCOPED_TRACE(std::string(c.file) + ": " + text);
            WriteData(c.file, text);
            eng::LogCapture log;
            c.load();
            int told = 0;
            // The whole line is compared, so the separate errors about a refused record, which can
            // name the same file, do not count. The closing message is due once per load and as a
            // warning.
            for (const auto& line : log.Lines())
                if (line.text == named + " gives no record the game can use: it holds none, or every one was refused") {
                    ++told;
                    EXPECT_EQ(line.level, eng::LogLevel::Warning);
                }
            EXPECT_EQ(told, 1);
        }
        // Empty text has no root element, so it fails in the parser, before records are looked
        // for, and gets the other message.
        WriteData(c.file, "");
        eng::LogCapture log;
        c.load();
        EXPECT_TRUE(log.Contains(named + " is not well-formed XML")) << c.file;
    }
}

// A number of the data outside what the game can use is refused with its file, record and field,
// and its neighbours load: a negative cost or level, or one so large that sums would overflow.
TEST_F(LoadXmlTest, DataNumbersOutsideTheirRangeAreRefusedWithTheirField) {
    // Each case spoils one number of an otherwise good skill. The texts in why spell out the
    // accepted range, so a change of a limit in the loader has to be made here too.
    struct Case {
        const char* element;  // an element, or the level's attribute Level
        const char* value;
        const char* why;
    };
    const Case cases[] = {
        {"MaxLevel", "0", "is outside 1 to 6"},
        {"MaxLevel", "-3", "is outside 1 to 6"},
        {"MaxLevel", "2147483647", "is outside 1 to 6"},
        {"MaxLevel", "7", "is outside 1 to 6"},  // a level no save holds
        {"NextLevelExperience", "-50", "is outside 1 to 1000000"},
        {"NextLevelExperience", "2147483647", "is outside 1 to 1000000"},
        // A level of the skill's table that no save holds: the whole skill is left out.
        {"Level", "0", "is outside 1 to 6"},
        {"Level", "7", "is outside 1 to 6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.element) + "=" + c.value);
        const std::string element = c.element;
        // Of these three values one comes from the case and the others keep good defaults. For
        // MaxLevel "7", the file has maximum 7, experience 50 and level 1, so only the maximum can
        // be the cause of the refusal.
        std::string level = element == "NextLevelExperience" ? c.value : "50";
        std::string max = element == "MaxLevel" ? c.value : "6";
        std::string number = element == "Level" ? c.value : "1";
        WriteData("PlayerPropertySetting", R"(<Root>
          <PlayerProperty PlayerPropertyType="教"><MaxLevel>)" + max + R"(</MaxLevel>
            <PlayerPropertyLevelInfo Level=")" + number + R"("><EffectDescriptStr>a</EffectDescriptStr><EffectStr>最大体力：5</EffectStr><NextLevelExperience>)" +
                                               level + R"(</NextLevelExperience></PlayerPropertyLevelInfo>
          </PlayerProperty>
          <PlayerProperty PlayerPropertyType="厨"><MaxLevel>5</MaxLevel></PlayerProperty>
        </Root>)");
        // A new Player for each pass starts with its own list, so nothing has to be cleared.
        eng::Node* n = Canvas()->AddChild("p");
        Player* p = n->AddComponent<Player>();
        eng::LogCapture log;
        p->LoadPlayerPropertise();
        // One skill is left of the two. The neighbour comes after the bad one, which shows that
        // loading goes on past a refusal.
        ASSERT_EQ(p->playerProperties.size(), 1u);
        EXPECT_EQ(p->playerProperties[0].propertyType, PlayerPropertyType::厨);
        EXPECT_TRUE(log.Contains("PlayerPropertySetting")) << "the file";
        // For the first case this builds: element MaxLevel "0" is outside 1 to 6. Level is an
        // attribute of the level row, so its message starts with "attribute" instead.
        EXPECT_TRUE(log.Contains((element == "Level" ? "attribute " : "element ") + element + " \"" + c.value + "\" " + c.why));
        // Removes this pass's Player before the next is added, so that two are not left side by
        // side on the canvas.
        eng::Node::Destroy(n);
    }
    // Numbers inside effect texts follow the same bound.
    EXPECT_EQ(ParseXmlInt("1000000"), 1000000);
    // Fits a 32-bit integer, so it is the bound of 1000000 that refuses it and not an overflow in
    // parsing. The next line is one step past the bound on the negative side, and 3e38 is likewise
    // still a finite float.
    EXPECT_FALSE(ParseXmlInt("2147483647"));
    EXPECT_FALSE(ParseXmlInt("-1000001"));
    EXPECT_FALSE(ParseXmlFloat("3e38"));
}

// A number of the shipped data turned into nonsense (a negative price, cost, threshold or reward,
// a figure so large that the game's sums would overflow) is refused with its file and record
// named, and only that record is left out: everything else of the shipped file still loads.
TEST_F(NamedRecordTest, NonsenseNumbersOfTheShippedDataAreRefusedWithTheirFileAndRecord) {
    CharacterManager* villagers = Canvas()->AddChild("villagers")->AddComponent<CharacterManager>();
    // Adds up a count taken from each entry. Where records sit inside groups, the outer list keeps
    // its length when an inner record is refused; only the sum shows the loss.
    auto sum = [](const auto& list, auto count) {
        size_t n = 0;
        for (const auto& e : list) n += count(e);
        return n;
    };
    auto chats = [&] { return sum(events->ChattingEventList, [](auto& t) { return t.classEventContentList.size(); }); };
    auto letters = [&] { return sum(DialogeManeger::Instance->Writers, [](auto& w) { return w.LetterList.size(); }); };
    auto fetters = [&] {
        // A villager may have no CharacterFetters; it then counts as 0 instead of being
        // dereferenced.
        return sum(villagers->CharacterList, [](auto& c) { return c->CharacterFetters ? c->CharacterFetters->FetterList.size() : 0; });
    };
    auto options = [&] {
        // Two levels of sums: options within each activity detail, and details within each world
        // activity.
        return sum(events->WorldActivityList, [&](auto& w) { return sum(w->activityDetails, [](auto& d) { return d->worldOptionList.size(); }); });
    };
    struct Case {
        const char* file;
        const char* pattern;  // the first match in the shipped file is replaced
        // Some of these values, such as 心情：-1000, are far inside the general bound of 1000000, so
        // their refusal depends on the range of that one field.
        const char* replacement;
        const char* value;  // the refused value as the log names it
        std::function<void()> load;
        std::function<size_t()> count;
    } cases[] = {
        {"GoodSettings", "Price=\"[0-9]+\"", "Price=\"-5\"", "\"-5\"", [&] { goods->LoadGoods(); }, [&] { return goods->GoodList.size(); }},
        {"NewChattingEventSetting", "<ChattingEffect>知识：[0-9]+", "<ChattingEffect>知识：2147483647", "知识：2147483647",
         [&] { events->LoadChattingEvent(); }, chats},
        {"NewChattingEventSetting", "<ChattingEffect>教学经验：[0-9]+", "<ChattingEffect>教学经验：2147483647", "教学经验：2147483647",
         [&] { events->LoadChattingEvent(); }, chats},
        {"NewChattingEventSetting", "<ChattingEffect>教学经验：[0-9]+", "<ChattingEffect>教学经验：-5", "教学经验：-5",
         [&] { events->LoadChattingEvent(); }, chats},
        {"NewChattingEventSetting", "<ChattingEffect>心情：[0-9]+", "<ChattingEffect>心情：-1000", "心情：-1000",
         [&] { events->LoadChattingEvent(); }, chats},
        {"CharacterSetting", "RelationShip=\"[0-9]+\"", "RelationShip=\"-30\"", "\"-30\"", [&] { villagers->LoadCharacter(); }, fetters},
        {"CharacterSetting", "FameNeed=\"[0-9]+\"", "FameNeed=\"-1\"", "\"-1\"", [&] { villagers->LoadCharacter(); }, fetters},
        {"LetterSetting", "资金：[0-9]+", "资金：-3", "资金：-3", [] { DialogeManeger::Instance->LoadLetter(); }, letters},
        {"LetterSetting", "(物品：[^<]*?，)[0-9]+", "$1-3", "，-3", [] { DialogeManeger::Instance->LoadLetter(); }, letters},
        {"StudentQualitySetting", "<心情锚值>[0-9]+", "<心情锚值>-50", "\"-50\"", [&] { gm->LoadStudentQuality(); },
         [&] { return gm->QualityList.size(); }},
        {"StudentQualitySetting", "<心情增幅>[0-9.]+", "<心情增幅>-0.5", "\"-0.5\"", [&] { gm->LoadStudentQuality(); },
         [&] { return gm->QualityList.size(); }},
        {"StudentTypeSetting", "Level=\"-?[0-9]+\"", "Level=\"-1000\"", "\"-1000\"", [&] { gm->LoadStudentType(); },
         [&] { return gm->studentTypeList.size(); }},
        {"VisitEventSetting", "<Effect>心情：-?[0-9]+", "<Effect>心情：-1000", "心情：-1000", [&] { events->LoadVisitEvent(); },
         [&] { return events->visitEventList.size(); }},
        {"WorldActivitiesSetting", "MoneyConsum=\"[0-9]+\"", "MoneyConsum=\"-10\"", "\"-10\"", [&] { events->LoadWorldActivitiesSetting(); },
         options},
        {"WorldActivitiesSetting", "ActionConsum=\"[0-9]+\"", "ActionConsum=\"-1\"", "\"-1\"", [&] { events->LoadWorldActivitiesSetting(); },
         options},
    };
    package->CopyShippedData();
    // Called twice per case, before the load of the good file and before that of the spoiled one,
    // so each count reflects a single load.
    auto clear = [&] {
        goods->GoodList.clear();
        events->ChattingEventList.clear();
        events->WorldActivityList.clear();
        events->visitEventList.clear();
        villagers->CharacterList.clear();
        DialogeManeger::Instance->Writers.clear();
        gm->QualityList.clear();
        gm->studentTypeList.clear();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.pattern + " -> " + c.replacement);
        const std::string path = eng::Resources::Resolve(std::string("XmlSetting/") + c.file, {".xml"}).value_or("");
        const std::string shipped = eng::ReadWholeFile(path).value_or("");
        // A file that could not be read turns into empty text above, and the test stops here
        // instead of comparing nothing with nothing.
        ASSERT_FALSE(shipped.empty());
        clear();
        c.load();
        // The baseline comes from loading the good file, so the test holds no fixed totals and
        // shipped data can grow without a change here.
        const size_t whole = c.count();
        // Also protects the subtraction below: with an unsigned count of 0, whole - 1 would wrap
        // to a huge number.
        ASSERT_GT(whole, 0u);
        // Replacing only the first match is what makes the expected loss exactly one record. In
        // the replacement "$1-3", $1 puts back the captured text up to the comma, so an item entry
        // ending in "，2" ends in "，-3".
        const std::string broken = std::regex_replace(shipped, std::regex(c.pattern), c.replacement, std::regex_constants::format_first_only);
        // Without this a pattern that no longer matches the data would surface only as a puzzling
        // count further down.
        ASSERT_NE(broken, shipped) << "the pattern is in the shipped file";
        WriteData(c.file, broken);
        clear();
        eng::LogCapture log;
        c.load();
        EXPECT_EQ(c.count(), whole - 1) << "that record alone is left out";
        bool named = false;
        // One and the same error line has to carry the file, the word record and the refused
        // value; finding them spread over several lines is not enough.
        for (const auto& line : log.Lines())
            named = named || (line.level == eng::LogLevel::Error && line.text.find(std::string("data file XmlSetting/") + c.file) != std::string::npos &&
                              line.text.find(" record ") != std::string::npos && line.text.find(c.value) != std::string::npos);
        EXPECT_TRUE(named) << "no error names the file, the record and " << c.value;
        // Puts the good text back, since several cases use the same file. Otherwise the next case
        // would take the spoiled text as its starting point, and its baseline would already be one
        // record short.
        WriteData(c.file, shipped);
    }
}

// The lesson tables: how the loaders read the four files, what a bad record or a missing file
// costs, and the look-ups over the tables.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "app/GameFlow.h"
#include "engine/Log.h"
#include "core/ClassEventManager.h"
#include "core/GameSaver.h"
#include "core/StudentInfo.h"
#include "support/GameFixture.h"

using namespace game;

namespace {

// The defaults build an option that costs 0 and has the effect 无. The result text is fixed at 好
// and the description stays empty, so a test that checks an option varies just its name, cost and
// effect.
std::string Option(const std::string& name, int cost = 0, const std::string& effect = "无") {
    return "<Option OptionName=\"" + name + "\"><OptionDescript></OptionDescript><OptionCost>" + std::to_string(cost) +
           "</OptionCost><OptionEffect>" + effect + "</OptionEffect><OptionResult>好</OptionResult></Option>";
}

// Each event built here has two options: 甲 with the defaults, and 乙 with cost 5 and effect 知识：1,
// which gives the tests an option whose fields differ from the defaults. RandomType is written for
// all event types, and it must be a known name even for a 课堂内容 event, because the loader refuses
// the record otherwise.
std::string EventXml(const std::string& type, const std::string& name, const std::string& random = "学生好事件") {
    return "<ClassEvent EventType=\"" + type + "\" RandomType=\"" + random + "\" EventName=\"" + name +
           "\"><ClassDestcript>[同学]来了</ClassDestcript>" + Option("甲") + Option("乙", 5, "知识：1") + "</ClassEvent>";
}

// The level is a plain number written out unchecked, so a test can also write levels that the
// loader must refuse.
std::string CourseXml(const std::string& name, const std::string& type, int level) {
    return "<Course Name=\"" + name + "\"><Coursetype>" + type + "</Coursetype><CourseLevel>" + std::to_string(level) +
           "</CourseLevel><CourseSingleReward>理解力：2</CourseSingleReward><CourseFinishReward>知识获取量：1</CourseFinishReward></Course>";
}

// Questions are numbered from 1 in their text while the loaded list counts from 0, so the text of
// QuestionList[2] is 问3.
std::string TargetXml(const std::string& name, int questions) {
    std::string q;
    for (int i = 1; i <= questions; ++i)
        q += "<问题 Type=\"通用\"><Content>问" + std::to_string(i) +
             "</Content><WrongAnscer>错</WrongAnscer><TrueAnscer>对</TrueAnscer><TrueResponse>好</TrueResponse><WrongResponse>不好</WrongResponse></问题>";
    return "<ClassTarget Name=\"" + name + "\"><Writer>李白</Writer>" + q + "</ClassTarget>";
}

}  // namespace

class ClassEventTablesTest : public testsupport::DataFolderTest {
protected:
    // No table is loaded here. Each test first writes the files it needs and then calls the
    // loader, so that nothing from another test's data is in the lists.
    void SetUp() override {
        DataFolderTest::SetUp();
        manager = Canvas()->AddChild("manager")->AddComponent<ClassEventManager>();
    }
    // A plain pointer to a component that lives on its node. A test that destroys the node must
    // set this again before using it.
    ClassEventManager* manager = nullptr;
};

TEST_F(ClassEventTablesTest, EventsAreFoundAtAnyDepthAndSortedByTypeInFileOrder) {
    // Two groups of one category, an event wrapped in an element the loader does not know, and
    // an option inside a wrapper of its own: all are found by descendant selection.
    WriteData("ClassContentSetting", "<Root><Catogery Type=\"古诗词\">" + EventXml("课堂内容", "一") +
                                         "<Block>" + EventXml("课堂介绍", "导入") + "</Block>" + EventXml("课堂结束", "下课") +
                                         "</Catogery><Wrap><Catogery Type=\"古诗词\">" + EventXml("课堂内容", "二") +
                                         "<ClassEvent EventType=\"随机事件\" RandomType=\"学生坏事件\" EventName=\"深\"><ClassDestcript>x</ClassDestcript><Group>" +
                                         Option("甲") + Option("乙") + "</Group></ClassEvent></Catogery></Wrap></Root>");
    // The capture is opened before the load, since the errors counted below are those logged while
    // the loader runs.
    eng::LogCapture log;
    manager->LoadClassContent();
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
    // The two 课堂内容 events come from separate 古诗词 groups, the second one inside Wrap, and still
    // share one list in file order. The size is asserted rather than expected because the next
    // lines index into the list.
    ASSERT_EQ(manager->课堂内容List.size(), 2u);
    EXPECT_EQ(manager->课堂内容List[0]->EventName, "一");
    EXPECT_EQ(manager->课堂内容List[1]->EventName, "二");
    ASSERT_EQ(manager->课堂介绍List.size(), 1u);
    // The category comes from the Catogery element around the event, even though Block stands
    // between the two.
    EXPECT_EQ(manager->课堂介绍List[0]->classCatogery, ClassCatogery::古诗词);
    EXPECT_EQ(manager->课堂结束List.size(), 1u) << "课堂结束 events keep their own list";
    ASSERT_EQ(manager->随机事件List.size(), 1u);
    EXPECT_EQ(manager->随机事件List[0]->RandomEventType, RandomEventType::学生坏事件);
    ASSERT_EQ(manager->随机事件List[0]->OptionsList.size(), 2u);
    // Index 1 is 乙, the option written with cost 5 and effect 知识：1, so a field that was not read
    // would show up as a wrong value here.
    const Options& o = manager->课堂内容List[0]->OptionsList[1];
    EXPECT_EQ(o.OptionName, "乙");
    EXPECT_EQ(o.AtionConsum, 5);
    EXPECT_EQ(o.OptionEffect, "知识：1");
    EXPECT_EQ(o.result, "好");
}

TEST_F(ClassEventTablesTest, ABadRecordIsReportedAndSkippedAlone) {
    // Each table pairs a bad record named 坏 with a sound one named 好. The complaint is the very
    // value that could not be read, which must appear in the log so that the author of the data
    // can find it.
    struct Case {
        const char* what;
        std::string table;
        const char* complaint;
    } cases[] = {
        {"unknown category", "<R><Catogery Type=\"体育\">" + EventXml("课堂内容", "坏") + "</Catogery><Catogery Type=\"几何\">" +
                                 EventXml("课堂内容", "好") + "</Catogery></R>",
         "体育"},
        {"unknown event type", "<R><Catogery Type=\"几何\">" + EventXml("课间", "坏") + EventXml("课堂内容", "好") + "</Catogery></R>", "课间"},
        {"unknown random type", "<R><Catogery Type=\"几何\">" + EventXml("课堂内容", "坏", "学生好好事件") + EventXml("课堂内容", "好") +
                                    "</Catogery></R>",
         "学生好好事件"},
        {"option cost not a number", "<R><Catogery Type=\"几何\"><ClassEvent EventType=\"课堂内容\" RandomType=\"学生好事件\" EventName=\"坏\"><ClassDestcript>x</ClassDestcript>" +
                                         Option("甲") + "<Option OptionName=\"乙\"><OptionDescript/><OptionCost>五</OptionCost><OptionEffect>无</OptionEffect><OptionResult/></Option></ClassEvent>" +
                                         EventXml("课堂内容", "好") + "</Catogery></R>",
         "五"},
    };
    for (const Case& c : cases) {
        WriteData("ClassContentSetting", c.table);
        // The list is emptied for each case, so the size checked below counts the events of this
        // table alone.
        manager->课堂内容List.clear();
        eng::LogCapture log;
        manager->LoadClassContent();
        // One bad value gives exactly one error. In the option cost case the unreadable 五 drops
        // the whole event, not just its second option; otherwise 坏 would be in the list as well
        // and the size would be 2.
        EXPECT_EQ(log.Count(eng::LogLevel::Error), 1) << c.what;
        EXPECT_TRUE(log.Contains(c.complaint)) << c.what;
        ASSERT_EQ(manager->课堂内容List.size(), 1u) << c.what;
        EXPECT_EQ(manager->课堂内容List[0]->EventName, "好") << c.what;
    }
}

TEST_F(ClassEventTablesTest, EachTableLoadsOnItsOwnWhenAnotherIsMissingOrBroken) {
    // No poems file, a broken content file; courses and targets still load, and so does the
    // course state that depends on them.
    WriteData("ClassContentSetting", "<R><Catogery Type=\"几何\">");
    // One level-1 course for each of the three subjects, plus 文言文 at level 2, so that picking the
    // current 语文课 course has a second candidate it must pass over.
    WriteData("CourseSetting", "<R>" + CourseXml("古诗词", "语文课", 1) + CourseXml("四则运算", "数学课", 1) +
                                   CourseXml("英语音标", "英语课", 1) + CourseXml("文言文", "语文课", 2) + "</R>");
    // 音乐 is not a known category, so its target is refused and the list ends with the two targets
    // of 古诗词, which have 3 and 2 questions.
    WriteData("ClassTargetSetting", "<R><Target ClassCatogery=\"古诗词\">" + TargetXml("静夜思", 3) + TargetXml("春晓", 2) +
                                        "</Target><Target ClassCatogery=\"音乐\">" + TargetXml("坏", 3) + "</Target></R>");
    eng::LogCapture log;
    manager->InitClassManager();
    EXPECT_TRUE(log.Contains("PoemsSetting could not be read"));
    EXPECT_TRUE(log.Contains("ClassContentSetting is not well-formed"));
    EXPECT_TRUE(log.Contains("音乐"));
    EXPECT_TRUE(manager->PoemsList.empty());
    EXPECT_TRUE(manager->课堂内容List.empty());
    ASSERT_EQ(manager->CourseList.size(), 4u);
    ASSERT_EQ(manager->AllClassTargetList.size(), 2u);
    EXPECT_EQ(manager->AllClassTargetList[1]->QuestionList.size(), 2u) << "a target with two questions loads";
    EXPECT_EQ(manager->AllClassTargetList[0]->QuestionList[2].Content, "问3");
    EXPECT_EQ(manager->AllClassTargetList[0]->Writer, "李白");
    // Loading also gives each subject its current course. For 语文课 that is 古诗词 at level 1 and not
    // 文言文, while CurrentCourse stays unset after a load.
    ASSERT_TRUE(manager->CurrentYuwenCourse && manager->CurrentShuxueCourse && manager->CurrentYinyuCourse);
    EXPECT_EQ(manager->CurrentYuwenCourse->CourseName, "古诗词");
    EXPECT_EQ(manager->CurrentYinyuCourse->courseType, CourseType::英语课);
    EXPECT_FALSE(manager->CurrentCourse);
}

// A course level the data may hold is one a save holds: the courses' table reads its levels with
// the save's own range, so a level one beyond the top is refused at load and the top one is saved.
TEST_F(ClassEventTablesTest, TheCourseLevelsTheDataMayHoldAreTheOnesASaveHolds) {
    // The pairs sit on both sides of each edge: 1 and kTopLevel load, while 0 and kTopLevel + 1
    // are refused.
    const std::pair<int, bool> cases[] = {{1, true}, {Course::kTopLevel, true}, {Course::kTopLevel + 1, false}, {0, false}};
    for (const auto& [level, loads] : cases) {
        SCOPED_TRACE(level);
        WriteData("CourseSetting", "<R>" + CourseXml("古诗词", "语文课", level) + "</R>");
        // Emptied in each round, or a course accepted for an earlier level would make a refused
        // one look loaded.
        manager->CourseList.clear();
        eng::LogCapture log;
        manager->LoadCourse();
        ASSERT_EQ(manager->CourseList.size(), loads ? 1u : 0u);
        if (!loads) {
            EXPECT_TRUE(log.Contains("CourseLevel"));
            // A refused level leaves the list empty, so the save check below, which reads the
            // first course, has to be passed over.
            continue;
        }
        GameSaver save;
        save.CurrentYuwenCourse = manager->CourseList[0];
        // An empty answer means that no range is broken. The course is the one thing set on this
        // save, so a complaint about its level would show here.
        EXPECT_EQ(save.CheckRanges(), "");
    }
}

TEST_F(ClassEventTablesTest, CourseLookUpsAndANewClass) {
    WriteData("CourseSetting", "<R>" + CourseXml("古诗词", "语文课", 1) + CourseXml("四则运算", "数学课", 1) +
                                   CourseXml("英语音标", "英语课", 1) + CourseXml("文言文", "语文课", 2) + "</R>");
    manager->LoadCourse();
    EXPECT_EQ(manager->GetCourse(2)->CourseName, "文言文");
    // The look-up hands back the table's own record, not a copy: the pointers are equal. Progress
    // written through the result is therefore seen by all who hold the same course.
    EXPECT_EQ(manager->GetCourse("四则运算", CourseType::数学课), manager->CourseList[1]);
    // Pass 0 searches by name and pass 1 by level. 文言文 at level 2 exists, but as a 语文课, so both
    // searches for a 数学课 must fail. Each pass has its own capture, so the message of the first
    // cannot satisfy the check of the second.
    for (auto miss : {0, 1}) {
        eng::LogCapture log;
        auto found = miss ? manager->GetCourse(2, CourseType::数学课) : manager->GetCourse("文言文", CourseType::数学课);
        EXPECT_FALSE(found);
        EXPECT_TRUE(log.Contains("找不到相应课程！"));
    }

    manager->CurrentYuwenCourse = manager->CourseList[3];
    manager->CurrentCourse = manager->CourseList[3];
    // Progress is kept on the shared course record. Without a reset, the 40 points of the old
    // class would still be there when the new class starts on the same 古诗词 record.
    manager->CourseList[0]->TeachProcess = 40;
    manager->yuwenCourseFinish = manager->yinyuCourseFinish = manager->FirstTimeToMiddleExam = true;
    manager->知识Buff = 3;
    manager->ClassProgressAdd = 2;
    manager->RestProcess = 7;
    manager->NewGameYearBeggin();
    EXPECT_EQ(manager->CurrentYuwenCourse, manager->CourseList[0]) << "the table's own level-1 record";
    EXPECT_EQ(manager->CurrentYuwenCourse->TeachProcess, 0) << "untaught by the new class";
    EXPECT_FALSE(manager->CurrentCourse);
    EXPECT_FALSE(manager->yuwenCourseFinish || manager->yinyuCourseFinish || manager->FirstTimeToMiddleExam);
    EXPECT_EQ(manager->知识Buff, 0);
    EXPECT_EQ(manager->ClassProgressAdd, 0);
    // RestProcess is left alone by the new year, unlike the buff and the added progress, which go
    // back to 0.
    EXPECT_EQ(manager->RestProcess, 7);
}

TEST_F(ClassEventTablesTest, DrawsFromAnEmptyTableGiveNoneInsteadOfCrashing) {
    // No table has been loaded, so each list is empty and there is no index to draw. The callers
    // get a null pointer and have to test for it.
    eng::LogCapture log;
    EXPECT_FALSE(manager->selectClassTarget(ClassCatogery::几何));
    EXPECT_FALSE(manager->RandomSelectPoems());
    EXPECT_FALSE(manager->GetStudentRandomEvent(0));
    EXPECT_FALSE(ClassEventManager::GetClassEvent("发卷", manager->开始之前List));
    EXPECT_TRUE(log.Contains("找不到对象！"));
}

TEST_F(ClassEventTablesTest, ListFiltersAndRandomDrawsKeepToTheirKind) {
    // File order gives the random events the indexes 0 and 1 for 几何 and 2 for 通用. The name 好
    // occurs in both categories, which tells the filter by name apart from the filter by category.
    WriteData("ClassContentSetting", "<R><Catogery Type=\"几何\">" + EventXml("随机事件", "好", "学生好事件") +
                                         EventXml("随机事件", "坏", "学生坏事件") + "</Catogery><Catogery Type=\"通用\">" +
                                         EventXml("随机事件", "好", "学生好事件") + "</Catogery></R>");
    WriteData("ClassTargetSetting", "<R><Target ClassCatogery=\"几何\">" + TargetXml("三角形", 3) +
                                        "</Target><Target ClassCatogery=\"通用\">" + TargetXml("通", 3) + "</Target></R>");
    manager->LoadClassContent();
    manager->LoadClassTarget();
    auto byCategory = ClassEventManager::GetEventListByClassCatogery(manager->随机事件List, ClassCatogery::通用);
    ASSERT_EQ(byCategory.size(), 1u);
    // The filter returns the same records that the full list holds, so changing one through the
    // filtered list changes the table.
    EXPECT_EQ(byCategory[0], manager->随机事件List[2]);
    EXPECT_EQ(ClassEventManager::GetEventListByEventName(manager->随机事件List, "好").size(), 2u);
    // One right draw could be luck, so the draws are repeated. If targets were picked evenly
    // without regard to category, 20 right picks in a row would have a chance of (1/2)^20, about
    // one in a million.
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(manager->GetStudentRandomEvent(1)->EventName, "坏");
        EXPECT_EQ(manager->selectClassTarget(ClassCatogery::几何)->ClassTargetName, "三角形");
    }
}

TEST_F(ClassEventTablesTest, AStepForNoOneNamesAStudentOfTheClassOnceAndForAll) {
    // SingleProcess is handed no class list, so the names it draws below come from the manager
    // made here.
    GameManager* gm = Canvas()->AddChild("gm")->AddComponent<GameFlow>();
    auto event = std::make_shared<SingleClassEvent>();
    // A real name is kept as given, even while the class list is still empty.
    EXPECT_EQ(SingleProcess(event, "小红").StudentName, "小红");
    for (const char* name : {"阿木", "小芳", "石头"}) {
        auto s = std::make_shared<StudentInfo>();
        s->StudentName = name;
        gm->StudentList.push_back(s);
    }
    std::set<std::string> drawn;
    // With three students drawn evenly, the chance that a given one is missed 60 times is
    // (2/3)^60, far below one in a billion, so the check for the full set does not fail by bad
    // luck.
    for (int i = 0; i < 60; ++i) {
        SingleProcess step(event, "无");
        drawn.insert(step.StudentName);
        EXPECT_EQ(step.Event, event);
    }
    // Comparing whole sets proves two things at once: each student can be drawn, and 无 itself is
    // never left as the name.
    EXPECT_EQ(drawn, (std::set<std::string>{"阿木", "小芳", "石头"}));
}

// The start-up's ten tables in their order, each on its own: a missing or broken file costs only
// its own table, and the village's four tables are read by the loaders it sets.
TEST_F(ClassEventTablesTest, EveryTableOfTheStartUpLoadsOnItsOwn) {
    // Each text holds at least one valid record, so a table that stays empty means its load
    // failed. Together with the four hosted loaders below these six make up the ten tables.
    const std::map<std::string, std::string> files = {
        {"PoemsSetting", "<Root><Poem Name=\"静夜思\"><Writer>李白</Writer><问题>问</问题><WrongAnscer>错</WrongAnscer><TrueAnscer>对</TrueAnscer></Poem></Root>"},
        {"ClassContentSetting", "<Root><Catogery Type=\"古诗词\">" + EventXml("课堂内容", "一") + "</Catogery></Root>"},
        {"CourseSetting", "<Root>" + CourseXml("古诗词", "语文课", 1) + CourseXml("四则运算", "数学课", 1) + CourseXml("英语音标", "英语课", 1) + "</Root>"},
        {"ClassTargetSetting", "<Root><Target ClassCatogery=\"古诗词\">" + TargetXml("静夜思", 1) + "</Target></Root>"},
        {"StudentMorningEvent", "<Root><StudentMorningEvent Name=\"是否迟到\"><Event Name=\"准时\" Effect=\"无\" Type=\"好\"><Content>到了</Content></Event></StudentMorningEvent></Root>"},
        {"NewChattingEventSetting", "<Root><ChattingEventType TypeName=\"谈论学习\"><ChattingEffectDescript>谈学习</ChattingEffectDescript></ChattingEventType></Root>"},
    };
    // The manager is replaced in every round, and this reads the fixture's current pointer at each
    // call. CourseSetting is judged by CurrentShuxueCourse, so the step that picks the current
    // courses after loading is covered too.
    auto loaded = [&](const std::string& file) -> bool {
        if (file == "PoemsSetting") return !manager->PoemsList.empty();
        if (file == "ClassContentSetting") return !manager->课堂内容List.empty();
        if (file == "CourseSetting") return manager->CurrentShuxueCourse != nullptr;
        if (file == "ClassTargetSetting") return !manager->AllClassTargetList.empty();
        if (file == "StudentMorningEvent") return !manager->StudentMorningEventList.empty();
        return !manager->ChattingEventList.empty();
    };
    std::vector<std::string> order;
    const char* hostedNames[] = {"OutsideActivitySetting", "WorldActivitiesSetting", "WaitingEventSetting", "VisitEventSetting"};
    // The loaders are set on the class and not on one manager, so they stay in place while
    // managers are destroyed and made anew. The name is captured by value because it changes with
    // each turn of the loop.
    for (int t = 0; t < 4; ++t)
        ClassEventManager::SetHostedLoader(static_cast<ClassEventManager::HostedTable>(t), [&order, name = hostedNames[t]](ClassEventManager&) {
            order.push_back(name);
        });
    for (const auto& [missing, unused] : files) {
        for (const char* damage : {"", "<Root><Broken"}) {
            SCOPED_TRACE(missing + (*damage ? " broken" : " missing"));
            // All six files are written again in each of the 6 × 2 = 12 rounds, which also repairs
            // the file damaged in the round before.
            for (const auto& [name, text] : files) WriteData(name, name == missing ? damage : text);
            // Each round needs a new manager: records left in the lists by the last round would
            // hide a table that failed to load.
            eng::Node::Destroy(manager->node());
            app->Step(1);
            manager = Canvas()->AddChild("manager")->AddComponent<ClassEventManager>();
            order.clear();
            eng::LogCapture log;
            manager->InitClassManager();
            // Both directions are checked: the damaged table must be empty and the other five must
            // be filled.
            for (const auto& [name, unused2] : files) EXPECT_EQ(loaded(name), name != missing) << name;
            EXPECT_EQ(order, std::vector<std::string>(std::begin(hostedNames), std::end(hostedNames)));
        }
    }
    // The loaders hold a reference to the local order, so they must be taken off before this test
    // returns. Left in place, the next start-up in the same program would write to a vector that
    // no longer exists.
    for (int t = 0; t < 4; ++t) ClassEventManager::SetHostedLoader(static_cast<ClassEventManager::HostedTable>(t), nullptr);
}

#pragma once
// The class's content and day state, read by every subsystem (so it lies in the game's core, below
// them): loads the lesson tables (and hosts the loaders of the tables other subsystems keep here:
// the morning events and the chat topics among them), holds today's lesson, the three subject
// courses and the pieces of day state the students, the village, the kitchen and the game core read
// and write (tomorrow's morning events, today's homework, the knowledge bonuses). The village's
// tables are loaded by the village's own code through HostedLoaders.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "core/ClassEventEnums.h"
#include "core/ClassEventRecords.h"
#include "core/Course.h"
#include "core/ChattingEvent.h"
#include "core/ExamResult.h"
#include "core/StudentMiddleExamResult.h"
#include "core/OneSentenceEventStr.h"
#include "core/StudentMorningEvent.h"
#include "core/StudentMorningEventAndStudent.h"
#include "core/HomeVisitRules.h"

namespace game {

class StudentSit;  // a classroom seat (the students' own widget)
class ClassEventDisplayBoard;
// ---- the village's world activities (src/village/WorldActivity.*)
struct WorldActivity;
struct ActivityDetail;
struct WorldSingleOption;
class Activity;
enum class TalkingIconType : int;
// ----

using ClassEventList = std::vector<std::shared_ptr<const SingleClassEvent>>;

// A value filled into a class event's text, without the spaces at its ends or between Chinese
// characters.
std::string TidyFilledValue(const std::string& value);

class ClassEventManager : public eng::Behaviour {
public:
    static inline eng::Weak<ClassEventManager> Instance;

    game::CurrentDayHomeWork currentDayHomeWork = game::CurrentDayHomeWork::一般多作业;
    ClassEventList 开始之前List;
    ClassEventList 课堂介绍List;
    ClassEventList 课堂内容List;
    ClassEventList 随机事件List;
    ClassEventList 课堂结束List;
    ClassEventList 布置作业List;
    std::vector<std::shared_ptr<const ClassTarget>> AllClassTargetList;
    std::vector<AncientPoems> PoemsList;
    game::ClassProcess TodayClassProcess;
    std::vector<std::shared_ptr<Course>> CourseList;
    std::vector<std::shared_ptr<StudentMorningEvent>> StudentMorningEventList;
    std::vector<StudentMorningEventAndStudent> StudentEventAndStudentList;
    CourseType thisClassType = CourseType::语文课;
    std::vector<std::string> 诗人库{"李白", "杜甫", "白居易", "王维", "孟浩然", "王昌龄"};
    std::vector<std::string> 作家库{"鲁迅", "朱自清", "冰心"};
    std::vector<std::string> 文言文作家库{"韩愈", "柳宗元", "欧阳修"};
    bool FirstTimeCompleteCourse = false;
    bool FirstTimeToMiddleExam = false;
    std::vector<TestStudentValue> testStudentValues;
    std::shared_ptr<Course> CurrentCourse;  // none between two stages
    // The grade of today's last lesson as the class-over panel gave it (5 for A down to 1 for E),
    // 0 before one was given since the game was started.
    int LastLessonGrade = 0;
    int ClassProgressAdd = 0;
    std::shared_ptr<Course> CurrentYuwenCourse;
    bool yuwenCourseFinish = false;
    std::shared_ptr<Course> CurrentShuxueCourse;
    bool shuxueCourseFinish = false;
    std::shared_ptr<Course> CurrentYinyuCourse;
    bool yinyuCourseFinish = false;
    int RestProcess = 0;
    int 知识Buff = 0;
    int 知识临时Buff = 0;
    int 知识吃饭Buff = 0;
    int classEventIndex = 0;
    SingleProcess CurrentProcess;
    std::vector<ChattingEvent> ChattingEventList;
    std::vector<std::string> XitijiangjieNormalResult{"听懂了你的讲解，有不少收获，"};
    std::vector<std::string> XitijiangjieGoodResult{"听了你的讲解，感觉醍醐灌顶，"};
    std::vector<std::string> SmallExamNormalResult{"，"};
    std::vector<std::string> SmallExamGoodResult;
    ReviewInfo TodayReviewInfo;
    // The last term exam's results (saved); every graduate of every class (saved); the graduates
    // of the class that graduated last, until the next morning save counts them.
    std::vector<ExamResult> examResults;
    std::vector<StudentMiddleExamResult> studentMiddleExamResultList;
    std::vector<StudentMiddleExamResult> studentLastMiddleExamResultList;
    // The occupied classroom seats of the lesson under way, in seat order. A seat leaves the
    // list when it is destroyed with its panel, so nothing reads a seat that is gone.
    std::vector<StudentSit*> NoEmptySit;

    // ---- the village's world activities (defined in src/village/WorldActivity.cpp)
    std::vector<std::shared_ptr<const WorldActivity>> WorldActivityList;
    std::shared_ptr<Activity> activity;  // what the world options run on
    void LoadWorldActivitiesSetting();
    std::shared_ptr<const ActivityDetail> GetActivity(TalkingIconType iconType, const std::string& Name,
                                                      const std::string& ActivityName) const;
    static bool TryDoWorldActivity(const WorldSingleOption& option);
    void DoActivity(const std::string& ActivityName);
    // ----

    // ---- the village's home visits and outdoor games (defined in src/village/HomeVisitData.cpp)
    std::vector<WaitingEvent> waitingEventList;
    std::vector<VisitEvent> visitEventList;
    std::vector<OutsideActivity> OutsideActivityList;
    void LoadWaitingEvent();
    void LoadVisitEvent();
    void LoadOutsideActivitySetting();
    // A talk's questions: two distinct ones in random order, or all there are when fewer.
    std::vector<VisitEvent> GetVisitEvent() const;
    // The outdoor game of that name (the last one when the data names it twice); none without it.
    const OutsideActivity* GetOutsideActivity(const std::string& name) const;
    // ----

    void Awake() override;
    void OnDestroy() override;

    // The tables this manager loads for the village (outdoor activities, world activities and the
    // two home-visit tables): their loaders are set by the village when it comes, and a table
    // without its loader is not read. Each table of the start-up loads on its own: a missing or
    // broken file costs only that table.
    enum class HostedTable { OutsideActivity, WorldActivities, WaitingEvent, VisitEvent };
    static inline std::function<void(ClassEventManager&)> HostedLoaders[4];
    static void SetHostedLoader(HostedTable table, std::function<void(ClassEventManager&)> loader) {
        HostedLoaders[static_cast<int>(table)] = std::move(loader);
    }

    // The scene's start-up: every table, then a fresh course state (a loaded game overwrites it).
    void InitClassManager();
    // A new class after graduation: the three subjects back to their first stage.
    void NewGameYearBeggin();

    // The lesson tables. Each reports a missing file or a bad record and keeps the rest.
    void LoadPoems();
    void LoadClassContent();
    void LoadCourse();
    void LoadClassTarget();

    std::shared_ptr<Course> GetCourse(int level, CourseType courseType) const;
    std::shared_ptr<Course> GetCourse(int level) const;
    std::shared_ptr<Course> GetCourse(const std::string& CourseName, CourseType courseType) const;
    static ClassEventList GetEventListByClassCatogery(const ClassEventList& OriginList, ClassCatogery catogery);
    static ClassEventList GetEventListByEventName(const ClassEventList& OriginList, const std::string& EventName);
    static std::shared_ptr<const SingleClassEvent> GetClassEvent(const std::string& EventName, const ClassEventList& list);
    // A random target of the category; none when the table has no target of it.
    std::shared_ptr<const ClassTarget> selectClassTarget(ClassCatogery catogery) const;
    // A random poem; none when there is no poem.
    const AncientPoems* RandomSelectPoems() const;
    // A random student event of that kind (by its number); none when there is none.
    std::shared_ptr<const SingleClassEvent> GetStudentRandomEvent(int DetemineStudentEventValue) const;

    // The students' tables, loaded here for them.
    void LoadStudentMorningEvent();
    void LoadChattingEvent();
    // Every event the draw asks for, with at least one line; a missing one is logged. True if all are there.
    bool CheckStudentMorningEvent() const;

    std::shared_ptr<StudentMorningEvent> GetStudentMorningEvent(const std::string& group, const std::string& name) const;
    std::shared_ptr<StudentMorningEvent> GetStudentMorningEvent(const std::string& group, EventType type) const;
    // Draws the coming morning for every student of the class.
    void ArrangeTodayStudentMorningEvent();
    // Applies the night's gains and gives one line per morning entry. The lines of one morning are
    // one screen: no two students read the same part while another is left.
    std::vector<OneSentenceEventStr> GetStudentMorningOneSentenceEventStr();
    // The parts those lines are made of: a holiday's and a new school year's opening and doing (the
    // doing drawn first), the eve of the entrance exam's doing, and an ordinary night's opening
    // (drawn after the homework's line).
    static const std::vector<std::string> kHolidayOpenings, kHolidayDoings, kNewYearOpenings, kNewYearDoings, kExamEveDoings,
        kNightOpenings;

    // The knowledge of one lesson step.
    int Get单次知识获取() const;
    // The teaching progress of one lesson step.
    int Get单次进度获取() const;

    // ---- courses ----
    // The teacher's choice of a stage; half the progress carried over from the last stage joins it.
    void SetCurrenCourse(std::shared_ptr<Course> course);
    // The stage after the given one in the same subject; none after the last.
    std::shared_ptr<Course> GetTheNextLevelCourse(const Course& BeforeCourse) const;
    // Finishes the current stage: its subject moves on (or is done), its reward holds for good,
    // the progress past its limit is kept for the next choice, and no stage is current.
    void CourseUpgrade();
    // All three subjects are finished.
    bool CheckCourseIsComplete() const { return yuwenCourseFinish && shuxueCourseFinish && yinyuCourseFinish; }
    bool IsCourseFinished(CourseType type) const;

    // The event list of a kind.
    ClassEventList& EventListOf(ClassEventType type);

    // ---- the texts of class events: bracketed keys filled from today's lesson ----
    // A description, by the class rules (replacements lose their spaces).
    std::string ClassSentenceConvert(const std::string& sentence, const SingleProcess& process) const;
    // An option's label or result, by the option rules (keys lose their spaces); either may be none.
    std::string OptionSentenceConvert(const std::string& sentence, const Options* option, const SingleProcess* process) const;
    std::string GetConvertString(const std::string& key, const SingleProcess& process) const;
    std::string GetConvertString(const std::string& key, const Options* option, const SingleProcess* process) const;
    // The value of one item of the option's effect string; "无此词条！" without it.
    std::string GetEffectValue(const std::string& key, const Options& option) const;
    // A short graded summary of an option's effect.
    static std::string GetOptionEffectStr(const Options& option);
    // A name of the pool that is not the writer of today's target (unless the pool holds only him).
    std::string PickFromPool(const std::vector<std::string>& pool, int draw) const;

    // ---- lesson building: today's steps, drawn when the teacher begins ----
    // The current stage's lesson; false (and nothing drawn) without a stage or with a stage
    // that names no category.
    bool DoArrangeTodayClass();
    // A lesson of the category: an introduction, three distinct contents and two good student
    // events of every class, the last five shuffled. Opens the lesson screen.
    void ArrangeTodayClass(ClassCatogery catogery, CourseType classType);
    // That lesson, its good student events from `studentEvents`, without opening anything.
    void BuildTodayClass(ClassCatogery catogery, CourseType classType, ClassCatogery studentEvents);
    // A review lesson: everything, student events included, of the review category.
    void ArrangeTodayReviewEvent();
    void DoArrangeTodayReviewEvent(ClassCatogery catogery, CourseType classType);
    // A small exam with these papers: handing out, two working steps, the end and the results.
    void ArrangeTodayExamEvent(const ReviewInfo& reviewInfo);
    void DoArrangeTodayExamEvent(const ReviewInfo& reviewInfo);
    // A first day's lesson: an introduction and three contents of the category. Nothing in the
    // day's rules opens it (the very first lesson is an ordinary one).
    void ArrangeFirstDayClass(ClassCatogery catogery);
    static std::vector<SingleProcess> RandomSort(const std::vector<SingleProcess>& list);

    // ---- the effects of a chosen option ----
    void DoEffect(const Options& options, const SingleProcess& process);
    void SelectOption(const Options& options) { DoEffect(options, CurrentProcess); }
    // The seat-by-seat sequences, one seat every 0.2 s.
    void 获得知识(int value);
    void 获得好感度(int value);
    void 获得心情(int value);
    void 同学获得心情(int value, const std::string& StudentName);
    void 其余同学获得心情(int value, const std::string& StudentName);

    // ---- the manager's own stepping through today's lesson, and its seats ----
    // The classroom seats in seat order, and the board the stepping shows its steps on (both set
    // by the screen that holds them; a seat or board that is gone is skipped).
    std::vector<eng::Weak<StudentSit>> SitList;
    eng::Weak<ClassEventDisplayBoard> classEventDisplayBoard;
    void ClassBeggin();
    void SetClassBegginInfo();
    // The next step on the board, or the card lesson's end of class once the steps run out.
    void ClassContinue();
    void ClassOver();
    void ClearSitStudent();
    // The class takes the seats in order, student i on seat i; false when there are fewer seats.
    bool SitStudentImmidiatly();

    // ---- the test lesson: a stage's per-lesson reward for every student behind a cover ----
    void TestClassProcess(std::shared_ptr<Course> course);
    void DoCourseReward(const Course& course);

private:
    // The card system's class atmosphere changes by v (in a file of its own: the card tables'
    // student states and the seats' cannot share one file).
    static void ChangeClassAtmosphere(int v);
    // The paper's knowledge of today's small exam: its value times the papers used.
    int PaperKnowledge() const;
    enum class SeatGain { Knowledge, Favour, Mood };
    // Walks the seats: those `only` names (or all but `except`, or all) gain, 0.2 s apart.
    eng::Routine SeatSequence(SeatGain gain, int value, std::string only, std::string except);
};

}  // namespace game

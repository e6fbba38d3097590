// Lesson building: the steps of today's lesson, review or small exam, drawn when the teacher
// presses the begin button, so each step's student is one of this morning's class.
#include "core/EnumTable.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "core/ClassEventManager.h"
#include "ui/RandomTool.h"
#include "core/UIPanelManager.h"

namespace game {

namespace {

// Draws the steps of a lesson, review or small exam from the event lists and leaves them in
// TodayClassProcess with their target and category. BuildTodayClass serves both lessons and
// reviews; the small exam and the first day assemble their own sequences. Each process is put
// together in a local and moved in whole at the end, so the previous one stays until the new one
// is complete. The Arrange functions then ask the panel manager to open the lesson, while
// BuildTodayClass and the review and exam DoArrange functions only fill the state.
std::shared_ptr<const SingleClassEvent> RandomOf(const ClassEventList& list) {
    if (list.empty()) return nullptr;
    return list[eng::Random::Global().Index(list.size())];
}

// Steps for `count` distinct events of the list, in drawing order (all, in table order, when fewer).
std::vector<SingleProcess> Distinct(const ClassEventList& list, int count) {
    std::vector<SingleProcess> steps;
    for (int i : RandomTool::RandomOutFromList(count, static_cast<int>(list.size())))
        steps.emplace_back(list[i], "无");
    return steps;
}

// The category must match exactly: 通用 selects the events filed under 通用 and does not stand for
// every category.
ClassEventList GoodStudentEvents(const ClassEventList& all, ClassCatogery catogery) {
    ClassEventList good;
    for (const auto& e : all)
        if (e->RandomEventType == RandomEventType::学生好事件 && e->classCatogery == catogery) good.push_back(e);
    return good;
}

}  // namespace

// Drawing n numbers out of n gives each index once, so the result is a shuffled copy and the input
// keeps its order.
std::vector<SingleProcess> ClassEventManager::RandomSort(const std::vector<SingleProcess>& list) {
    std::vector<SingleProcess> out;
    const int n = static_cast<int>(list.size());
    for (int i : RandomTool::RandomOutFromList(n, n)) out.push_back(list[i]);
    return out;
}

bool ClassEventManager::DoArrangeTodayClass() {
    if (!CurrentCourse) {
        eng::Log::Warning("a lesson begun with no course stage chosen");
        return false;
    }
    auto catogery = ParseEnum<ClassCatogery>(CurrentCourse->CourseName);
    if (!catogery) {
        eng::Log::Warning("the course stage " + CurrentCourse->CourseName + " names no lesson category");
        return false;
    }
    ArrangeTodayClass(*catogery, CurrentCourse->courseType);
    return true;
}

// A full draw has six steps: one introduction, three content events and two good student events.
// Short lists give fewer, and a missing introduction is only logged.
void ClassEventManager::BuildTodayClass(ClassCatogery catogery, CourseType classType, ClassCatogery studentEvents) {
    thisClassType = classType;
    ClassProcess lesson;
    if (auto intro = RandomOf(GetEventListByClassCatogery(课堂介绍List, catogery)))
        lesson.AllProcess.emplace_back(intro, "无");
    else
        eng::Log::Warning("no lesson introduction of " + EnumString(catogery));
    std::vector<SingleProcess> rest = Distinct(GetEventListByClassCatogery(课堂内容List, catogery), 3);
    for (SingleProcess& s : Distinct(GoodStudentEvents(随机事件List, studentEvents), 2)) rest.push_back(std::move(s));
    // The introduction is already in place, so shuffling just the rest keeps it first.
    for (SingleProcess& s : RandomSort(rest)) lesson.AllProcess.push_back(std::move(s));
    lesson.ClassTarget = selectClassTarget(catogery);
    lesson.classCatogery = catogery;
    TodayClassProcess = std::move(lesson);
}

void ClassEventManager::ArrangeTodayClass(ClassCatogery catogery, CourseType classType) {
    // A course lesson's student events are those of every class.
    BuildTodayClass(catogery, classType, ClassCatogery::通用);
    // The panel opens after the draw because InClassPanelTemplate draws a lesson itself when it
    // finds the process empty.
    if (UIPanelManager* ui = UIPanelManager::Instantce.get()) ui->NewClassBeggin();
}

// Passing the category twice takes the student events from the review's own category instead of
// 通用. No panel is opened here, so InClassPanelTemplate can call this while it is building one.
void ClassEventManager::DoArrangeTodayReviewEvent(ClassCatogery catogery, CourseType classType) {
    BuildTodayClass(catogery, classType, catogery);
}

void ClassEventManager::ArrangeTodayReviewEvent() {
    DoArrangeTodayReviewEvent(ClassCatogery::复习, CourseType::复习课);
    if (UIPanelManager* ui = UIPanelManager::Instantce.get()) ui->ReviewBeggin(SelectCourseType::复习);
}

void ClassEventManager::DoArrangeTodayExamEvent(const ReviewInfo& reviewInfo) {
    thisClassType = CourseType::小测验课;
    TodayReviewInfo = reviewInfo;
    ClassProcess exam;
    // The exam keeps this order and is not shuffled. 做题中 is drawn twice independently, so both
    // steps may be the same event. A name without events is logged and skipped.
    for (const char* name : {"发卷", "做题中", "做题中", "测试结束", "测试成果"}) {
        if (auto e = RandomOf(GetEventListByEventName(开始之前List, name))) exam.AllProcess.emplace_back(e, "无");
        else eng::Log::Warning(std::string("no small-exam step ") + name);
    }
    exam.ClassTarget = selectClassTarget(ClassCatogery::小测验);
    exam.classCatogery = ClassCatogery::小测验;
    TodayClassProcess = std::move(exam);
}

void ClassEventManager::ArrangeTodayExamEvent(const ReviewInfo& reviewInfo) {
    DoArrangeTodayExamEvent(reviewInfo);
    if (UIPanelManager* ui = UIPanelManager::Instantce.get()) ui->ReviewBeggin(SelectCourseType::小测验);
}

// The first day has no student events, and its content steps stay in drawing order after the
// introduction: four steps at most.
void ClassEventManager::ArrangeFirstDayClass(ClassCatogery catogery) {
    ClassProcess lesson;
    if (auto e = RandomOf(GetEventListByClassCatogery(课堂介绍List, catogery))) lesson.AllProcess.emplace_back(e, "无");
    for (SingleProcess& s : Distinct(GetEventListByClassCatogery(课堂内容List, catogery), 3)) lesson.AllProcess.push_back(std::move(s));
    lesson.ClassTarget = selectClassTarget(catogery);
    lesson.classCatogery = catogery;
    TodayClassProcess = std::move(lesson);
    if (UIPanelManager* ui = UIPanelManager::Instantce.get()) ui->NewClassBeggin();
}

}  // namespace game

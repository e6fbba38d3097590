#pragma once
// The plain records of the lesson tables and of a lesson under way.
#include <memory>
#include <string>
#include <vector>

#include "core/ClassEventEnums.h"

namespace game {

class StudentInfo;

// One choice of a class event.
struct Options {
    std::string OptionName;     // the label, with placeholders
    std::string OptionDescript;
    int AtionConsum = 0;        // action points
    std::string OptionEffect;   // effect string
    std::string result;         // typed after the choice, with placeholders

    Options() = default;
    Options(std::string name, std::string descript, std::string effect, int cost, std::string resultText)
        : OptionName(std::move(name)), OptionDescript(std::move(descript)), AtionConsum(cost),
          OptionEffect(std::move(effect)), result(std::move(resultText)) {}
};

struct SingleClassEvent {
    ClassCatogery classCatogery = ClassCatogery::通用;
    game::ClassEventType ClassEventType = game::ClassEventType::开始之前;
    game::RandomEventType RandomEventType = game::RandomEventType::学生好事件;
    std::string EventName;
    std::string ClassDescript;
    std::vector<Options> OptionsList;
};

struct Question {
    QuestionType questionType = QuestionType::通用;
    std::string Content, WrongAnscer, TrueAnscer, TrueResponse, WrongResponse;
};

struct ClassTarget {
    std::string ClassTargetName;
    ClassCatogery targetType = ClassCatogery::通用;
    std::string Writer;
    std::vector<Question> QuestionList;  // file order

    ClassTarget() = default;
    ClassTarget(std::string name, ClassCatogery type, std::vector<Question> questions, std::string writer)
        : ClassTargetName(std::move(name)), targetType(type), Writer(std::move(writer)),
          QuestionList(std::move(questions)) {}
};

struct AncientPoems {
    std::string PoemsName, Writer, 问题, WrongAnscer, TrueAnscer;
};

// One step of a lesson: an event and the student it is about.
struct SingleProcess {
    std::shared_ptr<const SingleClassEvent> Event;
    std::string StudentName;

    SingleProcess() = default;
    // The name "无" stands for a student of the class drawn at random, once, here.
    SingleProcess(std::shared_ptr<const SingleClassEvent> event, std::string studentName);
};

// A whole lesson: the steps in showing order, its target and its category.
struct ClassProcess {
    std::vector<SingleProcess> AllProcess;
    std::shared_ptr<const game::ClassTarget> ClassTarget;
    ClassCatogery classCatogery = ClassCatogery::通用;
};

// The small exam being held.
struct ReviewInfo {
    SelectCourseType selectCourseType = SelectCourseType::小测验;
    std::string PaperName;  // goods name of the paper
    int CourseNo = 0;       // papers used
};

// One entry of a day's review plan.
struct TodaySelectCourse {
    SelectCourseType selectCourseType = SelectCourseType::复习;
    std::string GoodName;
};

// One student's result in the test lesson.
struct TestStudentValue {
    std::shared_ptr<StudentInfo> student;
    KnowlegeType knowlegeType = KnowlegeType::理解力;
    float StudentKnowlegeGain = 0;
    float StudentHappinessGain = 0;
    float StudentFavoriteGain = 0;
};

}  // namespace game

#pragma once
// One stage of a subject course, as the course table lists it. The records of the table are shared:
// the current stages point at them, so progress given to a current stage stays with its record.
#include <string>

#include "core/ClassEventEnums.h"
#include "core/SaveRanges.h"
#include "engine/nrbf/Bind.h"

namespace game {

class Course {
public:
    static constexpr const char* kRecordName = "Course";
    CourseType courseType = CourseType::语文课;
    static constexpr int kTopLevel = kCourseTopLevel;  // the last level of each subject's lessons
    int CourseLevel = 1;
    std::string CourseName;          // the ClassCatogery member whose events and targets the stage uses
    std::string CourseSingleReward;  // "key：number"
    std::string CourseFinishReward;  // "key：integer"
    int TeachProcess = 0;

    Course() = default;
    Course(CourseType type, int level, std::string name, std::string singleReward, std::string finishReward)
        : courseType(type), CourseLevel(level), CourseName(std::move(name)),
          CourseSingleReward(std::move(singleReward)), CourseFinishReward(std::move(finishReward)) {}

    // Progress needed to finish the stage: level × 50 + 50.
    int GetThisCourseProcessLimit() const { return CourseLevel * 50 + 50; }
    bool CheckUpgrade() const { return TeachProcess >= GetThisCourseProcessLimit(); }
    void GainTeachProcess(int value) { TeachProcess = kSavedTeachProcess.Add(TeachProcess, value); }
    // The finish reward, for good: a lasting bonus of the lessons or a gain of every student.
    void DoCourseEffect() const;
    // The number of the per-lesson reward ("理解力：1.5" gives "1.5").
    std::string GetCourseKnowlegeGain() const;
    // The rewards as the cards show them: "理解力：2" gives "理解力+2"; of the finish rewards,
    // "课堂进度增量：1" gives "教学进度增量+1", "学生自学能力：1" "自学能力+1" and "学习效率：1" "学习能力+100%"
    // (the figure the students' cards show in percent).
    std::string GetCourseRewardSTR() const;
    std::string GetCourseFinishRewardSTR() const;
    std::string GetTheNextRequire() const { return ""; }
    // The stage's name as the player reads it. Saves and the tables keep the category's member name;
    // a few stages are shown under a plainer name.
    static std::string ShownName(const std::string& courseName);
    std::string ShownName() const { return ShownName(CourseName); }

    // The saved members, in the file's order.
    template <class V>
    void Members(V& v) {
        v("courseType", courseType);
        v("CourseLevel", CourseLevel);
        v("CourseName", CourseName);
        v("CourseSingleReward", CourseSingleReward);
        v("CourseFinishReward", CourseFinishReward);
        v("TeachProcess", TeachProcess);
    }
};

}  // namespace game

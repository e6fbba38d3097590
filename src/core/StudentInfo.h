#pragma once
// One student of the class: name, sex, portrait, rank, qualities, values, home-visit record and
// chat-topic records, with the rules that change a student from day to day.
//
// Students are shared: the class list, the morning events, exam results and seats hold the same
// objects, so a record made before a new class replaced the old one still points at a live student.
#include <memory>
#include <string>
#include <vector>

#include "core/OrderedDictionary.h"
#include "core/ChattingEventType.h"
#include "core/EventType.h"
#include "core/KnowlegeType.h"
#include "core/Sex.h"
#include "core/StudentQuality.h"
#include "core/StudentRank.h"
#include "core/StudentValue.h"
#include "core/StudentHomeVisitSetting.h"
#include "engine/nrbf/Bind.h"

namespace game {

class StudentInfo {
public:
    static constexpr const char* kRecordName = "StudentInfo";
    std::string StudentName;
    Sex sex = Sex::男;
    int PortraitNo = 0;  // 0 is the face of the special students
    StudentRank studentRank = StudentRank::C;
    std::vector<std::shared_ptr<StudentQuality>> studentQualitise;
    int Patiant = 0;
    StudentValue studentValue;
    std::shared_ptr<StudentHomeVisitSetting> visitSetting;  // may be absent
    int 批评影响日期剩余Prite = 0;   // days left of being criticised (+40 to the event bias)
    int 侥幸心理日期剩余Prite = 0;   // days left of having got away with it (-40)
    OrderedDictionary<ChattingEventType, bool> EffectiveChattingTopicTypeList;  // working topics: found out yet?
    OrderedDictionary<ChattingEventType, int> ChattingTopicCount;

    // Class generation.
    StudentInfo(StudentRank rank, int portraitNo, std::string name, Sex sex,
                std::vector<std::shared_ptr<StudentQuality>> qualities);
    // Rank C, portrait 0, self-study 5, no home-visit record.
    StudentInfo(std::string name, Sex sex, std::vector<std::shared_ptr<StudentQuality>> qualities);
    StudentInfo() = default;

    // Day counters; writing one clears the other.
    int 批评影响日期剩余() const { return 批评影响日期剩余Prite; }
    void Set批评影响日期剩余(int v) {
        批评影响日期剩余Prite = v;
        侥幸心理日期剩余Prite = 0;
    }
    int 侥幸心理日期剩余() const { return 侥幸心理日期剩余Prite; }
    void Set侥幸心理日期剩余(int v) {
        侥幸心理日期剩余Prite = v;
        批评影响日期剩余Prite = 0;
    }
    StudentHomeVisitSetting& GetVisitSetting();

    // ---- queries ----
    float Get知识改变量() const;
    int Get每日心情提高() const;
    float Get自学能力() const;
    int Get事件影响率() const;
    float Get坦诚概率() const;
    float Get考试知识() const { return studentValue.知识; }
    int GetSelfStudy() const { return static_cast<int>(studentValue.自学能力); }
    void GetSelfStudy(int& selfStudy, int& dailyMood) const {
        selfStudy = GetSelfStudy();
        dailyMood = Get每日心情提高();
    }
    float GetCurrentHappiness() const { return studentValue.心情; }
    心情阶段 GetCurrentHappinessStat() const { return studentValue.HappinessStat; }
    float Get学习能力() const;
    float GetStudentHappinessStatEffect() const;
    std::string GetStudentHappinessStatEffectStr() const;
    int GetTopicTalkingTime(ChattingEventType type) const;
    float Get知识改变量(KnowlegeType) const { return 0; }
    float Get总纪律改变量() const { return 0; }
    float Get初始纪律() const { return 0; }
    float Get积极衰减() const { return 0; }
    float Get氛围衰减() const { return 0; }
    void FindEffectiveChattingTopic(ChattingEventType type);

    // ---- daily rules ----
    // Knowledge scaled by the effective learning ability, rounded to one decimal; returns the gain.
    float GainKownlege(float value);
    // Mood change with the qualities' chance of one more point; returns the change before clamping.
    int GainHappinessAndNoDisplay(int Value);
    // Favour, rounded to a whole point and kept within 0 to StudentValue::kMaxRelationship; returns
    // the value as announced.
    float GainRelationship(float value);
    float GainExamSkill(float value) const;
    // Self-study and the learning ability, each held within what a save holds.
    void GainStudentSelfStudy(float value);
    void GainStudentStudyEffectionStudy(float value);
    void Update知识改变量();
    // The night pass: counters down, the nightly mood change, self-study.
    void StudentDayPass();
    // The outcome of one day event.
    EventType Get单独事件() const;
    EventType Get交谈事件好坏(ChattingEventType topic) const;

    // The saved members, in the file's order.
    template <class V>
    void Members(V& v) {
        v("StudentName", StudentName);
        v("sex", sex);
        v("PortraitNo", PortraitNo);
        v("studentRank", studentRank);
        v("studentQualitise", studentQualitise);
        v("Patiant", Patiant);
        v("studentValue", studentValue);
        v("visitSetting", visitSetting);
        v("批评影响日期剩余Prite", 批评影响日期剩余Prite);
        v("侥幸心理日期剩余Prite", 侥幸心理日期剩余Prite);
        v("EffectiveChattingTopicTypeList", EffectiveChattingTopicTypeList);
        v("ChattingTopicCount", ChattingTopicCount);
    }

private:
    void DrawChattingTopics();
    void InitStudent();
};

}  // namespace game

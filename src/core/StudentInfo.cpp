/*
 * Creates a student and applies the changes to mood, knowledge, abilities and relationship. Sums
 * over the student's qualities give the starting values, the daily mood change and the odds of
 * events. Mood sets a stage, and the stage in turn scales knowledge and exam gains, so code that
 * changes the mood must call DetermineHappinessStat before those gains are worked out. The draws
 * here use the global generator, so adding or reordering one shifts the results of those after it.
 */
#include "core/StudentInfo.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/Player.h"
#include "core/SaveRanges.h"
#include "engine/Format.h"
#include "engine/Random.h"
#include "core/ClassEventManager.h"
#include "ui/RandomTool.h"

namespace game {

namespace {
eng::Random& Rng() { return eng::Random::Global(); }

HomeDistance DrawHomeDistance() {
    static const HomeDistance kDistances[] = {HomeDistance::路途遥远, HomeDistance::山路坎坷, HomeDistance::就在附近};
    // The upper bound is exclusive, so the index is 0, 1 or 2.
    return kDistances[Rng().Range(0, 3)];
}

// The one-decimal text form, read back: halves away from zero on the 7-digit decimal form.
float RoundOneDecimal(float v) { return std::strtof(eng::FormatOneDecimal(v).c_str(), nullptr); }
}  // namespace

// The qualities must be in place before the sums are taken, and studentValue must be set before
// InitStudent, which writes the mood into it. Knowledge bonuses that add up to 3 give 3 / 10 + 1 =
// 1.3.
StudentInfo::StudentInfo(StudentRank rank, int portraitNo, std::string name, Sex s,
                         std::vector<std::shared_ptr<StudentQuality>> qualities)
    : StudentName(std::move(name)), sex(s), PortraitNo(portraitNo), studentRank(rank), studentQualitise(std::move(qualities)) {
    批评影响日期剩余Prite = 0;
    侥幸心理日期剩余Prite = 0;
    DrawChattingTopics();
    // The qualities may take much from a student, but the abilities never go below none.
    studentValue = StudentValue(std::max(0.0f, Get知识改变量() + 1), std::max(0.0f, 2 * Get自学能力() + 5), Get每日心情提高());
    visitSetting = std::make_shared<StudentHomeVisitSetting>(DrawHomeDistance());
    InitStudent();
}

// The shorter form uses portrait 0, rank C and a fixed 5 in place of the self-study sum. It draws
// no home distance; GetVisitSetting does that when first asked.
StudentInfo::StudentInfo(std::string name, Sex s, std::vector<std::shared_ptr<StudentQuality>> qualities)
    : StudentName(std::move(name)), sex(s), PortraitNo(0), studentRank(StudentRank::C), studentQualitise(std::move(qualities)) {
    DrawChattingTopics();
    studentValue = StudentValue(std::max(0.0f, Get知识改变量() + 1), 5, Get每日心情提高());
    InitStudent();
}

// Picks one or two topics that work on this student, marked false until found, and starts a talk
// count of 0 for every topic. Without a ClassEventManager both lists stay empty.
void StudentInfo::DrawChattingTopics() {
    EffectiveChattingTopicTypeList.clear();
    ChattingTopicCount.clear();
    ClassEventManager* cem = ClassEventManager::Instance.get();
    if (!cem) return;
    const auto& topics = cem->ChattingEventList;
    int n = Rng().Range(1, 3);
    for (int index : RandomTool::RandomOutFromList(n, static_cast<int>(topics.size())))
        EffectiveChattingTopicTypeList.Add(topics[index].chattingEventType, false);
    for (const auto& t : topics) ChattingTopicCount.Add(t.chattingEventType, 0);
}

// The mood starts near the average of the positive anchors, or near 75 if there are none. Anchors
// 60 and 85 average 72.5, cut to 72, and the mood is drawn from 67 to 76.
void StudentInfo::InitStudent() {
    float sum = 0;
    int count = 0;
    for (const auto& q : studentQualitise)
        if (q && q->心情锚值 > 0) {
            sum += q->心情锚值;
            ++count;
        }
    int anchor = count > 0 ? static_cast<int>(sum / static_cast<float>(count)) : 75;
    studentValue.心情 = static_cast<float>(Rng().Range(anchor - 5, anchor + 5));
    studentValue.DetermineHappinessStat();
}

StudentHomeVisitSetting& StudentInfo::GetVisitSetting() {
    if (!visitSetting) visitSetting = std::make_shared<StudentHomeVisitSetting>(DrawHomeDistance());
    return *visitSetting;
}

float StudentInfo::Get知识改变量() const {
    float sum = 0;
    for (const auto& q : studentQualitise)
        if (q) sum += q->知识获得量增加;
    return sum / 10;
}

int StudentInfo::Get每日心情提高() const {
    float sum = 0;
    for (const auto& q : studentQualitise)
        if (q) sum += q->心态;
    return static_cast<int>(sum);
}

float StudentInfo::Get自学能力() const {
    float sum = 0;
    for (const auto& q : studentQualitise)
        if (q) sum += q->自学能力;
    return sum;
}

int StudentInfo::Get事件影响率() const {
    float sum = 0;
    for (const auto& q : studentQualitise)
        if (q) sum += q->事件影响率;
    return static_cast<int>(sum);
}

float StudentInfo::Get坦诚概率() const {
    float sum = 0;
    for (const auto& q : studentQualitise)
        if (q) sum += q->坦诚概率;
    return sum;
}

// Stage 7 is neutral and each stage away from it counts 0.1: a stored ability of 1.0 at stage 9
// gives 1.2.
float StudentInfo::Get学习能力() const {
    return studentValue.学习能力 + 0.1f * static_cast<float>(static_cast<int>(studentValue.HappinessStat) - 7);
}

float StudentInfo::GetStudentHappinessStatEffect() const {
    return 0.1f * static_cast<float>(static_cast<int>(studentValue.HappinessStat) - 7);
}

std::string StudentInfo::GetStudentHappinessStatEffectStr() const {
    int stage = static_cast<int>(studentValue.HappinessStat);
    if (stage == 7) return "无影响";
    if (stage > 7) return "学习能力+" + std::to_string((stage - 7) * 10) + "%";
    return "学习能力-" + std::to_string((7 - stage) * 10) + "%";
}

int StudentInfo::GetTopicTalkingTime(ChattingEventType type) const {
    const int* n = ChattingTopicCount.Find(type);
    return n ? *n : 0;
}

// Only marks a topic already on the list; a topic that does not work on the student is not added.
void StudentInfo::FindEffectiveChattingTopic(ChattingEventType type) {
    if (bool* found = EffectiveChattingTopicTypeList.Find(type)) *found = true;
}

// Returns the gain that was really kept, which is smaller than the computed one when the limit
// cuts it.
float StudentInfo::GainKownlege(float value) {
    // Knowledge is never below none nor beyond what a save holds, whatever the factors.
    float g = RoundOneDecimal(Get学习能力() * value);
    const float sum = studentValue.知识 + g;
    const float held = kSavedKnowledge.Add(studentValue.知识, g);
    // The difference is taken only when the limit stepped in; otherwise the rounded gain is
    // returned free of float subtraction error.
    if (held != sum) g = held - studentValue.知识;
    studentValue.知识 = held;
    return g;
}

float StudentInfo::GainRelationship(float value) {
    // The sum is made in double so that a large value cannot overflow an int before the clamp.
    // Halves round away from zero: 2.5 adds 3.
    const double favour = static_cast<double>(studentValue.好感度) + std::round(static_cast<double>(value));
    studentValue.好感度 = static_cast<int>(std::clamp(favour, 0.0, static_cast<double>(StudentValue::kMaxRelationship)));
    return value;
}

// The summed trait is the chance of one extra point in the direction of the change, so with 0.3 a
// change of -2 becomes -3 when the draw is below 0.3. Zero counts as a gain. The returned value
// includes the extra point.
int StudentInfo::GainHappinessAndNoDisplay(int Value) {
    float s = 0;
    if (Value < 0) {
        for (const auto& q : studentQualitise)
            if (q) s += q->心情降幅;
        if (Rng().Value() < s) Value -= 1;
    } else {
        for (const auto& q : studentQualitise)
            if (q) s += q->心情增幅;
        if (Rng().Value() < s) Value += 1;
    }
    studentValue.心情 += static_cast<float>(Value);
    studentValue.DetermineHappinessStat();
    return Value;
}

// Only computes the gain and stores nothing: at stage 5 the factor is 0.8, and 10 becomes 8.
float StudentInfo::GainExamSkill(float value) const {
    float factor = 1 + 0.1f * static_cast<float>(static_cast<int>(studentValue.HappinessStat) - 7);
    return RoundOneDecimal(factor * value);
}

void StudentInfo::GainStudentSelfStudy(float value) { studentValue.自学能力 = kSavedSelfStudy.Add(studentValue.自学能力, value); }

void StudentInfo::GainStudentStudyEffectionStudy(float value) {
    studentValue.学习能力 = kSavedStudyAbility.Add(studentValue.学习能力, value);
}

// Replaces the stored ability with the constructors' formula instead of adding to it.
void StudentInfo::Update知识改变量() { studentValue.学习能力 = std::max(0.0f, Get知识改变量() + 1); }

void StudentInfo::StudentDayPass() {
    if (批评影响日期剩余Prite >= 1) 批评影响日期剩余Prite -= 1;
    if (侥幸心理日期剩余Prite >= 1) 侥幸心理日期剩余Prite -= 1;
    int teacherBonus = 0;
    if (Player* p = Player::Instance.get()) teacherBonus = p->buffValue.同学每日心情增加;
    // Mood goes first, as the self-study gain below is scaled by the stage it sets.
    GainHappinessAndNoDisplay(Get每日心情提高() + teacherBonus);
    GainKownlege(studentValue.自学能力);
}

// A positive rate widens the good band and a negative one the bad band, by the same amount. At 40
// the draw runs from 0 to 139: below 55 is good, above 125 is bad. At 0 the second half applies,
// with 15 bad and 14 good results in 100.
EventType StudentInfo::Get单独事件() const {
    int a = Get事件影响率();
    if (批评影响日期剩余Prite >= 1)
        a += 40;
    else if (侥幸心理日期剩余Prite >= 1)
        a -= 40;
    if (a >= 1) {
        int r = Rng().Range(0, a + 100);
        if (r < a + 15) return EventType::好;
        if (r > a + 85) return EventType::坏;
        return EventType::一般;
    }
    int m = -a;
    int r = Rng().Range(0, m + 100);
    if (r < m + 15) return EventType::坏;
    if (r > m + 85) return EventType::好;
    return EventType::一般;
}

// Being on the list is enough, found or not; any other topic still goes well at a draw of 0.4 or
// less.
EventType StudentInfo::Get交谈事件好坏(ChattingEventType topic) const {
    if (EffectiveChattingTopicTypeList.ContainsKey(topic)) return EventType::好;
    return Rng().Value() > 0.4f ? EventType::一般 : EventType::好;
}

}  // namespace game

#pragma once
// The home visit's data and rules: the doorstep events, the parents' questions with their answers,
// the outdoor games, and the plain rules the visit screens follow (the judging of an answer, the
// placeholders of an answer, the parents' trust and the grade of a talk with its gains). The screens
// only call these, so the rules can be tried without a screen.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/EnumTable.h"
#include "core/EventType.h"
#include "core/OneSentenceEventStr.h"

namespace eng {
class Random;
}

namespace game {

class ShownLines;
class StudentInfo;
class StudentQuality;
class StudentHomeVisitSetting;
class ExamResult;

// The buttons the visit screens have: a doorstep event offers two priced options, a question
// as many answers as the talk box has answer buttons (the closing advice takes three of them).
constexpr int kWaitingOptionSlots = 2;
constexpr int kVisitAnswerSlots = 4;

// ---- doorstep events ----

struct WaitingOption {
    std::string OptionContent;
    int OptionConsum = 0;
    std::string OptionEffectContent;
    std::string OptionEffect;
};

struct WaitingEvent {
    std::string Content;
    EventType eventType = EventType::一般;
    std::vector<WaitingOption> waitingOptions;  // only for 坏 events
};

// What a doorstep effect string does: the trust it adds and the goods it gives.
struct WaitingEffect {
    int trust = 0;
    std::string goodName;
    int goodAmount = 0;
};
// Reads "无", "信任值：N" or "物品：name，n"; any other key does nothing. False when the string is
// none of these forms (a data fault).
bool ParseWaitingEffect(const std::string& effect, WaitingEffect& out);

// The event shown when the data holds none: a quiet welcome.
const WaitingEvent& FallbackWaitingEvent();

// ---- parents' questions ----

struct VisitEventResponse {
    std::string OptionContent;
    bool OptionEffect = false;
    std::string ResponseRight;
    std::string ResponseFalse;
    std::string Effect;
};

struct VisitEvent {
    std::string VisitEventType;
    std::string VisitEventContent;
    std::vector<VisitEventResponse> ResponseList;
};

// The four question kinds judged against the student's record.
bool IsFactQuestion(const std::string& visitEventType);

struct VisitJudgement {
    bool right = false;
    int trust = 0;  // 40 or 0
};
// The judging table of an answer; `record` may be absent (nothing recorded).
VisitJudgement JudgeVisitResponse(const std::string& visitEventType, const VisitEventResponse& answer,
                                  const StudentHomeVisitSetting* record);

// An answer's mood effect: "无" or "心情：N". False when the string is neither.
bool ParseVisitEffect(const std::string& effect, int& mood);
// The line a doorstep effect shows: the student's name and the mood's change with its sign
// ("小明心情+3", "小明心情-4").
std::string MoodChangeLine(const std::string& name, int mood);

// The texts an answer placeholder becomes when the game knows nothing to put there.
namespace visitfallback {
constexpr const char* kNoGoodQuality = "一时说不上有什么特别的长处";
constexpr const char* kNoOtherGoodQuality = "样样都拔尖，挑不出一点不好";
constexpr const char* kNoBadQuality = "没啥明显的缺点";
constexpr const char* kNoOtherBadQuality = "身上的小毛病一个不落";
constexpr const char* kNoExam = "还没考过试";
}  // namespace visitfallback

// What an answer placeholder of the whole text becomes for the student; any other text comes back
// unchanged. `qualities` is the catalogue and `exams` the last term exam's results; a placeholder
// with nothing to draw from gives its fixed text above, never a draw from an empty list.
std::string ConvertVisitOption(const std::string& text, const StudentInfo& student,
                               const std::vector<std::shared_ptr<StudentQuality>>& qualities,
                               const std::vector<ExamResult>& exams, eng::Random& random);

// ---- the talk's trust and result ----

// The parents' trust line after the student's name.
std::string ParentTrustLine(int trust);
// The grade 1 to 4 of a talk by the trust reached.
int VisitGrade(int trust);
// The parents' words at the end, by grade.
std::string VisitGradeWords(const std::string& name, int grade);
// The talk's opening line (the child sitting by) and the teacher's closing question before the
// advice, each said in one of a few wordings: `variant` is taken round their number.
constexpr size_t kVisitOpeningVariants = 4;
constexpr size_t kVisitClosingVariants = 4;
std::string VisitOpeningLine(const StudentInfo& student, size_t variant);
std::string VisitClosingLine(const std::string& name, size_t variant);
// The three pieces of advice the teacher may give.
extern const char* const kVisitAdvice[3];
// Applies the advice's raise to the student by the grade and the teacher's fame and returns the
// result text; an advice that is none of the three changes nothing and gives an empty text.
std::string ApplyVisitAdvice(StudentInfo& student, const std::string& advice, int grade, int fame, eng::Random& random);
// The fame bonus in percent to one decimal, written without a trailing zero (310 gives "12.4",
// 208 gives "8.3", 250 gives "10").
std::string FameBonusText(int fame);

// ---- the visit screen's lines ----

// The fame stage shown beside the fame.
std::string FameStageText(int fame);

// ---- outdoor games ----

enum class OutsideActivityType : int { 老鹰抓小鸡 = 0, 跳大绳 = 1, 拔河 = 2, 踢毽子 = 3 };

template <>
struct EnumTable<OutsideActivityType> {
    static constexpr EnumEntry<OutsideActivityType> entries[] = {{"老鹰抓小鸡", OutsideActivityType::老鹰抓小鸡},
                                                                 {"跳大绳", OutsideActivityType::跳大绳},
                                                                 {"拔河", OutsideActivityType::拔河},
                                                                 {"踢毽子", OutsideActivityType::踢毽子}};
};

// One outcome line split into its text and its mood change; false when the line has no "；" or its
// effect item no "：" (or a 心情 value that is not a whole number).
bool SplitOutsideResult(const std::string& line, std::string& text, std::string& key, int& mood);

struct OutsideActivity {
    std::string ActivityName;
    int ActionConsum = 0;
    int MatetialConsum = 0;
    std::vector<std::string> NormalResults;
    std::vector<std::string> GoodResults;
    std::vector<std::string> BadResults;

    // One student's outcome: drawn by the student's day-event draw, a line of that kind, its mood
    // change applied; the line with the name filled in. The line is drawn as the morning's are:
    // `shown` holds the lines this game's screen has given, and a line (a role) goes to one child
    // only while the kind has another left. The line ends with "。".
    OneSentenceEventStr DoThisActivity(StudentInfo& student, ShownLines* shown = nullptr) const;
    // The same with the outcome given (the draw is the student's own).
    OneSentenceEventStr DoThisActivity(StudentInfo& student, EventType outcome, eng::Random& random,
                                       ShownLines* shown = nullptr) const;
    // The game of the whole class, the students in turn, and the lines their one screen shows.
    std::vector<OneSentenceEventStr> DoForEveryone(const std::vector<std::shared_ptr<StudentInfo>>& students) const;
};

// The tables as the loaders read them, from "XmlSetting/<file>"; each appends to its list, logs
// every record it refuses (naming the file, the record and the value) and keeps the rest.
void ReadWaitingEvents(const std::string& file, std::vector<WaitingEvent>& into);
void ReadVisitEvents(const std::string& file, std::vector<VisitEvent>& into);
void ReadOutsideActivities(const std::string& file, std::vector<OutsideActivity>& into);

// The line of an outcome whose list is empty in the data.
constexpr const char* kOutsideFallbackLine = "[同学]在一旁看大家玩，也跟着乐呵了一阵。";

}  // namespace game

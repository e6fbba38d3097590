/*
 * Turns the text-driven rules of a home visit into values and sentences: effect strings are
 * parsed, answers are judged against the student's visit record, option placeholders are filled
 * in, and the parents' trust and the chosen advice become a result. VisitGrade maps trust to 1 to
 * 4, the scale that VisitGradeWords and ApplyVisitAdvice work on. The outdoor part picks a result
 * line by outcome, splits off its mood change, applies it to the student and returns the sentence
 * to show. Nothing here keeps changing state between calls; students and out-parameters are
 * modified in place.
 */
#include "core/HomeVisitRules.h"

#include <algorithm>
#include <cmath>

#include "core/LoadXml.h"
#include "core/SaveRanges.h"
#include "core/ShownLines.h"
#include "engine/Format.h"
#include "engine/Random.h"
#include "engine/Utf8.h"
#include "core/ExamResult.h"
#include "core/StudentInfo.h"
#include "core/StudentQuality.h"
#include "core/StudentHomeVisitSetting.h"

namespace game {

namespace {

const char* kColon = "：";

// "key：value" split at the first full-width colon; false without one.
bool KeyValue(const std::string& item, std::string& key, std::string& value) {
    size_t at = item.find(kColon);
    if (at == std::string::npos) return false;
    key = item.substr(0, at);
    // The full-width colon takes three bytes in UTF-8, so the value starts after the whole
    // separator. Later colons stay in the value.
    value = item.substr(at + std::string(kColon).size());
    return true;
}

bool Good(const StudentQuality& q) { return q.GetQualityLevel() == StudentQualityLevel::GoodQuality; }

bool Has(const StudentInfo& s, const std::string& name) {
    for (const auto& q : s.studentQualitise)
        if (q && q->QualityName == name) return true;
    return false;
}

std::string Pick(const std::vector<std::string>& from, const char* fallback, eng::Random& random) {
    // An empty list returns before the generator is asked for an index, so no draw is spent and
    // the lookup below has at least one element.
    if (from.empty()) return fallback;
    return from[static_cast<size_t>(random.Index(from.size()))];
}

}  // namespace

// ---------------------------------------------------------------- doorstep

bool ParseWaitingEffect(const std::string& effect, WaitingEffect& out) {
    // Cleared first, and filled only after the checks have passed, so a refused string leaves the
    // default effect behind. "信任值：5" sets trust to 5 and "无" is accepted as no effect.
    out = {};
    if (effect == "无") return true;
    std::string key, value;
    if (!KeyValue(effect, key, value)) return false;
    if (key == "信任值") {
        auto n = ParseXmlInt(value);
        if (!n) return false;
        out.trust = *n;
        return true;
    }
    if (key == "物品") {
        auto parts = eng::utf8::Split(value, "，");
        // Goods need exactly a name and a count: "物品：苹果，2" gives two 苹果. A missing name, an extra
        // comma or a count below 1 refuses the whole effect.
        if (parts.size() != 2 || parts[0].empty()) return false;
        auto n = ParseXmlInt(parts[1]);
        if (!n || *n <= 0) return false;
        out.goodName = parts[0];
        out.goodAmount = *n;
        return true;
    }
    return true;  // a key no one reads: nothing happens
}

const WaitingEvent& FallbackWaitingEvent() {
    // Static, so the returned reference stays valid for the rest of the program.
    static const WaitingEvent e{"[同学]的家长早早地等在院门口，笑着把你迎进了屋。", EventType::一般, {}};
    return e;
}

// ---------------------------------------------------------------- questions

bool IsFactQuestion(const std::string& t) {
    // The same strings serve as keys for GetHomeVisitBool in JudgeVisitResponse, so renaming one
    // here also changes which fact is looked up.
    return t == "问作业偷懒情况" || t == "问是否迟到过" || t == "问有没有补课过" || t == "问有没有交谈过";
}

// Two ways of judging: a fact question compares the answer's flag with the record, while for other
// questions the flag itself says whether the answer is right. A right answer earns 40 and a wrong
// one 0, apart from the quiet "no" below.
VisitJudgement JudgeVisitResponse(const std::string& type, const VisitEventResponse& answer, const StudentHomeVisitSetting* record) {
    if (!IsFactQuestion(type)) return {answer.OptionEffect, answer.OptionEffect ? 40 : 0};
    // Without a record the fact counts as false, so "yes" is judged wrong and "no" right.
    const bool fact = record && record->GetHomeVisitBool(type);
    if (answer.OptionEffect != fact) return {false, 0};
    // Saying "no" about extra lessons or a talk that never happened is right, but earns nothing.
    const bool quietNo = (type == "问有没有补课过" || type == "问有没有交谈过") && !fact;
    return {true, quietNo ? 0 : 40};
}

std::string MoodChangeLine(const std::string& name, int mood) {
    return name + "心情" + (mood > 0 ? "+" : "") + std::to_string(mood);
}

// Stricter than ParseWaitingEffect: a key other than 心情 is refused here, not ignored. On failure
// mood stays 0.
bool ParseVisitEffect(const std::string& effect, int& mood) {
    mood = 0;
    if (effect == "无") return true;
    std::string key, value;
    if (!KeyValue(effect, key, value) || key != "心情") return false;
    auto n = ParseXmlInt(value);
    if (!n || *n < -100 || *n > 100) return false;  // the mood's scale is 100
    mood = *n;
    return true;
}

// The whole text has to equal a placeholder; one embedded in a longer sentence is returned
// unchanged, like ordinary text.
std::string ConvertVisitOption(const std::string& text, const StudentInfo& s,
                               const std::vector<std::shared_ptr<StudentQuality>>& qualities, const std::vector<ExamResult>& exams,
                               eng::Random& random) {
    // Takes the first match in the student's own order, without a random draw, so repeated calls
    // for the same student agree.
    auto firstOwn = [&](bool good, const char* fallback) -> std::string {
        for (const auto& q : s.studentQualitise)
            if (q && Good(*q) == good) return q->QualityName;
        return fallback;
    };
    auto otherOf = [&](bool good, const char* fallback) {
        std::vector<std::string> pool;
        for (const auto& q : qualities) {
            // Qualities the student already has are left out, so that an option offered as wrong
            // cannot turn out to be true.
            if (!q || Good(*q) != good || Has(s, q->QualityName)) continue;
            if (good && q->QualityName == "三好学生") continue;
            pool.push_back(q->QualityName);
        }
        return Pick(pool, fallback, random);
    };
    const StudentValue& v = s.studentValue;
    if (text == "[好品质]") return firstOwn(true, visitfallback::kNoGoodQuality);
    if (text == "[随机其它好品质]") return otherOf(true, visitfallback::kNoOtherGoodQuality);
    if (text == "[正确缺点]") return firstOwn(false, visitfallback::kNoBadQuality);
    if (text == "[错误缺点]") return otherOf(false, visitfallback::kNoOtherBadQuality);
    // Each right and wrong pair shares one threshold with the words swapped, so the two options
    // always contradict each other. At exactly 1.3f the right answer is 学习能力一般 and the wrong one
    // 学习能力很强. A threshold has to change in both lines of its pair.
    if (text == "[学习能力正确答案]") return v.学习能力 > 1.3f ? "学习能力很强" : "学习能力一般";
    if (text == "[学习能力错误答案]") return v.学习能力 <= 1.3f ? "学习能力很强" : "学习能力一般";
    if (text == "[自学能力正确答案]") return v.自学能力 > 20 ? "自学能力很强" : "自学能力一般";
    if (text == "[自学能力错误答案]") return v.自学能力 <= 20 ? "自学能力很强" : "自学能力一般";
    if (text == "[心态正确答案]") return v.心态 > 2 ? "心态很好" : "心态一般";
    if (text == "[心态错误答案]") return v.心态 > 2 ? "心态一般" : "心态很好";
    if (text == "[考试成绩]") {
        for (const auto& r : exams)
            if (r.student && r.student->StudentName == s.StudentName) return EnumString(r.examRank);
        return visitfallback::kNoExam;
    }
    if (text == "[随机其它成绩]") {
        // These words must match EnumString's text exactly, or the erase below removes nothing and
        // the student's real rank could be offered as another one. Every exam result of the
        // student is removed, not just the first; without a result all five remain.
        std::vector<std::string> pool{"不及格", "中等", "优秀", "及格", "良好"};
        for (const auto& r : exams)
            if (r.student && r.student->StudentName == s.StudentName) std::erase(pool, EnumString(r.examRank));
        return Pick(pool, visitfallback::kNoExam, random);
    }
    return text;
}

// ---------------------------------------------------------------- trust and result

std::string ParentTrustLine(int trust) {
    if (trust >= 100) return "家长目前觉得你说的就是真理。";
    if (trust >= 70) return "家长目前对你非常信任。";
    if (trust >= 30) return "家长目前还是比较信任你。";
    return "家长目前对你将信将疑。";
}

// Uses the same limits as ParentTrustLine, so the line shown and the grade agree: 69 gives grade 2
// and 70 gives grade 3. Change both together.
int VisitGrade(int trust) {
    if (trust >= 100) return 4;
    if (trust >= 70) return 3;
    if (trust >= 30) return 2;
    return 1;
}

std::string VisitGradeWords(const std::string& name, int grade) {
    switch (grade) {
        case 4: return name + "家长目前觉得你说的就是真理，他们把你的建议铭记于心，并且尽自己的全部努力去执行。这次家访成果实在是丰厚。";
        case 3: return name + "家长目前对你非常信任，你说的建议他们非常重视，他们打算未来下大功夫去教育自己的孩子。这次家访的成果很好啊。";
        case 2: return name + "家长目前还是比较信任你，所以你提到的建议家长也比较重视，并且打算在家庭教育上下点功夫。这次家访看来成果还行。";
        // Grade 1, and any value outside 2 to 4, ends in the doubtful wording below.
        default: break;
    }
    return "因为" + name + "家长目前对你将信将疑，所以你说的这些建议家长虽然嘴上答应，但是心里好像没有太当回事。这次家访看来是成果一般。";
}

std::string VisitOpeningLine(const StudentInfo& s, size_t variant) {
    // The array takes its size from the constant, so raising the constant without adding a line
    // leaves a null pointer at the end for the modulo to reach.
    static const char* const lines[kVisitOpeningVariants] = {
        "安静地坐在一旁，祈祷你不要说太多他的坏话。", "端端正正地坐在小板凳上，两只手紧紧攥着衣角。",
        "给你倒了一碗水，就坐在门槛边上，竖着耳朵听大人说话。", "坐在一旁低着头，时不时偷偷看你一眼。"};
    return s.StudentName + ForSex(lines[variant % kVisitOpeningVariants], s.sex);
}

std::string VisitClosingLine(const std::string& name, size_t variant) {
    switch (variant % kVisitClosingVariants) {
        case 0:
            return "你和" + name + "家长的谈话快要结束了。你说家里的教育和学校一样重要，" + name + "哪方面最需要家里多帮一把呢？";
        case 1: return "天色不早了，临走前你想给" + name + "家长提一条建议：" + name + "最该在哪方面下功夫？";
        case 2: return "聊到最后，你请" + name + "家长在家里也多上点心。要说" + name + "最需要提高的，是哪一方面呢？";
        default: return "谈话快结束了，" + name + "的家长问你：孩子在家里该从哪方面多用点劲？";
    }
}

// The order matters: ApplyVisitAdvice tells by position which of the three values to raise.
const char* const kVisitAdvice[3] = {"提高学习能力", "提高自学能力", "提高心态"};

std::string FameBonusText(int fame) {
    // fame / 2500 as a percentage is fame / 25: four hundredths a point, rounded to tenths.
    const long long tenths = (static_cast<long long>(std::max(fame, 0)) * 4 + 5) / 10;
    return std::to_string(tenths / 10) + (tenths % 10 ? "." + std::to_string(tenths % 10) : "");
}

// Raises one lasting value and returns the line reporting it; advice that matches none of the
// three changes nothing and returns an empty string. With grade 3 and fame 1250 the factor c is
// 1.5, so self-study is raised by 8 * 3 * 1.5 = 36.
std::string ApplyVisitAdvice(StudentInfo& s, const std::string& advice, int grade, int fame, eng::Random& random) {
    const float c = 1.0f + static_cast<float>(fame) / 2500.0f;
    const std::string bonus = FameBonusText(fame);
    const std::string& name = s.StudentName;
    if (advice == kVisitAdvice[0]) {
        // The ability is stored as a fraction but reported in percent: grade 3 at fame 1250 adds
        // 0.135, and the line drops the decimals of 13.5 to show 13%.
        s.studentValue.学习能力 = kSavedStudyAbility.Add(s.studentValue.学习能力, 3.0f * grade / 100.0f * c);
        return name + "同学的学习能力永久提高" + std::to_string(static_cast<int>(3.0f * grade * c)) + "%（名声加成+" + bonus + "%）";
    }
    if (advice == kVisitAdvice[1]) {
        // Cut to a whole number before it is added, so the amount passed to Add is the one the
        // line names.
        int v = static_cast<int>(8.0f * grade * c);
        s.studentValue.自学能力 = kSavedSelfStudy.Add(s.studentValue.自学能力, static_cast<float>(v));
        return name + "同学的自学能力永久提高" + std::to_string(v) + "（名声加成+" + bonus + "%）";
    }
    if (advice == kVisitAdvice[2]) {
        // The lowest grade asks for one point without drawing; higher grades draw with the grade
        // as the upper argument. Fame plays no part, as the line says.
        int g = grade < 2 ? 1 : random.Range(1, grade);
        // The rise stops where a save's range does; the line tells what was gained.
        const int before = s.studentValue.心态;
        s.studentValue.心态 = kSavedAttitude.Add(before, g);
        g = s.studentValue.心态 - before;
        return name + "同学的心态永久提高" + std::to_string(g) + "（无名声加成）";
    }
    return {};
}

std::string FameStageText(int fame) {
    // Each limit belongs to the stage above it: 199 is still 默默无名, 200 is 小有名气.
    if (fame < 200) return "（默默无名）";
    if (fame < 600) return "（小有名气）";
    if (fame < 1000) return "（声名鹊起）";
    if (fame < 1500) return "（赫赫有名）";
    return "（家喻户晓）";
}

// ---------------------------------------------------------------- outdoor games

bool SplitOutsideResult(const std::string& line, std::string& text, std::string& key, int& mood) {
    // Expects "text；key：value", so "玩得很开心；心情：5" yields the text, 心情 and 5. Another key succeeds
    // with mood 0. On failure text and key may already have been overwritten, so the caller has to
    // reset them.
    mood = 0;
    size_t at = line.find("；");
    if (at == std::string::npos) return false;
    text = line.substr(0, at);
    std::string item = line.substr(at + std::string("；").size()), value;
    if (!KeyValue(item, key, value)) return false;
    if (key != "心情") return true;
    auto n = ParseXmlInt(value);
    if (!n) return false;
    mood = *n;
    return true;
}

OneSentenceEventStr OutsideActivity::DoThisActivity(StudentInfo& student, ShownLines* shown) const {
    return DoThisActivity(student, student.Get单独事件(), eng::Random::Global(), shown);
}

OneSentenceEventStr OutsideActivity::DoThisActivity(StudentInfo& student, EventType outcome, eng::Random& random,
                                                    ShownLines* shown) const {
    // Any outcome other than 好 or 坏 draws from the normal results.
    const std::vector<std::string>& lines = outcome == EventType::好 ? GoodResults : outcome == EventType::坏 ? BadResults : NormalResults;
    std::string text = kOutsideFallbackLine, key;
    int mood = 0;
    // With no lines for the outcome, the fallback sentence is used and the mood stays as it was;
    // the outcome is still returned.
    if (!lines.empty()) {
        const size_t drawn = static_cast<size_t>(random.Index(lines.size()));
        const std::string& line = shown ? shown->Take(lines, drawn) : lines[drawn];
        // The loader refuses a line without its separators; one that slips through shows whole.
        if (!SplitOutsideResult(line, text, key, mood)) text = line, key.clear();
        if (key == "心情") student.GainHappinessAndNoDisplay(mood);
    }
    text = eng::utf8::ReplaceAll(text, "[同学]", student.StudentName);
    static const std::vector<std::string> kStops = {"。", "！", "？", "…"};
    bool stopped = false;
    // The stops are multi-byte characters, so the tail is compared as a string, not as a single
    // char. The length check comes first because the subtraction would wrap around on a shorter
    // text.
    for (const std::string& stop : kStops) stopped = stopped || (text.size() >= stop.size() && text.compare(text.size() - stop.size(), stop.size(), stop) == 0);
    if (!stopped) text += "。";
    return {text, outcome};
}

std::vector<OneSentenceEventStr> OutsideActivity::DoForEveryone(const std::vector<std::shared_ptr<StudentInfo>>& students) const {
    std::vector<OneSentenceEventStr> lines;
    ShownLines shown;  // the lines of this one screen
    // Null students are skipped, so the result can be shorter than the input and its indexes need
    // not match. One ShownLines is passed along for all students.
    for (const auto& s : students)
        if (s) lines.push_back(DoThisActivity(*s, &shown));
    return lines;
}

}  // namespace game

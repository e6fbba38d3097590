/*
 * Applies a course's finish reward to the class or its students and words the rewards for display.
 * A reward is a single string, split at its first full-width colon into a key and a value.
 * DoCourseEffect acts on the key, while the text methods only reword the string. The keys are
 * spelled out in both places, so renaming one means changing both.
 */
#include "core/Course.h"

#include <string_view>
#include <utility>

#include "core/GameManager.h"
#include "core/LoadXml.h"
#include "engine/Log.h"
#include "core/ClassEventManager.h"

namespace game {

namespace {

const std::string kColon = "：";

// Turns each colon into a plus, so "A：5" becomes "A+5". The colon is several bytes long, hence the
// step by its size.
std::string ReplaceColons(const std::string& s) {
    std::string out;
    size_t start = 0;
    for (size_t at = s.find(kColon); at != std::string::npos; at = s.find(kColon, start)) {
        out.append(s, start, at - start).push_back('+');
        start = at + kColon.size();
    }
    return out.append(s, start, std::string::npos);
}

}  // namespace

std::string Course::ShownName(const std::string& courseName) {
    static constexpr std::pair<std::string_view, std::string_view> kShown[] = {
        {"方程式", "简易方程"},
        {"英语音标", "字母与发音"},
    };
    for (const auto& [member, shown] : kShown)
        if (courseName == member) return std::string(shown);
    return courseName;
}

// A reward without a colon or with an unknown key does nothing.
void Course::DoCourseEffect() const {
    size_t at = CourseFinishReward.find(kColon);
    if (at == std::string::npos) return;
    std::string key = CourseFinishReward.substr(0, at);
    std::optional<int> value = ParseXmlInt(CourseFinishReward.substr(at + kColon.size()));
    if (!value) {
        eng::Log::Warning("course " + CourseName + ": the finish reward \"" + CourseFinishReward + "\" has no whole number");
        return;
    }
    if (key == "课堂进度增量" || key == "知识获取量") {
        ClassEventManager* m = ClassEventManager::Instance.get();
        if (!m) return;
        // A reference, so the sum below is written back into the manager.
        int& bonus = key == "课堂进度增量" ? m->ClassProgressAdd : m->知识Buff;
        bonus = (key == "课堂进度增量" ? kSavedCourseProgressBonus : kSavedCourseKnowledgeBonus).Add(bonus, *value);
    } else if (key == "学生自学能力" || key == "学习效率") {
        GameManager* gm = GameManager::Instance.get();
        if (!gm) return;
        for (const auto& s : gm->StudentList) {
            if (key == "学生自学能力") s->GainStudentSelfStudy(static_cast<float>(*value));
            else s->GainStudentStudyEffectionStudy(static_cast<float>(*value));
        }
    }
}

// Gives the bare value, or an empty string when there is no colon.
std::string Course::GetCourseKnowlegeGain() const {
    size_t at = CourseSingleReward.find(kColon);
    return at == std::string::npos ? std::string() : CourseSingleReward.substr(at + kColon.size());
}

std::string Course::GetCourseRewardSTR() const { return ReplaceColons(CourseSingleReward); }
std::string Course::GetCourseFinishRewardSTR() const {
    // The lessons' progress goes by the name the class summary gives it, and the students' gains by
    // the names (and, for the learning ability, the percent) of their cards.
    const size_t at = CourseFinishReward.find(kColon);
    if (at != std::string::npos) {
        const std::string key = CourseFinishReward.substr(0, at), value = CourseFinishReward.substr(at + kColon.size());
        if (key == "课堂进度增量") return "教学进度增量+" + value;
        if (key == "学生自学能力") return "自学能力+" + value;
        // The value counts in hundreds of percent: 2 is shown as "学习能力+200%". Without a whole
        // number the general wording below is used.
        if (key == "学习效率")
            if (std::optional<int> v = ParseXmlInt(value)) return "学习能力+" + std::to_string(*v * 100) + "%";
    }
    return ReplaceColons(CourseFinishReward);
}

}  // namespace game

/*
 * Chooses what the morning leads to and which steps come before it, from the state passed in
 * alone. Nothing is saved here: when a review phase opens, the result carries a request to set the
 * matching first-time flag, and the caller has to store it or the guide shows again the next time.
 * Picking one line from a pool is also left to the caller.
 */
#include "lessons/DayEntry.h"

namespace game {

namespace {

DayEntryStep Say(std::vector<std::string> pool) { return {false, std::move(pool)}; }
DayEntryStep Guide(std::string text) { return {true, {std::move(text)}}; }

const char* kFirstDayLine = "同学们都到齐了，今天是开学第一天，我要加油给孩子们留下一个好印象啊。；对了，先想想给同学们上哪门课吧。";

// The day before the exam has one fixed line; the other phases get a pool of three.
DayEntryStep ReviewLine(TimeProcess phase) {
    if (phase == TimeProcess::中考前一天) return Say({"明天就是中考了，这是最后一课了啊。"});
    return Say({"开始带大家一起复习吧。", "不知道今天是给同学们讲解习题还是进行小测验呢。",
                "今天孩子们看起来都挺精神的，希望后面的复习一切顺利。"});
}

// The first morning of a review phase: its guide, then one of the phase's four lines.
void ReviewPhaseStart(DayEntry& e, const std::string& opening, const std::string& line1, const std::string& line2) {
    e.steps.push_back(Guide(opening + "；灵活安排复习内容，能够大量提高同学们的知识。；为了同学们中考取得好成绩，请继续加油吧！"));
    e.steps.push_back(Say({line1, line2, "不知道今天是给同学们讲解习题还是进行小测验呢。",
                           "今天孩子们看起来都挺精神的，希望后面的复习一切顺利。"}));
}

void NearExamReviewStart(const DayEntryState& s, DayEntry& e) {
    // A true flag means the guide was already given, so a plain review line is enough.
    if (s.FirstTimeToMiddleExam) {
        e.steps.push_back(ReviewLine(s.phase));
        return;
    }
    e.setFirstTimeToMiddleExam = true;
    ReviewPhaseStart(e, "距离中考只剩几天了，从现在开始进入复习阶段。", "快中考了，得带大家复习了啊。",
                     "中考也不远了，我都为孩子们紧张。");
}

}  // namespace

// The order of the tests decides. Exam day beats everything, and a current stage near the exam
// leads to a review instead of a lesson. With all courses complete near the exam and no current
// stage, the course branch is taken before the near-exam one, so FirstTimeCompleteCourse is the
// flag that counts.
DayEntry ChooseDayEntry(const DayEntryState& s) {
    DayEntry e;
    if (s.phase == TimeProcess::考试日) {
        e.entry = DayEntryKind::考试;
        e.steps.push_back(Say({"今天是考试日啊，希望同学们能取得一个自己满意的成绩。", "同学们的状态看起来还不错，那就准备开始考试吧。",
                               "嗯嗯，同学们都到齐了，是时候发卷子了。"}));
    } else if (s.stageCurrent && s.phase != TimeProcess::临近中考) {
        e.entry = DayEntryKind::上课;
        e.steps.push_back(Say({"嗯，看来同学们都到齐了，现在准备开始上课吧。", "好，是时候开始上课了。",
                               "呼，赶紧调整好上课状态，要开始上课了。", "今天孩子们看起来都挺精神的，希望后面的上课一切顺利。"}));
    } else if (s.stageCurrent) {
        e.entry = DayEntryKind::复习;
        NearExamReviewStart(s, e);
    } else if (s.coursesComplete) {
        e.entry = DayEntryKind::复习;
        if (s.FirstTimeCompleteCourse) {
            e.steps.push_back(ReviewLine(s.phase));
        } else {
            e.setFirstTimeCompleteCourse = true;
            ReviewPhaseStart(e, "恭喜你已经上完了所有课程，从现在开始进入复习阶段。", "所有的课程都上完了，终于到了复习阶段啊。",
                             "课上完了，说明中考也不远了啊。");
        }
    } else if (s.phase == TimeProcess::新游戏第一天) {
        e.entry = DayEntryKind::选课;
        e.steps.push_back(Say({kFirstDayLine}));
    } else if (s.phase == TimeProcess::第一年第一天) {
        e.entry = DayEntryKind::选课;
        e.steps.push_back(Say({kFirstDayLine}));
        e.steps.push_back(Guide("为了开始教学，你需要先选择讲课的科目。；一旦选择科目后，直到课程阶段完成为止都不能更换。；"
                                "不同科目完成后有不同的奖励，提高教学效果。；最开始建议先上语文课哦，那么去选择语文课吧！"));
    } else if (s.phase == TimeProcess::临近中考) {
        e.entry = DayEntryKind::复习;
        NearExamReviewStart(s, e);
    } else {
        e.entry = DayEntryKind::选课;
        e.steps.push_back(Say({"之前的课程内容完成了，新课该上哪门课呢？", "同学们到齐了，今天上课之前得选一下接下来的课程。"}));
    }
    return e;
}

}  // namespace game

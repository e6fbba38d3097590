// The data check of the lesson tables we ship: every loader reads them without a complaint, and
// they hold what lesson building, the board and its texts rely on.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "core/LoadXml.h"
#include "engine/Log.h"
#include "core/ClassEventManager.h"
#include "support/GameFixture.h"

using namespace game;

namespace {

// The lesson board offers two option buttons; the homework and farewell closings fill both.
constexpr size_t kOptionButtons = 2;

// Returns at least one piece: text without the separator comes back whole, and empty text gives
// one empty string. Callers can therefore read [0] freely but must check the size before [1]. The
// separator must not be empty, as it would match at the same place forever.
std::vector<std::string> Split(const std::string& s, const std::string& sep) {
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t at = s.find(sep); at != std::string::npos; at = s.find(sep, start)) {
        out.push_back(s.substr(start, at - start));
        // Steps over the separator by its length in bytes, because a full-width sign such as "："
        // takes several bytes in UTF-8.
        start = at + sep.size();
    }
    out.push_back(s.substr(start));
    return out;
}

// The bracketed keys of a text, by the scan the texts are filled with.
std::vector<std::string> Keys(const std::string& text) {
    std::vector<std::string> keys;
    std::string key;
    bool inside = false;
    // Going byte by byte is fine for Chinese text, since no byte of a multi-byte UTF-8 character
    // equals '[' or ']'.
    for (char c : text) {
        // Inside a bracket a second '[' is kept as part of the key, so "[a[b]" gives the key
        // "a[b", which the key checks then reject.
        if (!inside && c == '[') {
            inside = true;
            key.clear();
        } else if (inside && c == ']') {
            inside = false;
            keys.push_back(key);
        } else if (inside) {
            key += c;
        }
    }
    // A bracket left open is reported as a key that is in none of the key sets, so the placeholder
    // checks fail on it instead of passing over it.
    if (inside) keys.push_back("<unclosed>" + key);
    return keys;
}

// The numbers stop at 3 because each target is required to carry exactly three questions.
const std::set<std::string> kQuestionKeys = {"问题：1", "问题：2", "问题：3", "正确答案：1", "正确答案：2", "正确答案：3",
                                             "错误答案：1", "错误答案：2", "错误答案：3"};
// Keys a description may carry (the class rules that give a text).
bool DescriptionKey(const std::string& k) {
    static const std::set<std::string> keys = {"诗名", "名字", "诗人", "同学", "正确回复：1", "错误回复：1", "随机诗人"};
    return keys.count(k) || kQuestionKeys.count(k);
}
// Keys of the option rules that need no effect item.
bool OptionTextKey(const std::string& k) {
    static const std::set<std::string> keys = {"试卷名", "试卷", "诗名", "名字", "诗人", "作家", "同学", "随机诗人",
                                               "随机作家", "随机文言文作家", "正确回复：1", "正确回复：2", "正确回复：3",
                                               "错误回复：1", "错误回复：2", "错误回复：3"};
    return keys.count(k) || kQuestionKeys.count(k);
}
// Keys of the option rules that show the value of the option's own effect item.
const std::set<std::string> kEffectValueKeys = {"教学进度", "知识", "心情", "好感度", "同学心情",
                                                "同学好感度", "同学状态转变", "其余同学心情", "氛围"};
// Every key the effect language reads; those after the first eleven take no value.
const std::set<std::string> kEffectKeys = {"知识", "心情", "好感度", "同学心情", "其余同学心情", "同学好感度", "同学幸福感",
                                           "教学进度", "氛围", "布置少作业", "布置多作业", "同学状态转变", "知识每天"};

// The keys of a text written between quotation marks, as in “[问题：1]”.
std::vector<std::string> QuotedKeys(const std::string& text) {
    std::vector<std::string> keys;
    // Each mark is a three-byte quotation mark plus a one-byte bracket, so both are 4 bytes long.
    const std::string open = "“[", close = "]”";
    for (size_t at = text.find(open); at != std::string::npos; at = text.find(open, at + 1)) {
        size_t end = text.find(']', at);
        // Counts a key only if the closing quotation mark follows the bracket directly. For “[名字]”
        // the match is at 0 and the bracket ends at byte 10, so the key is the 6 bytes from byte
        // 4.
        if (end != std::string::npos && text.compare(end, close.size(), close) == 0)
            keys.push_back(text.substr(at + open.size(), end - at - open.size()));
    }
    return keys;
}

bool HasQuote(const std::string& s) {
    // Covers Chinese double and single quotation marks, corner brackets and the plain double
    // quote. The plain apostrophe is not among them.
    for (const char* q : {"“", "”", "‘", "’", "「", "」", "\""})
        if (s.find(q) != std::string::npos) return true;
    return false;
}

// What a key of a target's texts fills with; nullopt for a key that does not read the target.
std::optional<std::string> TargetText(const ClassTarget& t, const std::string& key) {
    if (key == "名字" || key == "诗名") return t.ClassTargetName;
    // Pairs each key word with the question field it reads, so one loop serves all five kinds of
    // key.
    static const std::pair<const char*, std::string Question::*> fields[] = {
        {"问题", &Question::Content},           {"正确答案", &Question::TrueAnscer},
        {"错误答案", &Question::WrongAnscer},   {"正确回复", &Question::TrueResponse},
        {"错误回复", &Question::WrongResponse}};
    // Keys count questions from 1 and the list from 0: "正确答案：2" reads QuestionList[1].TrueAnscer.
    // A number beyond the list matches nothing and falls through to nullopt.
    for (const auto& [word, field] : fields)
        for (size_t n = 1; n <= t.QuestionList.size(); ++n)
            if (key == std::string(word) + "：" + std::to_string(n)) return t.QuestionList[n - 1].*field;
    return std::nullopt;
}

}  // namespace

// Tests the helpers on known texts, since a data check built on a scan that finds nothing would
// pass on any table.
TEST(QuotedPlaceholderRule, FindsTheKeysInsideQuotes) {
    struct Case {
        const char* text;
        std::vector<std::string> keys;
    };
    // In order: a key quoted on both sides, two quoted keys in one text, a key without the opening
    // mark, and one without the closing mark. The last two must give nothing.
    const Case cases[] = {{"你问：“[问题：1]”", {"问题：1"}},
                          {"“[名字]”和“[问题：2]”", {"名字", "问题：2"}},
                          {"[问题：1]”", {}},
                          {"“[同学]来了", {}}};
    for (const Case& c : cases) EXPECT_EQ(QuotedKeys(c.text), c.keys) << c.text;
    // The target has one question, whose content brings its own quotation marks. So question 1 is
    // found and has a quote, the name has none, and question 2 is out of range.
    ClassTarget t("春晓", ClassCatogery::古诗词, {Question{QuestionType::通用, "“处处”指什么？", "", "", "", ""}}, "孟浩然");
    EXPECT_TRUE(HasQuote(*TargetText(t, "问题：1")));
    EXPECT_FALSE(HasQuote(*TargetText(t, "名字")));
    EXPECT_FALSE(TargetText(t, "问题：2"));
}

// Loads the real tables afresh for each test, with no students or day state. Log lines from the
// loaders are collected in complaints, so one test reports them while the others look at the
// contents.
class LessonDataCheckTest : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        m = Canvas()->AddChild("lessons")->AddComponent<ClassEventManager>();
        // Must exist before the loaders run, or their messages would be missed.
        eng::LogCapture capture;
        m->LoadPoems();
        m->LoadClassContent();
        m->LoadCourse();
        m->LoadClassTarget();
        for (auto& l : capture.Lines())
            if (l.level >= eng::LogLevel::Warning) complaints.push_back(l.text);
    }
    // Joins the six event lists so that a rule for events is applied to all of them. Targets and
    // courses are separate lists and are not included.
    std::vector<std::shared_ptr<const SingleClassEvent>> AllEvents() {
        std::vector<std::shared_ptr<const SingleClassEvent>> all;
        for (auto* list : {&m->开始之前List, &m->课堂介绍List, &m->课堂内容List, &m->随机事件List, &m->课堂结束List, &m->布置作业List})
            all.insert(all.end(), list->begin(), list->end());
        return all;
    }
    ClassEventManager* m = nullptr;
    std::vector<std::string> complaints;
};

TEST_F(LessonDataCheckTest, TheLessonTablesLoadWithoutAComplaint) {
    // Adds a failure for each line, so one run shows all the complaints and not just the first.
    for (const auto& c : complaints) ADD_FAILURE() << c;
    EXPECT_FALSE(m->PoemsList.empty()) << "at least one poem";
    for (const auto& p : m->PoemsList) EXPECT_FALSE(p.PoemsName.empty() || p.Writer.empty() || p.TrueAnscer.empty());
}

TEST_F(LessonDataCheckTest, EachSubjectHasItsFourStagesWithRewardsTheCoursesRead) {
    std::map<CourseType, std::set<int>> levels;
    const std::set<std::string> finishKeys = {"课堂进度增量", "知识获取量", "学生自学能力", "学习效率"};
    for (const auto& c : m->CourseList) {
        SCOPED_TRACE(c->CourseName);
        // DoArrangeTodayClass takes the lesson's category from the course name and refuses a name
        // that is not a category.
        EXPECT_TRUE(ParseEnum<ClassCatogery>(c->CourseName)) << "the stage names a category";
        // insert gives false in second when the level is already there, so a repeated stage is
        // caught.
        EXPECT_TRUE(levels[c->courseType].insert(c->CourseLevel).second) << "one stage per subject and level";
        auto single = Split(c->CourseSingleReward, "：");
        // The reward must be one key and one value. This is an assert because the lines below read
        // single[1], which a text without "：" would not have.
        ASSERT_EQ(single.size(), 2u);
        EXPECT_TRUE(ParseEnum<KnowlegeType>(single[0])) << single[0];
        EXPECT_TRUE(ParseXmlFloat(single[1]));
        auto finish = Split(c->CourseFinishReward, "：");
        ASSERT_EQ(finish.size(), 2u);
        EXPECT_TRUE(finishKeys.count(finish[0])) << finish[0];
        EXPECT_TRUE(ParseXmlInt(finish[1]));
    }
    for (CourseType t : {CourseType::语文课, CourseType::数学课, CourseType::英语课})
        EXPECT_EQ(levels[t], (std::set<int>{1, 2, 3, 4})) << EnumName(t);
    // The loop above has already created an entry for each of the three subjects through
    // levels[t], so a size other than 3 means a stage of some further type.
    EXPECT_EQ(levels.size(), 3u) << "only the three subjects have stages";
}

TEST_F(LessonDataCheckTest, EveryLessonKindHasEnoughToDrawFrom) {
    // The review has no course of its own, so it is added by hand to the categories named by the
    // stages.
    std::vector<ClassCatogery> lessons = {ClassCatogery::复习};
    // Reads the parsed value without a check, so it relies on each course name being a category,
    // which the stage test verifies.
    for (const auto& c : m->CourseList) lessons.push_back(*ParseEnum<ClassCatogery>(c->CourseName));
    auto targets = [&](ClassCatogery c) {
        int n = 0;
        for (const auto& t : m->AllClassTargetList) n += t->targetType == c;
        return n;
    };
    for (ClassCatogery c : lessons) {
        SCOPED_TRACE(EnumString(c));
        // A lesson takes one introduction and three contents, so at least 2 and 5 leave the draw a
        // choice.
        EXPECT_GE(ClassEventManager::GetEventListByClassCatogery(m->课堂介绍List, c).size(), 2u);
        EXPECT_GE(ClassEventManager::GetEventListByClassCatogery(m->课堂内容List, c).size(), 5u);
        EXPECT_GE(targets(c), 2);
    }
    EXPECT_GE(targets(ClassCatogery::小测验), 1);
    // The two pools of student events: 通用 for course lessons and 复习 for reviews. A lesson takes
    // two distinct good ones, so 4 leave room for variety; events of other types do not count.
    for (ClassCatogery c : {ClassCatogery::通用, ClassCatogery::复习}) {
        int good = 0;
        for (const auto& e : ClassEventManager::GetEventListByClassCatogery(m->随机事件List, c))
            good += e->RandomEventType == RandomEventType::学生好事件;
        EXPECT_GE(good, 4) << EnumName(c);
    }
    // The step names of a small exam. 做题中 is used twice in an exam but needs just one entry to
    // pass here.
    for (const char* name : {"发卷", "做题中", "测试结束", "测试成果"})
        EXPECT_FALSE(ClassEventManager::GetEventListByEventName(m->开始之前List, name).empty()) << name;
    for (const auto& t : m->AllClassTargetList) {
        EXPECT_FALSE(t->ClassTargetName.empty() || t->Writer.empty());
        // Placeholders go up to "：3", so with fewer questions some of them would have nothing to
        // read.
        EXPECT_EQ(t->QuestionList.size(), 3u) << t->ClassTargetName;
    }
}

TEST_F(LessonDataCheckTest, EveryEventOffersTwoPricedOptionsWithEffectsTheLanguageReads) {
    for (const auto& e : AllEvents()) {
        SCOPED_TRACE(EnumString(e->classCatogery) + "/" + e->EventName);
        EXPECT_FALSE(e->EventName.empty());
        EXPECT_FALSE(e->ClassDescript.empty());
        ASSERT_EQ(e->OptionsList.size(), kOptionButtons);
        bool free = false;
        for (const Options& o : e->OptionsList) {
            SCOPED_TRACE(o.OptionName);
            EXPECT_FALSE(o.OptionName.empty() || o.result.empty());
            EXPECT_GE(o.AtionConsum, 0);
            // Remembers whether some option costs nothing; one of the two is enough.
            free = free || o.AtionConsum == 0;
            // This word stands for the whole effect, so there is no key and value to split.
            if (o.OptionEffect == "无") continue;
            // An effect is a list of "key：value" items joined by "，". For example "知识：3，心情：-1"
            // splits into two items, and each of those into a key and a whole number.
            for (const std::string& item : Split(o.OptionEffect, "，")) {
                auto kv = Split(item, "：");
                ASSERT_EQ(kv.size(), 2u) << item;
                EXPECT_TRUE(kEffectKeys.count(kv[0])) << "unknown effect key " << kv[0];
                // The one value accepted that is not a number: 知识 may name the small exam in place
                // of an amount, and then only in an event of that category.
                bool paper = kv[0] == "知识" && kv[1] == "小测验";
                EXPECT_TRUE(paper || ParseXmlInt(kv[1])) << item;
                if (paper) {
                    EXPECT_EQ(e->classCatogery, ClassCatogery::小测验) << "only a small exam has papers";
                }
            }
        }
        EXPECT_TRUE(free) << "a teacher with no action points must still have a choice";
    }
}

TEST_F(LessonDataCheckTest, EveryPlaceholderHasSomethingToShow) {
    for (const auto& e : AllEvents()) {
        SCOPED_TRACE(EnumString(e->classCatogery) + "/" + e->EventName);
        for (const auto& k : Keys(e->ClassDescript)) EXPECT_TRUE(DescriptionKey(k)) << "description key [" << k << "]";
        for (const Options& o : e->OptionsList) {
            std::set<std::string> carried;
            // Gathers the keys of the option's effect: "知识：3，心情：1" gives 知识 and 心情. An effect of
            // "无" gives just that word, which matches no value key, so texts of such an option may
            // not show an effect value.
            for (const std::string& item : Split(o.OptionEffect, "，")) carried.insert(Split(item, "：")[0]);
            for (const std::string* text : {&o.OptionName, &o.result})
                for (std::string k : Keys(*text)) {
                    // Spaces inside the brackets of option texts are ignored, so "[ 知识 ]" counts
                    // as 知识. Description keys above are compared as written.
                    k.erase(std::remove(k.begin(), k.end(), ' '), k.end());
                    if (kEffectValueKeys.count(k))
                        EXPECT_TRUE(carried.count(k)) << "\"" << *text << "\" shows [" << k << "] that its effect lacks";
                    else
                        EXPECT_TRUE(OptionTextKey(k)) << "\"" << *text << "\" key [" << k << "]";
                    // Only a small exam has a paper to name, so these keys pass the list above but
                    // are refused in events of other categories.
                    if (k == "试卷名" || k == "试卷") {
                        EXPECT_EQ(e->classCatogery, ClassCatogery::小测验);
                    }
                }
        }
    }
    // The replies are filled with no option and no step: they carry no placeholder.
    for (const auto& t : m->AllClassTargetList)
        for (const Question& q : t->QuestionList)
            for (const std::string* text : {&q.Content, &q.TrueAnscer, &q.WrongAnscer, &q.TrueResponse, &q.WrongResponse})
                EXPECT_TRUE(Keys(*text).empty()) << t->ClassTargetName << ": " << *text;
}

// A placeholder written inside quotation marks never fills with a text that brings its own
// quotation marks (no “…“…”…” once filled).
TEST_F(LessonDataCheckTest, NoQuotesAroundAPlaceholderThatFillsWithQuotes) {
    for (const auto& e : AllEvents()) {
        std::vector<const std::string*> texts{&e->ClassDescript};
        // Holds pointers to the texts, which stay valid because e keeps the event alive for the
        // whole pass.
        for (const Options& o : e->OptionsList) texts.insert(texts.end(), {&o.OptionName, &o.result});
        for (const std::string* text : texts)
            for (const std::string& key : QuotedKeys(*text))
                for (const auto& t : m->AllClassTargetList) {
                    // A 通用 event can turn up in lessons of different categories, so it is tried
                    // with every target; other events are tried just with targets of their own
                    // category.
                    if (e->classCatogery != ClassCatogery::通用 && t->targetType != e->classCatogery) continue;
                    auto filled = TargetText(*t, key);
                    // A key that does not read the target gives nullopt and passes. The message is
                    // built only when the check fails, and by then filled holds a text, so reading
                    // *filled is valid.
                    EXPECT_FALSE(filled && HasQuote(*filled))
                        << EnumString(e->classCatogery) << "/" << e->EventName << ": \"" << *text << "\" quotes [" << key
                        << "], which " << t->ClassTargetName << " fills with " << *filled;
                }
    }
}

// The questions an old-text lesson asks are of the text itself: a frame never takes a question of
// the writer's dynasty, and a frame that puts one sentence of the text before the class ("一句",
// "这句") takes a question of what a sentence means.
TEST_F(LessonDataCheckTest, OldTextFramesAskOfTheTextItself) {
    // Counts the pairs of frame and question actually compared. Without the final check, tables
    // with no old-text events or targets would pass with nothing tested.
    size_t checked = 0;
    for (const auto& e : AllEvents()) {
        if (e->classCatogery != ClassCatogery::文言文) continue;
        std::vector<const std::string*> texts{&e->ClassDescript};
        for (const Options& o : e->OptionsList) texts.insert(texts.end(), {&o.OptionName, &o.result});
        // Decided from the description alone, since that is where the sentence is put before the
        // class.
        const bool sentence = e->ClassDescript.find("一句") != std::string::npos || e->ClassDescript.find("这句") != std::string::npos;
        for (const std::string* text : texts)
            for (const std::string& key : Keys(*text))
                for (size_t n = 1; n <= 3; ++n) {
                    // Matches by number, so "问题：2", "正确答案：2" and "错误回复：2" all lead to question 2.
                    // Keys without a number, such as 名字, are skipped.
                    if (key.find("：" + std::to_string(n)) == std::string::npos) continue;
                    for (const auto& t : m->AllClassTargetList) {
                        // The size test has to come before the index below, as a target may hold
                        // fewer than n questions.
                        if (t->targetType != ClassCatogery::文言文 || n > t->QuestionList.size()) continue;
                        const QuestionType type = t->QuestionList[n - 1].questionType;
                        ++checked;
                        EXPECT_NE(type, QuestionType::朝代) << e->EventName << " asks " << t->ClassTargetName << "'s question " << n;
                        // Compares addresses to tell the description from the option texts. The
                        // dynasty rule holds for all of them, but the rule on meaning holds just
                        // for the description.
                        if (sentence && text == &e->ClassDescript) {
                            EXPECT_EQ(type, QuestionType::释义) << e->EventName << ": \"" << *text << "\" fills with "
                                                               << t->QuestionList[n - 1].Content;
                        }
                    }
                }
    }
    EXPECT_GT(checked, 0u);
}

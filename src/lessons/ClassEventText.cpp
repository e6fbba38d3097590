// The texts of class events: the bracketed keys of a description, an option's label and its
// result, filled from today's lesson, its target, the step's student and the option's effect.
#include <cmath>
#include <optional>
#include <set>

#include "core/LoadXml.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Utf8.h"
#include "goods/Good.h"
#include "goods/InventoryManager.h"
#include "core/ClassEventManager.h"

namespace game {

namespace {

// Stands in the player's text when a key has no value. GetEffectValue also returns it, so callers
// that need a number have to cope with text here.
const char* kNoEntry = "无此词条！";

// Besides Han characters this takes the CJK punctuation block and the full-width forms, so a space
// beside "，" or "。" is dropped like one between two characters.
bool IsChinese(char32_t cp) { return eng::utf8::IsHan(cp) || (cp >= 0x3000 && cp <= 0x303F) || (cp >= 0xFF00 && cp <= 0xFFEF); }

bool EndsASentence(char32_t cp) { return cp == U'。' || cp == U'！' || cp == U'？' || cp == U'.' || cp == U'!' || cp == U'?'; }

}  // namespace

// A filled value loses the spaces at its ends and those between two Chinese characters; the
// spaces of an English phrase ("Thank you") stay.
std::string TidyFilledValue(const std::string& value) {
    // Work on code points, not bytes: the look at the neighbours on both sides of a space needs
    // whole characters.
    auto cps = eng::utf8::Decode(value);
    size_t begin = 0, end = cps.size();
    while (begin < end && cps[begin] == U' ') ++begin;
    while (end > begin && cps[end - 1] == U' ') --end;
    std::string out;
    for (size_t i = begin; i < end; ++i) {
        if (cps[i] == U' ') {
            // Find the first character after the whole run of spaces, so that several spaces are
            // judged as one gap.
            size_t next = i;
            while (next < end && cps[next] == U' ') ++next;
            // Both sides must be Chinese: "李 白" becomes "李白", while "Thank you" and "A 李" keep
            // their space.
            if (i > begin && next < end && IsChinese(cps[i - 1]) && IsChinese(cps[next])) {
                // Stop one short of the next character, since the loop's own ++i then lands on it.
                i = next - 1;
                continue;
            }
        }
        out += eng::utf8::Encode(cps[i]);
    }
    return out;
}

namespace {

// Fills every bracketed key of the sentence through `convert`. A key still open at the end of the
// sentence is dropped with its text; a closing bracket outside a key is kept. A value that already
// ends a sentence ("Sorry.") takes no second full stop from the text after it.
template <class Convert>
std::string Scan(const std::string& sentence, Convert convert) {
    // Two states: outside a key, characters are copied to the output; inside one, they gather in
    // `key` until the closing bracket. A second "[" inside a key is simply part of its name.
    std::string out, key;
    bool inKey = false, valueEndedSentence = false;
    for (char32_t cp : eng::utf8::Decode(sentence)) {
        if (!inKey) {
            if (cp == U'[') inKey = true;
            else if (!(valueEndedSentence && cp == U'。')) out += eng::utf8::Encode(cp);
            // The flag covers only the one character right after the value, so later full stops
            // are kept.
            valueEndedSentence = false;
        } else if (cp == U']') {
            // The value is tidied before its last character is tested; otherwise a trailing space
            // would hide the full stop. It is not scanned again here, so a converter whose value
            // holds keys of its own must fill them itself.
            const std::string value = TidyFilledValue(convert(key));
            const auto cps = eng::utf8::Decode(value);
            valueEndedSentence = !cps.empty() && EndsASentence(cps.back());
            out += value;
            key.clear();
            inKey = false;
        } else {
            key += eng::utf8::Encode(cp);
        }
    }
    return out;
}

// "问题：2" → the question's number 2 (1 to 3), 0 for any other key of that word.
int QuestionNumber(const std::string& key, const std::string& word) {
    // The whole key must match, full-width colon included, so "问题：4" gives 0.
    for (int n = 1; n <= 3; ++n)
        if (key == word + "：" + std::to_string(n)) return n;
    return 0;
}

// n counts from 1. Gives null without a target or when the number is beyond its list; the pointer
// refers into the target's own list, so use it before that list changes.
const Question* QuestionOf(const ClassProcess& lesson, int n) {
    if (!lesson.ClassTarget || n < 1 || n > static_cast<int>(lesson.ClassTarget->QuestionList.size())) return nullptr;
    return &lesson.ClassTarget->QuestionList[n - 1];
}

// The question texts both rule sets share; nullopt when the key is none of them.
std::optional<std::string> QuestionText(const ClassProcess& lesson, const std::string& key) {
    struct Field {
        const char* word;
        std::string Question::*text;
    };
    // Maps each key word to the Question member that holds its text, so one loop serves all three.
    static const Field fields[] = {{"问题", &Question::Content},
                                   {"正确答案", &Question::TrueAnscer},
                                   {"错误答案", &Question::WrongAnscer}};
    for (const Field& f : fields)
        if (int n = QuestionNumber(key, f.word)) {
            const Question* q = QuestionOf(lesson, n);
            if (!q) eng::Log::Warning("the lesson's target has no question " + std::to_string(n) + " for [" + key + "]");
            // A known key with no question gives an empty string, not nullopt, so the caller stops
            // here instead of reporting an unknown key.
            return q ? q->*f.text : std::string();
        }
    return std::nullopt;
}

// An effect reads like "知识：10，心情：+2": full-width commas part the items, and a full-width colon
// parts name from value.
std::vector<std::string> EffectItems(const std::string& effect) { return eng::utf8::Split(effect, "，"); }

}  // namespace

// Keeps a random name from being the lesson's own writer by stepping to a neighbour. With pool A,
// B, C, writer B and draw 1 give A; writer A and draw 0 give B. A pool of one name returns it
// regardless. `draw` must be a valid index unless the pool is empty.
std::string ClassEventManager::PickFromPool(const std::vector<std::string>& pool, int draw) const {
    if (pool.empty()) return {};
    const std::string writer = TodayClassProcess.ClassTarget ? TodayClassProcess.ClassTarget->Writer : std::string();
    if (pool[draw] != writer) return pool[draw];
    if (draw > 0) return pool[draw - 1];
    return pool.size() > 1 ? pool[1] : pool[0];
}

std::string ClassEventManager::ClassSentenceConvert(const std::string& sentence, const SingleProcess& process) const {
    eng::Log::Debug(sentence);
    return Scan(sentence, [&](const std::string& key) {
        return GetConvertString(key, process);
    });
}

// Spaces are taken out of the key before the lookup, so "[ 知识 ]" finds "知识". Both pointers may be
// null. Replies are filled through this function again, so a reply text must not contain its own
// key.
std::string ClassEventManager::OptionSentenceConvert(const std::string& sentence, const Options* option,
                                                     const SingleProcess* process) const {
    return Scan(sentence, [&](const std::string& key) {
        std::string bare = eng::utf8::ReplaceAll(key, " ", "");
        eng::Log::Debug(bare);
        return GetConvertString(bare, option, process);
    });
}

std::string ClassEventManager::GetConvertString(const std::string& key, const SingleProcess& process) const {
    const auto& target = TodayClassProcess.ClassTarget;
    if (key == "诗名" || key == "名字") return target ? target->ClassTargetName : std::string();
    if (key == "诗人") return target ? target->Writer : std::string();
    if (key == "同学") return process.StudentName;
    if (auto text = QuestionText(TodayClassProcess, key)) return *text;
    if (key == "正确回复：1" || key == "错误回复：1") {
        const Question* q = QuestionOf(TodayClassProcess, 1);
        if (!q) return {};
        // The reply is filled by the option rules with neither option nor process, so a [同学]
        // inside it comes out empty and an effect key shows the no-entry text.
        return OptionSentenceConvert(key == "正确回复：1" ? q->TrueResponse : q->WrongResponse, nullptr, nullptr);
    }
    // The bound is at least 1 even for an empty pool; PickFromPool then returns before it uses the
    // index.
    if (key == "随机诗人") return PickFromPool(诗人库, static_cast<int>(eng::Random::Global().Index(std::max<size_t>(诗人库.size(), 1))));
    // Keys that are known but have no value under these rules: they log one warning, an unknown
    // key two, and either way the result is empty.
    static const std::set<std::string> unset = {"幸福感", "知识", "氛围", "同学状态转变", "同学幸福感"};
    if (!unset.count(key)) eng::Log::Warning("找不到对应词条！" + key);
    eng::Log::Warning("相应词条无设置！");
    return {};
}

std::string ClassEventManager::GetConvertString(const std::string& key, const Options* option,
                                                const SingleProcess* process) const {
    const auto& target = TodayClassProcess.ClassTarget;
    const std::string student = process ? process->StudentName : std::string();
    if (key == "试卷名") return TodayReviewInfo.PaperName;
    if (key == "试卷") return std::to_string(TodayReviewInfo.CourseNo);
    if (key == "诗名" || key == "名字") return target ? target->ClassTargetName : std::string();
    if (key == "诗人" || key == "作家") return target ? target->Writer : std::string();
    if (key == "同学") return student;
    auto pool = [&](const std::vector<std::string>& names) {
        return PickFromPool(names, static_cast<int>(eng::Random::Global().Index(std::max<size_t>(names.size(), 1))));
    };
    if (key == "随机诗人") return pool(诗人库);
    if (key == "随机作家") return pool(作家库);
    if (key == "随机文言文作家") return pool(文言文作家库);
    if (auto text = QuestionText(TodayClassProcess, key)) return *text;
    // The reply's own keys are filled with the same option and student as the sentence around it.
    if (int n = QuestionNumber(key, "正确回复")) {
        const Question* q = QuestionOf(TodayClassProcess, n);
        return q ? OptionSentenceConvert(q->TrueResponse, option, process) : std::string();
    }
    if (int n = QuestionNumber(key, "错误回复")) {
        const Question* q = QuestionOf(TodayClassProcess, n);
        return q ? OptionSentenceConvert(q->WrongResponse, option, process) : std::string();
    }
    static const std::set<std::string> valued = {"教学进度", "知识", "心情", "好感度", "同学心情",
                                                 "同学好感度", "同学状态转变", "其余同学心情", "氛围"};
    if (valued.count(key)) {
        // A reply filled without an option has no value to show.
        const std::string v = option ? GetEffectValue(key, *option) : std::string(kNoEntry);
        if (key == "教学进度") {
            auto n = ParseXmlInt(v);
            // The option gives a multiple of one step's progress: 2 with a step of 5 shows
            // "教学进度+10". A value that doesn't parse counts as 0.
            return "教学进度+" + std::to_string(n.value_or(0) * Get单次进度获取());
        }
        if (key == "知识") {
            auto n = ParseXmlFloat(v);
            // Fractions are allowed here and the product is cut toward zero: 1.5 times a step of 5
            // is 7.5 and shows "知识+7".
            return "知识+" + std::to_string(static_cast<int>(std::trunc(n.value_or(0) * Get单次知识获取())));
        }
        // From here on the value is appended as written, so any sign must come from the effect
        // text: "+2" shows "心情+2".
        if (key == "心情") return "心情" + v;
        if (key == "好感度") return "同学们好感度" + v;
        if (key == "同学心情") return student + "同学心情" + v;
        if (key == "同学好感度") return student + "同学好感度" + v;
        if (key == "同学状态转变") return student + "上课状态变为了" + v;
        if (key == "其余同学心情") return "其它同学心情" + v;
        return "课堂氛围" + v;
    }
    eng::Log::Warning("找不到对应词条！" + key);
    return kNoEntry;
}

// The paper's effect value times the course number: 20 and 3 give 60. A missing inventory, an
// unknown name or a good that isn't a Consumable all end as a null pointer, which logs a warning
// and gives 0.
int ClassEventManager::PaperKnowledge() const {
    const InventoryManager* inv = InventoryManager::Instance.get();
    const Good* paper = inv ? inv->GetGood(TodayReviewInfo.PaperName) : nullptr;
    const auto* consumable = dynamic_cast<const Consumable*>(paper);
    if (!consumable) {
        eng::Log::Warning("no exam paper named " + TodayReviewInfo.PaperName);
        return 0;
    }
    return consumable->EffectValue * TodayReviewInfo.CourseNo;
}

// The first item with this name wins; items without a value are passed over. The value "小测验" is
// replaced by the figure worked out from today's paper.
std::string ClassEventManager::GetEffectValue(const std::string& key, const Options& option) const {
    for (const std::string& item : EffectItems(option.OptionEffect)) {
        auto kv = eng::utf8::Split(item, "：");
        if (kv.size() < 2 || kv[0] != key) continue;
        if (kv[1] == "小测验") return std::to_string(PaperKnowledge());
        return kv[1];
    }
    eng::Log::Warning(std::string(kNoEntry) + key);
    return kNoEntry;
}

// Gives a rough hint of an effect, its size shown by the number of signs instead of the figure.
std::string ClassEventManager::GetOptionEffectStr(const Options& option) {
    std::vector<std::string> items = EffectItems(option.OptionEffect);
    std::string out;
    for (size_t i = 0; i < items.size(); ++i) {
        auto kv = eng::utf8::Split(items[i], "：");
        const std::string& key = kv[0];
        const double v = kv.size() >= 2 ? ParseXmlInt(kv[1]).value_or(0) : 0;
        if (key == "知识") {
            // v is a double, so the division keeps its fraction: 5 gives 0.5 and one plus, 15
            // gives 1.5 and three.
            double b = v / 10;
            if (b < 1) out += "知识+";
            else if (b == 1) out += "知识++";
            else if (b < 2) out += "知识+++";
            else if (b > 2) out += "知识++++";
        } else if (key == "教学进度") {
            double b = v / 10;
            if (b < 1) out += "教学进度+";
            else if (b < 2) out += "教学进度++";
            else if (b > 2) out += "教学进度+++";
        } else if (key == "心情") {
            // Mood uses a finer scale and can fall: 1 gives "心情+", 3 gives "心情++" and -3 gives
            // "心情--".
            double b = v * 0.5;
            if (b > 0 && b < 1) out += "心情+";
            else if (b >= 1 && b < 2) out += "心情++";
            else if (b > 2) out += "心情+++";
            else if (b < 0 && b > -1) out += "心情-";
            else if (b <= -1 && b > -2) out += "心情--";
            else if (b < -2) out += "心情---";
        } else {
            // Any other effect is shown only as unknown, so the player learns that there is one
            // but not which.
            out += "???";
        }
        if (i + 1 < items.size()) out += "，";
    }
    return out;
}

}  // namespace game

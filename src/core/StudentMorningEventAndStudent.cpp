/*
 * Turns the morning events drawn for a student into homework text and a knowledge gain. The text
 * methods draw a line from the homework event and cut it at "；", while the effect methods share
 * one calculation, so the figure shown and the figure handed to the student agree as long as the
 * day's homework setting stays the same.
 */
#include "core/StudentMorningEventAndStudent.h"

#include "core/ClassEventManager.h"

namespace game {

namespace {
const std::string kPageBreak = "；";

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    // The search resumes behind the inserted text, so a name that itself contains the placeholder
    // is not replaced again. The searched text must not be empty, as it would match without end.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}
}  // namespace

bool StudentMorningEventAndStudent::GetWeatherBadEventtype() const {
    return (LateEvent && LateEvent->GoodTypeOrBadType == EventType::坏) ||
           (HomeWorkEvent && HomeWorkEvent->GoodTypeOrBadType == EventType::坏);
}

std::string StudentMorningEventAndStudent::GetHomwWorkStr(ShownLines* shown) const {
    if (!HomeWorkEvent) return {};
    std::string line = HomeWorkEvent->GetContent(shown);
    if (size_t at = line.find(kPageBreak); at != std::string::npos) line.resize(at);
    return ReplaceAll(line, "[同学]", Student ? Student->StudentName : std::string());
}

std::string StudentMorningEventAndStudent::GetHomwWorkSymbolStr() const {
    if (!HomeWorkEvent) return {};
    std::string line = HomeWorkEvent->GetContent();
    size_t at = line.find(kPageBreak);
    if (at == std::string::npos) return {};
    // Only the second part is kept: "a；b；c" gives "b".
    std::string rest = line.substr(at + kPageBreak.size());
    if (size_t more = rest.find(kPageBreak); more != std::string::npos) rest.resize(more);
    return rest;
}

int StudentMorningEventAndStudent::HomwWorkAmount() const {
    ClassEventManager* cem = ClassEventManager::Instance.get();
    int k = cem ? cem->Get单次知识获取() : 6;
    bool much = cem && cem->currentDayHomeWork == CurrentDayHomeWork::很多作业;
    // Without a manager k is 6 and the base 12, so a good outcome gives 18 and a bad one 6. The
    // base is even, so the cast cuts nothing off.
    int base = (much ? 4 : 2) * k;
    EventType outcome = HomeWorkEvent ? HomeWorkEvent->GoodTypeOrBadType : EventType::一般;
    switch (outcome) {
        case EventType::好: return static_cast<int>(static_cast<float>(base) * 1.5f);
        case EventType::坏: return static_cast<int>(static_cast<float>(base) * 0.5f);
        case EventType::一般: return base;
    }
    return base;
}

int StudentMorningEventAndStudent::DoHomwWorkEffect() {
    int amount = HomwWorkAmount();
    if (Student) Student->GainKownlege(static_cast<float>(amount));
    return amount;
}

std::string StudentMorningEventAndStudent::GetHomwWorkEffectStr() const { return std::to_string(HomwWorkAmount()); }

}  // namespace game

/*
 * Moves the class's calendar on and reads it back as a day phase or as text. DayGone and
 * NewGameYear change the counters; the phase and the strings are worked out from them on each
 * call, so nothing needs refreshing after a day ends.
 */
#include "core/TimeSystem.h"

#include "core/GameManager.h"
#include "core/SaveRanges.h"

namespace game {

static void ClearYearGift() {
    if (GameManager* gm = GameManager::Instance.get()) gm->IsGainGiftThisYear = false;
}

void TimeSystem::DayGone() {
    Day += 1;
    AbsoluteDay = kSavedAbsoluteDay.Add(AbsoluteDay, 1);
    // Day 9 becomes 10 and at once day 1 of the next year, so 10 is never left in Day.
    if (Day >= 10) {
        AbsuluteYear = kSavedAbsoluteYear.Add(AbsuluteYear, 1);
        Year = Year + 1 > 3 ? 3 : Year + 1;
        Day = 1;
        ClearYearGift();
    }
}

void TimeSystem::NewGameYear() {
    AbsoluteDay = kSavedAbsoluteDay.Add(AbsoluteDay, 1);
    ClearYearGift();
    Year = 1;
    Day = 1;
}

TimeProcess TimeSystem::GetCurrentDayTimeProcess() const {
    // Tested first: this day is normally day 1 of year 1 as well, which the switch would call
    // 新游戏第一天.
    if (AbsoluteDay == 1) return TimeProcess::第一年第一天;
    switch (Day) {
        case 1: return Year == 1 ? TimeProcess::新游戏第一天 : TimeProcess::新学年第一天;
        case 2: return TimeProcess::普通;
        case 3:
        case 4: return Year == 3 ? TimeProcess::临近中考 : TimeProcess::普通;
        case 5: return Year == 3 ? TimeProcess::临近中考 : TimeProcess::临近考试;
        case 6: return Year == 3 ? TimeProcess::临近中考 : TimeProcess::考试前一天;
        case kExamDay: return Year == 3 ? TimeProcess::中考日 : TimeProcess::考试日;
        case 8: return TimeProcess::假期第一天;
        case 9: return TimeProcess::假期最后一天;
        default: return TimeProcess::普通;
    }
}

std::string TimeSystem::GetYearStr() const {
    if (Year >= 1 && Year <= 10) return EnumString(static_cast<ChineseUpperLetter>(Year));
    // Year 12 gives 十 followed by 二; from 20 on, plain digits are used.
    if (Year >= 11 && Year <= 19) return "十" + EnumString(static_cast<ChineseUpperLetter>(Year - 10));
    return std::to_string(Year);
}

std::string TimeSystem::GetDisplayDayStr() const {
    return "第" + GetYearStr() + "年    第" + std::to_string(Day) + "天";
}

}  // namespace game

#pragma once
// The calendar: nine school days a year, three school years a class. Saved with the game.
#include <string>

#include "core/EnumTable.h"
#include "core/Festival.h"
#include "core/TimeProcess.h"
#include "engine/nrbf/Bind.h"

namespace game {

// The numerals a year is written with.
enum class ChineseUpperLetter : int { 一 = 1, 二 = 2, 三 = 3, 四 = 4, 五 = 5, 六 = 6, 七 = 7, 八 = 8, 九 = 9, 十 = 10 };

template <>
struct EnumTable<ChineseUpperLetter> {
    static constexpr EnumEntry<ChineseUpperLetter> entries[] = {
        {"一", ChineseUpperLetter::一}, {"二", ChineseUpperLetter::二}, {"三", ChineseUpperLetter::三},
        {"四", ChineseUpperLetter::四}, {"五", ChineseUpperLetter::五}, {"六", ChineseUpperLetter::六},
        {"七", ChineseUpperLetter::七}, {"八", ChineseUpperLetter::八}, {"九", ChineseUpperLetter::九},
        {"十", ChineseUpperLetter::十}};
};

class TimeSystem {
public:
    static constexpr const char* kRecordName = "TimeSystem";
    // The day of a school year's exam (in the third year the 中考).
    static constexpr int kExamDay = 7;
    int AbsuluteYear = 1;   // 1 + year turns made by DayGone in this game
    int Year = 1;           // the class's school year, 1 to 3
    int Day = 1;            // day of the school year, 1 to 9
    int AbsoluteDay = 1;    // 1 + day ends and new classes in this game
    Festival TodayFestival = Festival::普通日子;
    int SemesterDay = 1;
    int SemesterYear = 1;

    // One day on (the day end); the year turns after day 9, year 3 stays 3.
    void DayGone();
    // The calendar of a new class: year 1, day 1; the absolute year stays.
    void NewGameYear();
    TimeProcess GetCurrentDayTimeProcess() const;
    // "第一年    第1天" (four spaces).
    std::string GetDisplayDayStr() const;
    std::string GetYearStr() const;

    // The saved members, in the file's order.
    template <class V>
    void Members(V& v) {
        v("AbsuluteYear", AbsuluteYear);
        v("Year", Year);
        v("Day", Day);
        v("AbsoluteDay", AbsoluteDay);
        v("TodayFestival", TodayFestival);
        v("SemesterDay", SemesterDay);
        v("SemesterYear", SemesterYear);
    }
};

}  // namespace game

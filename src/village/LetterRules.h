#pragma once
// The rules letters keep: the room of the letter panel (columns, characters a column, reply
// buttons), the cleaned text of the data, the split into columns, and the grades of the fixed
// letters that greet a new class and a new school year.
#include <string>
#include <vector>

#include "core/ExamResult.h"
#include "core/StudentMiddleExamResult.h"

namespace game {

namespace letters {

// The letter paper holds this many columns: the salutation, the body (or the answer's opening
// and chosen text) and the signature.
inline constexpr int kColumns = 10;
inline constexpr int kBodyColumns = kColumns - 2;
// Characters one column holds, top to bottom.
inline constexpr int kColumnChars = 14;
// Reply choice buttons on the panel; a reply must offer at least this many options.
inline constexpr int kReplyButtons = 3;

// The writer every fixed greeting comes from, and the names of those greetings.
inline constexpr const char* kFoundation = "永远滴基金会";
inline constexpr const char* kFirstDay = "游戏第一天";
inline constexpr const char* kNewClassGood = "新游戏第一天好";
inline constexpr const char* kNewClassMiddle = "新游戏第一天中等";
inline constexpr const char* kNewClassBad = "新游戏第一天差";
inline constexpr const char* kNewYearGood = "新学年第一天好";
inline constexpr const char* kNewYearMiddle = "新学年第一天一般";
inline constexpr const char* kNewYearBad = "新学年第一天差";

// The chance of a letter from the main lines or the random pools on an ordinary morning.
inline constexpr float kOrdinaryDayChance = 0.15f;

// A text of the data without plain spaces, line feeds and tabs (carriage returns and full-width
// spaces stay).
std::string CleanText(const std::string& text);
// The columns of a text: split at every "；", empty parts kept.
std::vector<std::string> Columns(const std::string& text);
// Characters of a text (UTF-8 code points).
int CharCount(const std::string& text);

// The sum S of the graduates' school levels (落榜 4 ... 世界级知名中学 16).
int SchoolSum(const std::vector<StudentMiddleExamResult>& graduates);
// The greeting of a new class: S > 60 good, 40 < S <= 60 middle, S <= 40 bad.
const char* NewClassLetter(int schoolSum);
// The greeting of a new school year from the last term exam: x = 5n / R (5 over the average
// rank); x > 2.5 bad, 1.5 < x <= 2.5 middle, x <= 1.5 (and no results) good.
const char* NewYearLetter(const std::vector<ExamResult>& results);

// Why a reward string breaks the rules ("" when it keeps them): "无", or items joined by "；",
// each a key and an amount joined by "："; "物品" takes a goods name, "，" and an amount.
std::string RewardFault(const std::string& reward);
// The same for a condition: "无", or "名气" or "日期" with a whole number after "：".
std::string ConditionFault(const std::string& condition);

}  // namespace letters

}  // namespace game

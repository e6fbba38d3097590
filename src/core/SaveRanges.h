#pragma once
// The ranges a number of the game can reach in play. A loaded save or statistics file with a
// number outside them is refused (naming the field), and the sums that grow in play stop at them
// instead of wrapping round.
#include <climits>
#include <cmath>
#include <string>
#include <type_traits>
#include <vector>
#include <memory>
#include <optional>
#include <set>

#include "core/ExamRank.h"

namespace game {

inline constexpr int kMoneyLimit = 100'000'000;      // money and fame
inline constexpr int kCountLimit = 1'000'000'000;    // lifetime statistics totals
inline constexpr int kAnyNumberLimit = 100'000'000;  // any other saved number, either sign
inline constexpr int kDayLimit = 1'000'000;          // absolute days and years
inline constexpr int kTermDays = 9;                  // the days of a term (the calendar's Day)
inline constexpr int kFetterLevelLimit = 10;         // a villager's bond: today 3 levels, room to add some
inline constexpr int kSkillLevelLimit = 6;           // a skill's level (PlayerProperty::LevelCap at most)
inline constexpr int kDataNumberTop = 1'000'000;     // the largest number a data file may hold
inline constexpr int kQualityShareLimit = 100;       // how far a type or quality moves a share of a student, either way

// A student's attitude (心态) starts as the sum of the qualities' (four drawn and the gift's at
// most, each within kQualityShareLimit) and only a home visit raises it, by at most 4, one visit a
// day over the class's three years of nine days.
inline constexpr int kStudentQualitiesTop = 5;
inline constexpr int kClassDays = 3 * 9;
inline constexpr int kAttitudeLow = -kStudentQualitiesTop * kQualityShareLimit;
inline constexpr int kAttitudeHigh = kStudentQualitiesTop * kQualityShareLimit + 4 * kClassDays;
// A student's patience for the card lesson: nothing in play sets it.
inline constexpr int kStudentPatience = 0;

// a + b, held within [lo, hi].
inline constexpr int SaturatingAdd(int a, int b, int lo, int hi) {
    long long s = static_cast<long long>(a) + b;
    return static_cast<int>(s < lo ? lo : s > hi ? hi : s);
}

// The range of a saved number, with its field as the save check names it (under its record's
// place, "playerPropertyList[1]." + "MaxLevel"). The check holds a save to it, the data's loaders
// read with it and play grows the number within it: one place, so that no number the data may
// hold or play may reach is one a save refuses.
struct SavedRange {
    const char* field;
    int lo, hi;
    // value + by, held within the range.
    constexpr int Add(int value, int by) const { return SaturatingAdd(value, by, lo, hi); }
    float Add(float value, float by) const {
        const float sum = value + by;
        return sum < static_cast<float>(lo) ? static_cast<float>(lo) : sum > static_cast<float>(hi) ? static_cast<float>(hi) : sum;
    }
};
// A villager's bond level as the data gives it; a save holds 0 besides, for a villager who is no
// favourite or whose bond has not begun.
inline constexpr SavedRange kSavedFetterLevel{"FetterLevel", 1, kFetterLevelLimit};
inline constexpr SavedRange kSavedBondLevel{kSavedFetterLevel.field, 0, kSavedFetterLevel.hi};
// A skill's top level and its table of levels (each under "playerPropertyLevelInfoList[k].").
inline constexpr SavedRange kSavedSkillMaxLevel{"MaxLevel", 1, kSkillLevelLimit};
inline constexpr SavedRange kSavedSkillLevel{"Level", 1, kSkillLevelLimit};
inline constexpr SavedRange kSavedSkillNextExperience{"NextLevelExperience", 1, kDataNumberTop};
inline constexpr SavedRange kSavedSkillExperience{"CurrentExperience", 0, kAnyNumberLimit};
// A course's level: the data's lessons run from 1 to the top level; a save holds 0 for a course
// not begun yet.
inline constexpr int kCourseTopLevel = 4;
inline constexpr SavedRange kSavedCourseLevel{"CourseLevel", 0, kCourseTopLevel};
inline constexpr SavedRange kSavedTeachProcess{"TeachProcess", 0, kAnyNumberLimit};
// A repair's levels: the school's repairs have at most kRepairTopLevel levels and start at 1.
inline constexpr int kRepairTopLevel = 5;
inline constexpr SavedRange kSavedRepairLevel{"MaxLevel", 1, kRepairTopLevel};
// The days and years since the first game began, one more each day.
inline constexpr SavedRange kSavedAbsoluteYear{"timeSystem.AbsuluteYear", 1, kDayLimit};
inline constexpr SavedRange kSavedAbsoluteDay{"timeSystem.AbsoluteDay", 1, kDayLimit};
// Units of a good in stock.
inline constexpr SavedRange kSavedAmount{"Amout", 0, kAnyNumberLimit};
// A student's knowledge and abilities (each under "studentValue."): never below none.
inline constexpr SavedRange kSavedKnowledge{"知识", 0, kAnyNumberLimit};
inline constexpr SavedRange kSavedStudyAbility{"学习能力", 0, kAnyNumberLimit};
inline constexpr SavedRange kSavedSelfStudy{"自学能力", 0, kAnyNumberLimit};
inline constexpr SavedRange kSavedAttitude{"心态", kAttitudeLow, kAttitudeHigh};
// The talks a student has had on each topic (each under "ChattingTopicCount.<topic>"): a few a day
// at most.
inline constexpr SavedRange kSavedTopicTalks{"ChattingTopicCount", 0, kDayLimit};
// The teacher's action points of a day before any bonus: the most a teacher holds is these and
// the 最大体力 bonus.
inline constexpr int kBaseActionPoints = 100;
// A tap of a plot of the farm costs these action points; watering's bonus takes from them.
inline constexpr int kFarmTapCost = 3;
// The teacher's lasting bonuses that feed a cost or a count of play (each under "buffValue."). A
// bonus is the sum of the steps the skills' levels, the achievements, the collections and the
// repairs give, each once in a game: the shipped data's steps sum to a few tens at most (最大体力's
// 40), and only the bonuses of a cost take away. A bonus in whole points (to a lesson's progress
// or knowledge, the most action points, a plant's growth, a fishing's value, the students'
// nightly mood) stays within a day's base action points; a share (of a lesson's cost, of a walk's
// cost, of a meal's nourishment) within the whole of it; watering's cost within a tap's: no cost
// falls below nothing.
inline constexpr int kBonusPointsTop = kBaseActionPoints;
// A lesson's cost, taken from or added to: from nothing to twice its base.
inline constexpr SavedRange kSavedLessonCostCut{"上课体力消耗减少", -1, 1};
inline constexpr SavedRange kSavedProgressBonus{"教学进度获取", 0, kBonusPointsTop};
inline constexpr SavedRange kSavedKnowledgeBonus{"教学知识获取", 0, kBonusPointsTop};
// The most action points never fall below nothing.
inline constexpr SavedRange kSavedMostPointsBonus{"最大体力", -kBaseActionPoints, kBonusPointsTop};
inline constexpr SavedRange kSavedWateringCostCut{"浇水消耗", -kFarmTapCost, 0};
inline constexpr SavedRange kSavedWateringGrowth{"浇水效果", 0, kBonusPointsTop};
inline constexpr SavedRange kSavedMealShare{"营养价值", 0, 1};
inline constexpr SavedRange kSavedWalkCostCut{"地图移动消耗", 0, 1};
inline constexpr SavedRange kSavedNaturalGrowth{"作物自然生长量", 0, kBonusPointsTop};
inline constexpr SavedRange kSavedMoodBonus{"同学每日心情增加", 0, kBonusPointsTop};
inline constexpr SavedRange kSavedFishingBonus{"钓鱼值", 0, kBonusPointsTop};
// The lasting bonuses of a class's finished courses to each lesson's progress and knowledge, as
// the teacher's own to the same figures but either way: a course's finish reward is a whole
// number of the data, which may take as well as give.
inline constexpr SavedRange kSavedCourseProgressBonus{"ClassProgressAdd", -kBonusPointsTop, kBonusPointsTop};
inline constexpr SavedRange kSavedCourseKnowledgeBonus{"知识Buff", -kBonusPointsTop, kBonusPointsTop};
// An exam result's pay (each under "examResults[i]."): per value of its rank, this much money and
// one fame; nothing below the pass.
inline constexpr int kExamMoneyPerRank = 10;
inline constexpr int kExamRankTop = static_cast<int>(ExamRank::优秀);
inline constexpr SavedRange kSavedExamMoney{"Reward", 0, kExamMoneyPerRank * kExamRankTop};
inline constexpr SavedRange kSavedExamFame{"FameReward", 0, kExamRankTop};
// A plant's growth gathered and its fertiliser's daily growth (each under
// "farmVegetableSaverList[i]."): at most the seed's need and the fertiliser's effect, data numbers.
inline constexpr SavedRange kSavedPlantGrowth{"CurrentHealth", 0, kDataNumberTop};
inline constexpr SavedRange kSavedFertiliserGrowth{"fertilizerEffect", 0, kDataNumberTop};
// The count towards a counted achievement (under "AchivementRecordList[i]."): at most its need,
// a data number.
inline constexpr SavedRange kSavedAchievementCount{"AchivementCount", 0, kDataNumberTop};
// A number with no range of its own (a plant's days, a bonus that feeds nothing): within
// kAnyNumberLimit either way.
inline constexpr SavedRange kSavedAnyNumber{"", -kAnyNumberLimit, kAnyNumberLimit};

// A figure of play worked out in floating point (a cost with its bonus, a meal's nourishment, a
// sale's takings) as a whole number: truncated as a cast truncates, but held within [lo, hi]
// first, for a number beyond an int's range has no int (converting it is undefined). Not a number
// is lo.
inline int HeldInt(double v, int lo = INT_MIN, int hi = INT_MAX) {
    if (!(v >= lo)) return lo;
    if (v > hi) return hi;
    return static_cast<int>(v);
}

// Walks every number of a record (through its members, lists and shared records) and keeps the
// first one outside its range as a message naming the field ("Money 2147483600 is outside 0 to
// 100000000"). Ints and floats with no range of their own must lie within kAnyNumberLimit either
// way, and a float must be a number.
class RangeCheck {
public:
    const std::string& fault() const { return fault_; }
    bool ok() const { return fault_.empty(); }

    void Int(const std::string& field, long long v, long long lo, long long hi) {
        if (fault_.empty() && (v < lo || v > hi))
            fault_ = field + " " + std::to_string(v) + " is outside " + std::to_string(lo) + " to " + std::to_string(hi);
    }
    void Real(const std::string& field, double v, double lo, double hi) {
        if (!fault_.empty()) return;
        if (!std::isfinite(v))
            fault_ = field + " is not a number";
        else if (v < lo || v > hi)
            fault_ = field + " " + std::to_string(v) + " is outside " + std::to_string(static_cast<long long>(lo)) + " to " +
                     std::to_string(static_cast<long long>(hi));
    }

    // A number held to its saved range, named by the range's field under the place `at`.
    void Int(const std::string& at, const SavedRange& range, long long v) {
        if (fault_.empty() && (v < range.lo || v > range.hi)) Int(at + range.field, v, range.lo, range.hi);
    }
    // One of a dictionary's values, named by its key under the range's field ("ChattingTopicCount.学习").
    void Int(const std::string& at, const SavedRange& range, long long v, const std::string& key) {
        if (fault_.empty() && (v < range.lo || v > range.hi)) Int(at + range.field + "." + key, v, range.lo, range.hi);
    }
    void Real(const std::string& at, const SavedRange& range, double v) {
        if (fault_.empty() && !(v >= range.lo && v <= range.hi)) Real(at + range.field, v, range.lo, range.hi);
    }

    template <class T>
    void Walk(const std::string& path, T& record) {
        const Place root{nullptr, path.c_str(), 0};
        Visitor v{this, path.empty() ? nullptr : &root};
        record.Members(v);
    }

private:
    // A field's place: its name or its number (from 1) in a list, under its parent's place. It is
    // spelled out only for a fault ("Students[2].Name"): a save holds thousands of numbers.
    struct Place {
        const Place* parent;
        const char* name;  // null for a list's item
        size_t index;
        std::string Spelled() const {
            std::string above = parent ? parent->Spelled() : std::string();
            if (!name) return above + "[" + std::to_string(index) + "]";
            return above.empty() ? std::string(name) : above + "." + name;
        }
    };

    struct Visitor {
        RangeCheck* check;
        const Place* place;
        template <class M>
        void operator()(const char* name, M& m) {
            const Place here{place, name, 0};
            check->Value(here, m);
        }
    };

    template <class M>
    void Value(const Place& place, M& m) {
        if (!fault_.empty()) return;
        if constexpr (std::is_same_v<M, bool> || std::is_enum_v<M>) {
        } else if constexpr (std::is_integral_v<M>) {
            const long long v = m;
            if (v < -kAnyNumberLimit || v > kAnyNumberLimit) Int(place.Spelled(), v, -kAnyNumberLimit, kAnyNumberLimit);
        } else if constexpr (std::is_floating_point_v<M>) {
            const double v = m;
            if (!std::isfinite(v) || v < -kAnyNumberLimit || v > kAnyNumberLimit)
                Real(place.Spelled(), v, -kAnyNumberLimit, kAnyNumberLimit);
        } else if constexpr (requires { m.first; m.second; }) {
            const Place key{&place, "key", 0}, value{&place, "value", 0};  // a dictionary's entry
            Value(key, m.first);
            Value(value, m.second);
        } else if constexpr (requires { m.Members(std::declval<Visitor&>()); }) {
            Visitor v{this, &place};
            m.Members(v);
        } else if constexpr (requires { m.get(); m.reset(); }) {
            if (m && seen_.insert(static_cast<const void*>(m.get())).second) Value(place, *m);  // a shared record once
        } else if constexpr (requires { m.size(); m.begin(); typename M::value_type; } && !std::is_same_v<M, std::string>) {
            size_t i = 0;
            for (auto&& item : m) {
                const Place at{&place, nullptr, ++i};
                Value(at, item);
            }
        }
    }

    std::string fault_;
    std::set<const void*> seen_;
};

}  // namespace game

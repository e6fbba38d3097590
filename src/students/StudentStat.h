#pragma once
// The in-class behaviour states of the table "StudentStatSetting" and the state holder each
// classroom seat keeps for its student.
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "core/EnumTable.h"

namespace game {

// The state's level: higher is more attentive.
enum class StatType : int { 非常积极 = 2, 积极 = 1, 一般 = 0, 略消极 = -1, 消极 = -2, 非常消极 = -3 };
enum class StatName : int { 专心致志 = 0, 认真听课 = 1, 听课 = 2, 心不在焉 = 3, 开小差 = 4, 传字条 = 5, 瞌睡 = 6, 悄悄话 = 7, 捣乱 = 8, 趴桌子睡 = 9 };
enum class StatColor : int { 红 = 0, 绿 = 1, 蓝 = 2, 无 = 3, 全 = 4 };
enum class Temdency : int { 变好 = 0, 变坏 = 1, 不变 = 2 };

template <>
struct EnumTable<StatType> {
    static constexpr EnumEntry<StatType> entries[] = {{"非常积极", StatType::非常积极}, {"积极", StatType::积极},
                                                      {"一般", StatType::一般},         {"略消极", StatType::略消极},
                                                      {"消极", StatType::消极},         {"非常消极", StatType::非常消极}};
};
template <>
struct EnumTable<StatName> {
    static constexpr EnumEntry<StatName> entries[] = {
        {"专心致志", StatName::专心致志}, {"认真听课", StatName::认真听课}, {"听课", StatName::听课},
        {"心不在焉", StatName::心不在焉}, {"开小差", StatName::开小差},     {"传字条", StatName::传字条},
        {"瞌睡", StatName::瞌睡},         {"悄悄话", StatName::悄悄话},     {"捣乱", StatName::捣乱},
        {"趴桌子睡", StatName::趴桌子睡}};
};
template <>
struct EnumTable<StatColor> {
    static constexpr EnumEntry<StatColor> entries[] = {
        {"红", StatColor::红}, {"绿", StatColor::绿}, {"蓝", StatColor::蓝}, {"无", StatColor::无}, {"全", StatColor::全}};
};
template <>
struct EnumTable<Temdency> {
    static constexpr EnumEntry<Temdency> entries[] = {{"变好", Temdency::变好}, {"变坏", Temdency::变坏}, {"不变", Temdency::不变}};
};

// The class atmosphere's level and the card lesson's per-student weights belong to the lessons.
enum class ClassAtmosphereStat : int;
class StatCardCoefficent;

// One in-class behaviour state of the table.
struct StudentStat {
    StatType statType = StatType::一般;
    game::StatName StatName = game::StatName::听课;
    std::string Descript;
    StatColor statColor = StatColor::无;
    pugi::xml_node StudentWordNode;  // the level's speech-line block; empty for the default

    // The state a student sits down in: an ordinary listener of the middle level.
    static std::shared_ptr<const StudentStat> Default();
};

// The state of one seated student.
class StudentStatCommander {
public:
    std::shared_ptr<const StudentStat> CurrentStat;
    bool IsChangeCurrentStat = false;
    bool IsBecomeBetter = false;
    int TurnCount = 5;
    ClassAtmosphereStat LastRecord{};  // 平静
    std::shared_ptr<StatCardCoefficent> cardCoefficent;

    // "积极" for the two upper levels, "一般" for the middle one, "消极" for the three lower ones
    // (the card data's reaction lines use the same three words); "一般" while no state is set.
    std::string GetCurrentStatLevel() const;
    static std::string LevelText(StatType type);
};

}  // namespace game

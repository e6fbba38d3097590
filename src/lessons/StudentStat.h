#pragma once
// One in-class behaviour state of the state table (focused, dozing, passing notes...), with its
// level, its colour and the speech lines of its level. The states are read by the students'
// in-class state and speech-line operations; the card lesson's controller loads them.
#include <pugixml.hpp>
#include <string>

#include "core/EnumTable.h"

namespace game {

enum class StatType : int { 非常积极 = 2, 积极 = 1, 一般 = 0, 略消极 = -1, 消极 = -2, 非常消极 = -3 };
enum class StatName : int { 专心致志, 认真听课, 听课, 心不在焉, 开小差, 传字条, 瞌睡, 悄悄话, 捣乱, 趴桌子睡 };
enum class StatColor : int { 红, 绿, 蓝, 无, 全 };

template <>
struct EnumTable<StatType> {
    using C = StatType;
    static constexpr EnumEntry<C> entries[] = {{"非常积极", C::非常积极}, {"积极", C::积极}, {"一般", C::一般},
                                               {"略消极", C::略消极},     {"消极", C::消极}, {"非常消极", C::非常消极}};
};
template <>
struct EnumTable<StatName> {
    using C = StatName;
    static constexpr EnumEntry<C> entries[] = {{"专心致志", C::专心致志}, {"认真听课", C::认真听课}, {"听课", C::听课},
                                               {"心不在焉", C::心不在焉}, {"开小差", C::开小差},     {"传字条", C::传字条},
                                               {"瞌睡", C::瞌睡},         {"悄悄话", C::悄悄话},     {"捣乱", C::捣乱},
                                               {"趴桌子睡", C::趴桌子睡}};
};
template <>
struct EnumTable<StatColor> {
    using C = StatColor;
    static constexpr EnumEntry<C> entries[] = {{"红", C::红}, {"绿", C::绿}, {"蓝", C::蓝}, {"无", C::无}, {"全", C::全}};
};

struct StudentStat {
    StatType statType = StatType::一般;
    game::StatName StatName = game::StatName::听课;
    std::string Descript;
    StatColor statColor = StatColor::无;
    // The level's speech-line block, shared by every state of the level; empty when the level has
    // none. It points into the table's document, which the controller keeps for the scene.
    pugi::xml_node StudentWordNode;
};

}  // namespace game

#pragma once
// One card of the card lesson, as the card table lists it.
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "lessons/StudentStat.h"

namespace game {

struct Card {
    std::string CardName;  // also its picture and its special routine
    std::string CardDescription;
    std::string CardEffectText;
    std::string CardEffect;
    std::string CardCondition;
    std::vector<std::string> CardWords;  // the teacher's lines, one said at random
    pugi::xml_node StudentWords;         // the students' reactions; empty when the card has none
    StatColor TagetColor = StatColor::全;
    int Cost = 0;  // class minutes
};

}  // namespace game

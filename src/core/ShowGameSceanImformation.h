#pragma once
// A small counter drawn on a place: today's unread letters, today's notices, or a villager's
// relationship.
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

namespace eng {
class Node;
class Text;
}  // namespace eng

namespace game {

enum class ShowGameSceanInformType : int { 今日信件数量 = 0, 今日笔记数量 = 1, 好感度 = 2 };

class ShowGameSceanImformation : public eng::Behaviour {
public:
    eng::Weak<eng::Node> TargetObject;
    eng::Weak<eng::Text> TargetText;
    ShowGameSceanInformType informType = ShowGameSceanInformType::今日信件数量;
    std::string CharacterName;

    void Update() override { ShowInform(); }
    void ShowInform();
};

}  // namespace game

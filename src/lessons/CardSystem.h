#pragma once
// The card lesson's controller. Every game scene has one: it loads the card table (and builds the
// starting deck) and the table of the students' in-class states when the scene starts, and holds
// the class atmosphere the lesson options move.
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/Component.h"
#include "engine/Object.h"
#include "lessons/Card.h"
#include "lessons/StudentStat.h"

namespace game {

class ClassAtmosphere;
class ClassEvent;

class CardSystem : public eng::Behaviour {
public:
    static inline eng::Weak<CardSystem> Instantce;

    std::vector<std::shared_ptr<const Card>> AllCards;
    // The starting deck, unshuffled: one entry per copy, the copies sharing one card.
    std::vector<std::shared_ptr<const Card>> CardDestCards;
    std::vector<std::shared_ptr<const StudentStat>> 红Stat, 绿Stat, 蓝Stat;
    std::vector<std::shared_ptr<const StudentStat>> StatList;
    // The deck list, "name:count" per kind of card (a setting of the scene).
    std::vector<std::string> OriginCardDest{"念课文:4", "讲解课文:2", "眼保健操:2", "举个例子:2", "提问:2", "解答:2"};
    eng::Weak<game::ClassAtmosphere> classAtmosphere;
    eng::Weak<ClassEvent> ClassEventPanel;

    void Awake() override;
    void Start() override;

    void LoadCards();
    void LoadStat();

private:
    void BuildCardDest();
    // The tables' documents: the cards' and the states' line blocks point into them.
    std::unique_ptr<pugi::xml_document> cardsDoc_, statDoc_;
};

}  // namespace game

#pragma once
// Turns a played card into its effects: the simple keys of its effect string and, for the key
// 特殊, the card's own routine found by its name.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "lessons/Card.h"

namespace game {

class StudentDisplay;

class CardActivity : public eng::Behaviour {
public:
    void PlayCard(const Card& card);
    // Runs the routine of that name and waits for it.
    eng::Routine PlayCard(std::string CardName);
    eng::Routine 获得知识(int value);
    eng::Routine 纪律变化(int value);
    // Whether a card of that name has a routine of its own.
    static bool HasRoutine(const std::string& CardName);

    eng::Routine 念课文();
    eng::Routine 讲解课文();
    eng::Routine 提问();
    eng::Routine 举个例子();
    eng::Routine 眼保健操();
    eng::Routine 解答();
    eng::Routine 催眠语气();
    eng::Routine 预习();
    eng::Routine 喝口水();
    eng::Routine 查备课案();
    eng::Routine 休息一会();
    eng::Routine 提出难题();
    eng::Routine 解答难题();
    eng::Routine 引经据典();
    eng::Routine 旁敲侧击();
    eng::Routine 课间休息();
    eng::Routine 走廊罚站();
    eng::Routine 表扬();

private:
    using RoutineOf = eng::Routine (CardActivity::*)();
    static const std::map<std::string, RoutineOf>& Routines();
    eng::Routine AtmosphereAndKnowledge(int atmosphere, float knowledge);
    static void ChangeAtmosphere(int value);
    static std::vector<StudentDisplay*> Displays();
    // One display in the colour, drawn at random, improves its state (none: nothing happens).
    static void ImproveOneOf(StatColor color);
};

}  // namespace game

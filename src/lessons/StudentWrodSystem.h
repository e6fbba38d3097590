#pragma once
// The students' speech lines in the card lesson: after a played card, one student may speak about
// a change of state and one may react to the card.
#include <string>

#include "engine/Component.h"
#include "core/Sex.h"
#include "students/StudentStat.h"

namespace game {

struct Card;

class StudentWrodSystem : public eng::Behaviour {
public:
    float CardWordRate = 0.6f;  // the chance that a student reacts to a played card

    void OnCardPlayAfterStudentStatChange(const Card& card);
    // The line of the state's level for the student's sex: for the beginning of class, or for a
    // change to a better or a worse state; "" when nothing fits.
    static std::string SelectStudentWord(const StudentStat& stat, bool IsBecomeBetter, bool IsClassBeggin, Sex sex);
};

}  // namespace game

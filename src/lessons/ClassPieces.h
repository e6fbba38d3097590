#pragma once
// The card lesson's classroom pieces: the entrance that slides the teacher's desk and the seats
// in (ClassItemAnimator), the teacher's speech bubbles (ClassWordSystem) and the classroom
// picture that can turn hazy (ClassEnviroment).
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "core/UIPanelManager.h"

namespace game {

class UIAnimation;

class ClassItemAnimator : public eng::Behaviour {
public:
    eng::Weak<UIAnimation> TeacherSit;
    std::vector<eng::Weak<UIAnimation>> StudentSitList;

    void OnEnable() override;
    void OnDisable() override;
    void ShowStudentSit();
    eng::Routine DoShowStudentSit();
    // The entrance running or last run.
    const eng::RoutineHandle& Entrance() const { return entrance_; }

private:
    eng::RoutineHandle entrance_;
};

class ClassWordSystem : public eng::Behaviour {
public:
    PanelTemplate ClassWordPrefabs;  // a bubble: a UIAnimation and a text below it

    // A bubble with the sentence grows, stays and vanishes; the sequence ends after 1 second.
    eng::Routine DoSentence(std::string sentence);
};

class ClassEnviroment : public eng::Behaviour {
public:
    std::string NormalClassSprite, HazyClassSprite;
    eng::Image* picture = nullptr;

    void BecomeHazyScean();
    void BecomeNormalScean();
};

}  // namespace game

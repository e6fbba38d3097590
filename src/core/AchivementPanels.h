#pragma once
// The achievements panel (one slot a kind, each a column of rows; an open hidden achievement is
// masked) and the toast shown when one is completed.
#include <string>
#include <vector>

#include "core/Achivement.h"
#include "engine/Component.h"
#include "engine/Graphic.h"
#include "engine/Node.h"
#include "engine/Routine.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"

namespace game {

class UIAnimation;

// One row of a slot.
class SingleAchivement : public eng::Behaviour {
public:
    eng::Text* AchivementName = nullptr;
    eng::Text* AchivementDiscript = nullptr;
    eng::Text* AchivementReward = nullptr;
    eng::Image* AchivementImg = nullptr;
    std::string AchiveImg;    // the picture of a completed achievement
    std::string NoAchiveImg;  // the picture of an open one
    // The mask of what is not known yet.
    static constexpr const char* kMask = "？？？？";
    void SetSingleAchivement(const Achivement& achivement);
};

// The column of one kind.
class AchivementSlot : public eng::Behaviour {
public:
    AchivementType achivementType = AchivementType::教学;
    std::vector<SingleAchivement*> rows;
    void SetThisAchivement();
};

class AchivementPanel : public eng::Behaviour {
public:
    UIAnimation* uianimator = nullptr;
    void SetAchivementPanel();
    void CancleThis();
    // The panel with a slot for every kind, four rows each.
    static eng::Node* Template(eng::Node* parent);
    static constexpr int kRowsPerSlot = 4;
    static constexpr float kRowPitch = 150;  // canvas units from one row of a slot to the next
    // The slots' list, and the arrow under it that shows while more lies below.
    eng::ScrollView* slots = nullptr;
    eng::Node* moreBelow = nullptr;

private:
    eng::Routine DoCancle();
    bool closing_ = false;
};

// The toast: the name and the reward text; it slides in, stays 3 s and fades away by itself.
class ShowAchivementDisplay : public eng::Behaviour {
public:
    eng::Text* AchivementName = nullptr;
    eng::Text* AchivementEffect = nullptr;
    UIAnimation* animator = nullptr;
    void ShowThis(const Achivement& achivement);
    static eng::Node* Template(eng::Node* parent);

private:
    eng::Routine Run();
};

// The picture of a completed achievement of a kind, and of an open one.
std::string AchivementPicture(AchivementType type);
extern const char* const kOpenAchivementPicture;

}  // namespace game

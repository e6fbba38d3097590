#pragma once
// The card lesson's seat cards: the state card on each seat that shows the seated student's
// in-class state and patience (StatCard, with its weights StatCardCoefficent), the seat card
// around it (StudentDisplay) and the floating texts that rise from it (ShowKownlegeGain).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Graphic.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Text.h"
#include "lessons/Card.h"
#include "students/StudentStat.h"
#include "core/UIPanelManager.h"

namespace game {

class StudentInfo;
class StudentSit;

class StatCardCoefficent {
public:
    int Patiant = 4;
    int NowPatience = 4;
    int 状态不变常数 = 30;
    int 状态变好常数 = 30;
    int 状态变差常数 = 30;
    bool 是否初始强制状态 = false;
    StatColor 初始强制状态色 = StatColor::蓝;
    bool 是否永久强制状态 = false;
    StatColor 永久强制状态色 = StatColor::蓝;
    float 积极状态常数 = 0, 一般状态常数 = 0, 消极状态常数 = 0;

    void PatienceRecover() { NowPatience = Patiant; }
    void LosePatience() { NowPatience -= 1; }
    void Set永久强制状态(StatColor statColor) {
        永久强制状态色 = statColor;
        是否永久强制状态 = true;
    }
    void Set初始强制状态数(StatColor statColor) {
        初始强制状态色 = statColor;
        是否初始强制状态 = true;
    }
    void Set状态常数相对改变(bool 向好或者向坏, int 改变量) {
        if (!向好或者向坏) return;
        状态变好常数 += 改变量;
        状态变差常数 -= 改变量;
    }
    void ChangeCoefficent(float a, float b, float c) {
        积极状态常数 = a;
        一般状态常数 = b;
        消极状态常数 = c;
    }
};

using StatRef = std::shared_ptr<const StudentStat>;

class StatCard : public eng::Behaviour {
public:
    std::vector<StatRef> 蓝Stat, 绿Stat, 红Stat, StatList;
    StatRef CurrentStat;
    eng::Text* StatNameText = nullptr;
    eng::Text* StatDescriptionText = nullptr;
    eng::Image* CardImage = nullptr;
    eng::Text* CardPatiantText = nullptr;
    eng::Node* Outline = nullptr;  // the green outline shown while a card aims at this state
    float AnimateSpeed = 24;
    std::shared_ptr<StatCardCoefficent> cardCoefficent = std::make_shared<StatCardCoefficent>();
    // Told of every change of state (the old state, the new one).
    std::function<void(const StatRef&, const StatRef&)> OnStatChanged;

    void Start() override;
    void LoadStat();
    void ChangeCardCoefficent(const StudentInfo& student);
    Temdency CheckTemdency() const;
    eng::Routine ClassBeggin();
    eng::Routine ChangeCardStat();
    eng::Routine PatianceChange(int i);
    eng::Routine ChangeCardStatToBetter();
    void CardActive();
    void CardNactive();
    void UpdateDisplay();
    void DoEffect(const std::string& EffectText);
    // The states one level above (better) or below (worse) the current one.
    std::vector<StatRef> Neighbours(bool better) const;

private:
    eng::Routine StateChange();
    eng::Routine CardAnimate();
    void SetStat(StatRef next);
};

class StudentDisplay : public eng::Behaviour {
public:
    eng::Weak<StatCard> statCard;
    eng::Text* StudentNameText = nullptr;
    eng::Text* KnowlegeText = nullptr;
    eng::Text* KnowlegeTitleText = nullptr;
    PanelTemplate ShowKnowlegeGainPre;  // a floating text carrying ShowKownlegeGain
    std::shared_ptr<StudentInfo> studentInfo;
    // The classroom seat of the same student: its state holder follows the state card.
    eng::Weak<StudentSit> seat;

    void SitStudent(std::shared_ptr<StudentInfo> student);
    void CardActive();
    void CardNactive();
    void CardTagetActive(const Card& card);
    void GetKnowlege(int value);
    eng::Routine PatienceChange(int i);
    eng::Routine ChangeCardStat();
    eng::Routine ShowStat();
    void ChangeCardStatToBetter();
    // A floating text rising from the given text's place.
    void Float(const std::string& text, eng::Text* from);
    StatColor CurrentColor() const;

private:
    void FollowStates();
};

// A text that rises and vanishes after its lifetime.
class ShowKownlegeGain : public eng::Behaviour {
public:
    float timer = 1.5f;
    float speed = 1.2f;
    float time = 0;
    void Update() override;
};

}  // namespace game

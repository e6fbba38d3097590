#pragma once
// The card lesson's table top: the hand of card widgets in numbered slots with the class minutes
// (MyCard), one card widget (CarDisplay), one slot (CardPos) and the draw and discard piles
// (CardDest).
#include <memory>
#include <random>
#include <vector>

#include "engine/Component.h"
#include "engine/Graphic.h"
#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Routine.h"
#include "engine/Text.h"
#include "lessons/Card.h"
#include "core/UIPanelManager.h"

namespace game {

using CardRef = std::shared_ptr<const Card>;

// One slot of the hand; the hand fills the slots from number 1 upward.
class CardPos : public eng::Behaviour {
public:
    int CardPosNum = 0;
};

// One card widget of the hand.
class CarDisplay : public eng::Behaviour {
public:
    CardRef ThisCard;
    eng::Text* CardNameText = nullptr;
    eng::Text* CardEffectText = nullptr;
    eng::Text* CostText = nullptr;
    eng::Image* CarImg = nullptr;
    eng::Node* Selected = nullptr;          // the selection marker
    eng::CanvasGroup* Selectable = nullptr;  // the playable highlight, its alpha pulsed by the hand
    float 移动时间 = 0.2f;                   // seconds a selected card rises
    float OriginY = 0;                       // the resting height in its slot
    eng::Node* Shadow = nullptr;
    float moveSpeed = 4;  // distance per frame when rising or sinking
    bool SelectStat = false;

    void Update() override;
    void SetCard(CardRef card);
    void SelectActive();
    void SelectNactive();
    // A tap: passed to the lesson while the playable highlight shows.
    void OnTap();
    // The number of the slot the widget sits in (0 when it sits in none).
    int SlotNum() const;

private:
    eng::Routine Rise();
    eng::Routine Sink();
    eng::RoutineHandle motion_;
};

// The draw pile (top card first) and the discard pile (top card last).
class CardDest : public eng::Behaviour {
public:
    std::vector<CardRef> CardDestCards;
    std::vector<CardRef> DropCards;
    eng::Weak<eng::Text> RemainCardsText;
    // The piles shuffle with the game's own source, so that one seed deals one hand.
    // The draw pile becomes the given cards in a uniformly random order.
    void ArrangerCardDest(const std::vector<CardRef>& Cards);
    // The top card; an empty draw pile first takes the whole discard pile, shuffled. None when
    // both piles are empty.
    CardRef GetTheUpperCard();
    void DropCardsAdd(CardRef card);
    void UpdateDisplay();
};

// The hand and the class minutes.
class MyCard : public eng::Behaviour {
public:
    int ActionPoint = 90;
    eng::Vec2 OriginPos{0, 0};
    float OriginY = 0;
    float Gap = 10;
    PanelTemplate CardPrefabs;
    float NewCardStartPos = 1100;
    float Speed = 40;
    float CarMoveSpeed = 25;
    eng::Weak<CarDisplay> CurrentSelect;
    std::vector<eng::Weak<CarDisplay>> MyCardList;
    std::vector<CardPos*> CardPosList;
    int MyCardLImit = 7;
    eng::Text* ActionPointDisplay = nullptr;
    float Alpha = 1;
    bool AlphaGoseUp = false;
    bool IsCardOperating = false;
    bool IsGettingNewCard = false;

    void Update() override;

    int GetActionPoint() const { return ActionPoint; }
    bool IsCardEnable() const { return !IsCardOperating && !IsGettingNewCard; }
    void ActionPointRecover();
    void UpdateDisplay();
    // Spends class minutes; every 4-minute mark crossed cools (or warms) the atmosphere.
    void ClassHourComsum(int value);
    eng::Routine DoPlayCard(eng::Weak<CarDisplay> card);
    eng::Routine CardMove(int index);
    eng::Routine GetNewCard(CardRef card);
    eng::Routine DropAllCards();
    void DropAllCardsImmidiatly();
    bool IsCardsUptoLimit() const { return Hand().size() >= static_cast<size_t>(MyCardLImit); }
    CardPos* GetCardPos(int index) const;
    bool CheckAllCardPos() const;
    void SelectMyCard(CarDisplay* card);
    void PlayCurrentCard() {}
    float CaculateNewCardPos(float wide) const { return OriginPos.x + (Gap + wide) * static_cast<float>(Hand().size()); }
    // The live widgets of the hand, in slot order.
    std::vector<CarDisplay*> Hand() const;

private:
    // One glide step of a widget towards its slot's origin; true once it lies within `near`.
    bool Glide(CarDisplay& card, float near) const;
    // Moves the widget into the slot, keeping its place on screen.
    static void MoveIntoSlot(CarDisplay& card, CardPos& slot);
};

}  // namespace game

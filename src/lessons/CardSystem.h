#pragma once
// The card lesson's controller. Every game scene has one: it loads the card table (and builds the
// starting deck) and the table of the students' in-class states when the scene starts, holds the
// class atmosphere the lesson options move, and runs the card lesson: its starts, the turns, the
// draws, the plays and the end of the class.
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Text.h"
#include "lessons/Card.h"
#include "lessons/StudentStat.h"
#include "core/Sex.h"

namespace game {

class CardActivity;
class CardDest;
class CarDisplay;
class ClassAtmosphere;
class ClassItemAnimator;
class StudentDisplay;
class ClassEvent;
class ClassWordSystem;
class MyCard;
class StudentSit;
class StudentWrodSystem;

enum class CheckCardType : int { HadPlayed = 0, InDest = 1, InHand = 2 };

// The state table read into lists by colour.
struct StatLists {
    std::vector<std::shared_ptr<const StudentStat>> 红, 绿, 蓝, all;
};

class CardSystem : public eng::Behaviour {
public:
    static inline eng::Weak<CardSystem> Instantce;

    std::vector<std::shared_ptr<const Card>> AllCards;
    // Cards played in this lesson, and mirrors of the draw pile and the hand, for CheckCard and
    // CountCards.
    std::vector<std::shared_ptr<const Card>> CardsThatHadPlayed, CardsInDest, CardsInHand;
    // The starting deck, unshuffled: one entry per copy, the copies sharing one card.
    std::vector<std::shared_ptr<const Card>> CardDestCards;
    eng::Weak<ClassWordSystem> wordSystem;
    std::vector<std::shared_ptr<const StudentStat>> 蓝Stat, 绿Stat, 红Stat;
    std::vector<std::shared_ptr<const StudentStat>> StatList;
    std::vector<eng::Weak<StudentSit>> SitList;       // (scene) the card lesson's seats
    std::vector<eng::Weak<StudentSit>> NoEmptySitList;  // the seats taken in this lesson
    eng::Weak<CardActivity> cardActivity;
    eng::Weak<MyCard> myCard;
    eng::Weak<game::StudentWrodSystem> StudentWordSystem;
    eng::Weak<game::ClassAtmosphere> classAtmosphere;
    eng::Weak<eng::Text> ShowTurnLabel;
    eng::Weak<CardDest> cardDest;
    bool IsPlayerTurn = false;
    eng::Weak<ClassEvent> ClassEventPanel;
    // The deck list, "name:count" per kind of card (a setting of the scene).
    std::vector<std::string> OriginCardDest{"念课文:4", "讲解课文:2", "眼保健操:2", "举个例子:2", "提问:2", "解答:2"};
    int TemBuff = 0;         // this turn's knowledge bonus
    int TemActionPoint = 0;  // this turn's minute bonus
    // The classroom's pieces that the game controller holds: handed over when the scene starts.
    std::vector<eng::Weak<StudentDisplay>> ClassroomDisplays;
    eng::Weak<ClassItemAnimator> ClassroomAnimator;
    eng::Weak<eng::Node> Classroom;

    void Awake() override;
    void Start() override;

    void LoadCards();
    void LoadStat();
    // Reads "StudentStatSetting" into the lists, with or without the levels' speech-line blocks.
    static void ReadStatTable(StatLists& out, bool withLines, std::unique_ptr<pugi::xml_document>* keepDoc = nullptr);

    // ---- lesson start and seats ----
    void CardGameBeggin();
    eng::Routine DoCardGameBeggin();
    void ClearSitStudent();
    void SitStudentImmidiatly();
    void ReSetClassInfo();
    std::vector<StudentSit*> SelectStudent(Sex sex, const std::string& Stat) const;
    void StudenDisciplineAutoChange(int EveryForTime);
    // The live seats of the given list.
    static std::vector<StudentSit*> Live(const std::vector<eng::Weak<StudentSit>>& seats);

    // ---- turns, cards and minutes ----
    eng::Routine ShowYourTurnLabel();
    eng::Routine DrawCard(int num);
    eng::Routine PlayCard(std::shared_ptr<const Card> card);
    void ClickCard(CarDisplay* card);
    void EndTurn();
    void NewDoEndTurnStart();
    void 搜肠刮肚();
    void DropCardsAdd(std::shared_ptr<const Card> card);
    // A card paid for and put on the discard pile by a play.
    void NotePlayedCard(std::shared_ptr<const Card> card);
    std::shared_ptr<const Card> GetLastPlayedCard() const;
    // The card played before the last one (none when fewer than two were played).
    std::shared_ptr<const Card> GetCardPlayedBeforeLast() const;
    void CardTargetActive(const Card& card);
    bool CheckCard(CheckCardType type, const std::string& ChardName);
    int CountCards(CheckCardType type, const std::string& ChardName);
    void TemBuffGain(int value) { TemBuff += value; }
    void ClearTemBuff() { TemBuff = 0; }
    void TemActionPointGain(int value) { TemActionPoint += value; }
    void ClearTemActionPoint() { TemActionPoint = 0; }
    bool IsCardSelectable() const;
    void CardPlayOverEvent();
    void ClassAtmosphereChangeByTime(int time);
    // Whether the lesson ended (its class-over notice was shown) since the last start.
    bool IsClassOver() const { return classOver_; }
    // Whether an end of turn is under way.
    bool IsTurnEnding() const { return turnEnding_ > 0; }
    // Whether an operation on the hand (a deal, a play, a discard, an end of turn, an extra draw)
    // is under way: each runs whole, and the others are refused until it has.
    bool IsHandBusy() const;

private:
    // Holds the hand for the life of one operation, also one stopped half-way.
    class HandHold {
    public:
        explicit HandHold(CardSystem* cards) : cards_(cards) { ++cards->handBusy_; }
        ~HandHold() {
            if (CardSystem* c = cards_.get()) --c->handBusy_;
        }
        HandHold(const HandHold&) = delete;
        HandHold& operator=(const HandHold&) = delete;

    private:
        eng::Weak<CardSystem> cards_;
    };
    void BuildCardDest();
    eng::Routine DoEndTurn(bool spendMinutes);
    eng::Routine Do搜肠刮肚();
    const std::vector<std::shared_ptr<const Card>>* ListOf(CheckCardType type);
    // The tables' documents: the cards' and the states' line blocks point into them.
    std::unique_ptr<pugi::xml_document> cardsDoc_, statDoc_;
    bool classOver_ = false;
    int turnEnding_ = 0;
    int handBusy_ = 0;
};

}  // namespace game

// The card lesson's flow: its starts, the seats, the turns, the draws, the plays and the end of
// the class.
#include <algorithm>

#include "core/GameManager.h"
#include "engine/Random.h"
#include "lessons/CardActivity.h"
#include "lessons/CardHand.h"
#include "lessons/CardSystem.h"
#include "lessons/ClassAtmosphere.h"
#include "lessons/ClassPieces.h"
#include "lessons/StatCard.h"
#include "core/StudentInfo.h"
#include "students/StudentSit.h"
#include "lessons/StudentWrodSystem.h"
#include "ui/UIAnimation.h"

using namespace eng;

namespace game {

// Drops seats that no longer exist and keeps the order of the rest. The result holds raw pointers,
// so routines that wait copy the weak list instead.
std::vector<StudentSit*> CardSystem::Live(const std::vector<Weak<StudentSit>>& seats) {
    std::vector<StudentSit*> out;
    for (const auto& w : seats)
        if (StudentSit* s = w.get()) out.push_back(s);
    return out;
}

// ---------------------------------------------------------------- starts and seats

void CardSystem::CardGameBeggin() { StartRoutine(DoCardGameBeggin()); }

// The order is fixed: seats are emptied, three cards are dealt, the students sit down one after
// another, and only then does the label open the player's turn.
Routine CardSystem::DoCardGameBeggin() {
    classOver_ = false;
    ClearSitStudent();
    co_await DrawCard(3);
    GameManager* gm = GameManager::Instance.get();
    // Copies the list so that a change to it during the waits can neither disturb the loop nor
    // free a student.
    std::vector<std::shared_ptr<StudentInfo>> students = gm ? gm->StudentList : std::vector<std::shared_ptr<StudentInfo>>{};
    // Students and seats are paired by index up to the shorter list: with 12 students and 10 seats
    // the last two stay out. A seat that is gone skips its student too.
    for (size_t k = 0; k < students.size() && k < SitList.size(); ++k) {
        StudentSit* seat = SitList[k].get();
        if (!seat) continue;
        co_await seat->StartRoutine(seat->DoSitStudent(students[k]));
        // The seat is tested again, as it may have gone while the student was sitting down.
        if (SitList[k]) NoEmptySitList.push_back(SitList[k]);
    }
    co_await ShowYourTurnLabel();
}

void CardSystem::ClearSitStudent() {
    for (StudentSit* s : Live(SitList)) s->ClearStudent();
    // Both ways of seating append to this list, so it has to be emptied here or a new class would
    // hold seats twice.
    NoEmptySitList.clear();
}

void CardSystem::SitStudentImmidiatly() {
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return;
    for (size_t k = 0; k < gm->StudentList.size() && k < SitList.size(); ++k) {
        StudentSit* seat = SitList[k].get();
        if (!seat) continue;
        seat->SitStudentImmidiatly(gm->StudentList[k]);
        // Appends without clearing, so ClearSitStudent has to come first when students are already
        // seated.
        NoEmptySitList.push_back(SitList[k]);
    }
}

void CardSystem::ReSetClassInfo() {
    classOver_ = false;
    // The history starts afresh, so cards that look back at earlier plays, such as 引经据典, count
    // from zero again.
    CardsThatHadPlayed.clear();
    if (MyCard* hand = myCard.get()) {
        hand->ActionPointRecover();
        // The hand goes to the discard pile; the draw pile is not touched.
        hand->DropAllCardsImmidiatly();
    }
    if (ClassEvent* box = ClassEventPanel.get()) box->CloseThis();
    if (ClassAtmosphere* a = classAtmosphere.get()) {
        a->ClassAtmosphereValue = 0;
        a->ReSetCurrentClassAtmosphere();
    }
}

std::vector<StudentSit*> CardSystem::SelectStudent(Sex sex, const std::string& Stat) const {
    std::vector<StudentSit*> out;
    // Seats without a student record or a state commander are passed over, not treated as a
    // mismatch to report.
    for (StudentSit* s : Live(NoEmptySitList))
        if (s->studentInfo && s->studentInfo->sex == sex && s->statCommander && s->statCommander->GetCurrentStatLevel() == Stat)
            out.push_back(s);
    return out;
}

void CardSystem::StudenDisciplineAutoChange(int EveryForTime) {
    for (StudentSit* s : Live(NoEmptySitList)) s->DisciplineAutoChange(EveryForTime);
}

// ---------------------------------------------------------------- turns

Routine CardSystem::ShowYourTurnLabel() {
    Text* label = ShowTurnLabel.get();
    // The label fades with the animation of the node that carries it.
    Weak<UIAnimation> anim = label ? label->node()->GetComponentInParent<UIAnimation>() : nullptr;
    if (anim) {
        co_await anim->StartRoutine(anim->FadeIn(0.2f));
        co_await WaitSeconds(0.3f);
        if (anim) co_await anim->StartRoutine(anim->FadeOut(0.2f));
    }
    // Set even when there is no label or it vanished during the fade, so the turn opens in any
    // case.
    IsPlayerTurn = true;
}

Routine CardSystem::DrawCard(int num) {
    // The hold lives in the coroutine's frame and lasts through every wait until the routine ends,
    // by whatever path.
    HandHold hold(this);
    for (int i = 0; i < num; ++i) {
        MyCard* hand = myCard.get();
        CardDest* dest = cardDest.get();
        // The limit is tested before a card is taken, so a lost draw leaves the pile alone: with 6
        // cards in hand and a limit of 7, a draw of 3 brings one card.
        if (!hand || !dest || hand->IsCardsUptoLimit()) {
            co_await WaitFrame();  // a full hand loses this draw
            continue;
        }
        std::shared_ptr<const Card> card = dest->GetTheUpperCard();
        // Both piles are empty; the draw passes without a card.
        if (!card) {
            co_await WaitFrame();
            continue;
        }
        // Waits until the card has reached its slot, so cards arrive one by one.
        co_await hand->StartRoutine(hand->GetNewCard(card));
        co_await WaitFrame();
    }
}

void CardSystem::ClickCard(CarDisplay* card) {
    MyCard* hand = myCard.get();
    if (!hand || !card || IsHandBusy()) return;
    // The first tap selects a card and a second tap on the same card plays it.
    if (card == hand->CurrentSelect.get()) {
        hand->StartRoutine(hand->DoPlayCard(card));
        return;
    }
    hand->SelectMyCard(card);
}

Routine CardSystem::PlayCard(std::shared_ptr<const Card> card) {
    // Only cards with the condition 所有 take effect. The minutes are spent and the card is
    // discarded before this point, in DoPlayCard, whatever the condition.
    if (!card || card->CardCondition != "所有") co_return;
    // A state change counts for the speech lines only in the play that made it.
    for (StudentSit* s : Live(SitList))
        if (s->statCommander) s->statCommander->IsChangeCurrentStat = false;
    if (!card->CardWords.empty())
        if (ClassWordSystem* words = wordSystem.get())
            words->StartRoutine(words->DoSentence(card->CardWords[Random::Global().Index(card->CardWords.size())]));
    if (CardActivity* activity = cardActivity.get()) activity->PlayCard(*card);
    // Lets one frame pass for each occupied seat before the students react: six students, six
    // frames. The list is copied because it is walked across waits.
    std::vector<Weak<StudentSit>> seats = SitList;
    for (const auto& w : seats)
        if (StudentSit* s = w.get(); s && s->CheckSitStudent()) co_await WaitFrame();
    if (StudentWrodSystem* talk = StudentWordSystem.get()) talk->OnCardPlayAfterStudentStatChange(*card);
    // Read before the atmosphere level steps, so the end of the class depends on the minutes left
    // at this point.
    bool over = myCard && myCard->ActionPoint <= 0;
    // The level steps first, so that the bell is the notice left on screen at the end.
    if (ClassAtmosphere* a = classAtmosphere.get()) a->NewDeterminCurrentClassAtmosphere();
    if (over) {
        classOver_ = true;
        if (ClassEvent* box = ClassEventPanel.get()) box->ClassOver();
    }
}

// A tap while the hand is busy is refused: two discards of one hand, or a deal into a hand being
// discarded, would lose cards or count them twice.
void CardSystem::EndTurn() {
    if (!IsHandBusy()) StartRoutine(DoEndTurn(true));
}
void CardSystem::NewDoEndTurnStart() {
    if (!IsHandBusy()) StartRoutine(DoEndTurn(false));
}

// The old hand is dropped before the draw, which frees the slots and lets its cards be dealt again
// if the draw pile runs out. EndTurn costs 3 minutes, NewDoEndTurnStart none.
Routine CardSystem::DoEndTurn(bool spendMinutes) {
    HandHold hold(this);
    ++turnEnding_;
    if (MyCard* hand = myCard.get()) co_await hand->StartRoutine(hand->DropAllCards());
    if (spendMinutes)
        if (MyCard* hand = myCard.get()) hand->ClassHourComsum(3);
    co_await DrawCard(3);
    // Started but not awaited, so the end of the turn does not wait for the label to fade.
    StartRoutine(ShowYourTurnLabel());
    --turnEnding_;
    // Cleared after the new cards are dealt, so temporary gains do not carry into the next turn.
    TemBuff = 0;
    TemActionPoint = 0;
}

void CardSystem::搜肠刮肚() {
    if (!IsHandBusy()) StartRoutine(Do搜肠刮肚());
}

Routine CardSystem::Do搜肠刮肚() {
    HandHold hold(this);
    // The 2 minutes are spent first and are not returned when the hand is full and the draw is
    // lost.
    if (MyCard* hand = myCard.get()) hand->ClassHourComsum(2);
    co_await DrawCard(1);
}

// ---------------------------------------------------------------- cards

void CardSystem::DropCardsAdd(std::shared_ptr<const Card> card) {
    if (CardDest* dest = cardDest.get()) dest->DropCardsAdd(std::move(card));
}

void CardSystem::NotePlayedCard(std::shared_ptr<const Card> card) {
    // One entry per play, oldest first: CountCards relies on the repeats and
    // GetCardPlayedBeforeLast on the order.
    if (card) CardsThatHadPlayed.push_back(std::move(card));
}

std::shared_ptr<const Card> CardSystem::GetLastPlayedCard() const {
    CardDest* dest = cardDest.get();
    // Reads the top of the discard pile, where dropped hands land too, so after an end of turn
    // this is a card from that hand. It is null once the pile has been shuffled back.
    return dest && !dest->DropCards.empty() ? dest->DropCards.back() : nullptr;
}

std::shared_ptr<const Card> CardSystem::GetCardPlayedBeforeLast() const {
    // After the plays A and B this gives A; with fewer than two plays it gives null.
    return CardsThatHadPlayed.size() >= 2 ? CardsThatHadPlayed[CardsThatHadPlayed.size() - 2] : nullptr;
}

void CardSystem::CardTargetActive(const Card& card) {
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return;
    for (const auto& w : gm->studentSitList)
        if (StudentDisplay* d = w.get()) {
            // Clears the old highlight first, or the targets of the previously selected card would
            // stay lit.
            d->CardNactive();
            d->CardTagetActive(card);
        }
}

// The play history is returned directly, while the other two lists are rebuilt on each call into
// members that outlive it. The next call for the same type overwrites them, so use the result at
// once.
const std::vector<std::shared_ptr<const Card>>* CardSystem::ListOf(CheckCardType type) {
    switch (type) {
        case CheckCardType::HadPlayed: return &CardsThatHadPlayed;
        case CheckCardType::InDest:
            CardsInDest = cardDest ? cardDest->CardDestCards : std::vector<std::shared_ptr<const Card>>{};
            return &CardsInDest;
        case CheckCardType::InHand:
            CardsInHand.clear();
            if (MyCard* hand = myCard.get())
                for (CarDisplay* c : hand->Hand())
                    if (c->ThisCard) CardsInHand.push_back(c->ThisCard);
            return &CardsInHand;
    }
    return nullptr;
}

bool CardSystem::CheckCard(CheckCardType type, const std::string& ChardName) { return CountCards(type, ChardName) > 0; }

int CardSystem::CountCards(CheckCardType type, const std::string& ChardName) {
    const auto* list = ListOf(type);
    if (!list) return 0;
    return static_cast<int>(std::count_if(list->begin(), list->end(), [&](const auto& c) { return c && c->CardName == ChardName; }));
}

bool CardSystem::IsCardSelectable() const { return myCard && !IsHandBusy(); }

bool CardSystem::IsHandBusy() const {
    MyCard* hand = myCard.get();
    // Busy means a routine here holds the hand, or the hand itself is receiving or playing a card.
    // A missing hand does not count as busy, which is why callers test for it separately.
    return handBusy_ > 0 || (hand && !hand->IsCardEnable());
}

void CardSystem::CardPlayOverEvent() {
    if (ClassAtmosphere* a = classAtmosphere.get()) a->NewDeterminCurrentClassAtmosphere();
}

void CardSystem::ClassAtmosphereChangeByTime(int time) {
    if (ClassAtmosphere* a = classAtmosphere.get()) a->AtmosphereDeclaneByTime(time);
}

}  // namespace game

/*
 * Holds the cards and moves them between the piles and the hand. A card leaves the draw pile
 * through GetTheUpperCard, becomes a widget in GetNewCard, and reaches the discard pile when it is
 * played or the hand is dropped; an empty draw pile takes the discards back. IsGettingNewCard and
 * IsCardOperating mark the hand busy while widgets move, and CardSystem refuses taps on that
 * ground. Movement runs in coroutines, one step per frame, so widgets are looked up again after
 * each wait instead of being kept as raw pointers.
 */
#include "lessons/CardHand.h"

#include <algorithm>
#include <cmath>

#include "core/GameManager.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "lessons/CardSystem.h"
#include "lessons/ClassAtmosphere.h"
#include "lessons/StatCard.h"
#include "ui/UIAnimation.h"

using namespace eng;

namespace game {

namespace {
// Picks one of the remaining positions at a time and removes it, so no card is lost or doubled:
// three cards leave 3, then 2, then 1 choices, six orders in all. Range must exclude its upper
// bound, as the result is used as an index.
std::vector<CardRef> Shuffled(const std::vector<CardRef>& cards, Random& rng) {
    std::vector<size_t> positions(cards.size());
    for (size_t i = 0; i < positions.size(); ++i) positions[i] = i;
    std::vector<CardRef> out;
    out.reserve(cards.size());
    while (!positions.empty()) {
        int k = rng.Range(0, static_cast<int>(positions.size()));
        out.push_back(cards[positions[k]]);
        positions.erase(positions.begin() + k);
    }
    return out;
}

float Length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
}  // namespace

// ---------------------------------------------------------------- one card

void CarDisplay::SetCard(CardRef card) {
    ThisCard = std::move(card);
    // A null card is stored, but the texts and picture stay as they were.
    if (!ThisCard) return;
    if (CardNameText) CardNameText->SetText(ThisCard->CardName);
    if (CardEffectText) CardEffectText->SetText(ThisCard->CardEffectText);
    if (CarImg) CarImg->SetSprite("ArtsResources/Cards/" + ThisCard->CardName);
    // The resting height is read from where the widget stands now. GetNewCard therefore places it
    // at height 0 before this call and moves it into the slot afterwards; in the other order the
    // slot's own offset would get into OriginY.
    OriginY = node()->anchoredPosition().y;
    if (CostText) CostText->SetText(std::to_string(ThisCard->Cost));
}

void CarDisplay::Update() {
    CardSystem* cards = CardSystem::Instantce.get();
    bool enable = cards && cards->IsCardSelectable();
    // SetActive is called only on a change. The highlight also gates OnTap, so hiding it while the
    // hand is busy stops taps as well.
    if (Selectable && Selectable->node()->activeSelf() != enable) Selectable->node()->SetActive(enable);
}

int CarDisplay::SlotNum() const {
    Node* p = node()->parent();
    CardPos* slot = p ? p->GetComponent<CardPos>() : nullptr;
    return slot ? slot->CardPosNum : 0;
}

void CarDisplay::OnTap() {
    if (!Selectable || !Selectable->node()->activeInHierarchy()) return;
    if (CardSystem* cards = CardSystem::Instantce.get()) cards->ClickCard(this);
}

void CarDisplay::SelectActive() {
    if (Selected) Selected->SetActive(true);
    // The running motion is stopped first, or Rise and Sink would both move the widget and pull
    // against each other.
    StopRoutine(motion_);
    motion_ = StartRoutine(Rise());
}

void CarDisplay::SelectNactive() {
    if (Selected) Selected->SetActive(false);
    // Cleared as soon as the card is deselected, whereas Rise sets it only once the card has
    // reached the top.
    SelectStat = false;
    StopRoutine(motion_);
    motion_ = StartRoutine(Sink());
}

// The step is per frame and the duration is in seconds, so the height depends on the frame rate:
// at 60 frames a second, 0.2 seconds is about 12 steps of 4, or 48. The shadow takes the opposite
// step, which keeps the sum of the two heights constant.
Routine CarDisplay::Rise() {
    float t = 0;
    while (t < 移动时间) {
        Node* n = node();
        n->SetAnchoredPosition({n->anchoredPosition().x, n->anchoredPosition().y + moveSpeed});
        if (Shadow) Shadow->SetAnchoredPosition({Shadow->anchoredPosition().x, Shadow->anchoredPosition().y - moveSpeed});
        co_await WaitFrame();
        t += Time::deltaTime();
    }
    SelectStat = true;
}

Routine CarDisplay::Sink() {
    // Sinks by position, not time, since the height reached by Rise varies. With OriginY 0 and a
    // step of 4 it stops below 2: a card at 6 goes to 2, then to -2, and the lines after the loop
    // take out that last -2 from card and shadow.
    while (node()->anchoredPosition().y >= OriginY + moveSpeed * 0.5f) {
        Node* n = node();
        n->SetAnchoredPosition({n->anchoredPosition().x, n->anchoredPosition().y - moveSpeed});
        if (Shadow) Shadow->SetAnchoredPosition({Shadow->anchoredPosition().x, Shadow->anchoredPosition().y + moveSpeed});
        co_await WaitFrame();
    }
    // Back at rest: the card and its shadow sit exactly where they started.
    float off = node()->anchoredPosition().y - OriginY;
    node()->SetAnchoredPosition({node()->anchoredPosition().x, OriginY});
    if (Shadow) Shadow->SetAnchoredPosition({Shadow->anchoredPosition().x, Shadow->anchoredPosition().y + off});
}

// ---------------------------------------------------------------- the piles

void CardDest::ArrangerCardDest(const std::vector<CardRef>& Cards) {
    // Replaces the draw pile only; the discard pile is left as it is.
    CardDestCards = Shuffled(Cards, Random::Global());
    UpdateDisplay();
}

CardRef CardDest::GetTheUpperCard() {
    // The discards come back only when the draw pile has run out, and they are cleared at once so
    // that no card lies in both piles.
    if (CardDestCards.empty()) {
        CardDestCards = Shuffled(DropCards, Random::Global());
        DropCards.clear();
    }
    if (CardDestCards.empty()) return nullptr;
    CardRef top = CardDestCards.front();
    CardDestCards.erase(CardDestCards.begin());
    UpdateDisplay();
    return top;
}

void CardDest::DropCardsAdd(CardRef card) {
    // Null is ignored, so callers may pass on a widget's card unchecked.
    if (card) DropCards.push_back(std::move(card));
}

void CardDest::UpdateDisplay() {
    // The "/10" is fixed text and does not follow the size of the deck.
    if (Text* t = RemainCardsText.get()) t->SetText(std::to_string(CardDestCards.size()) + "/10");
}

// ---------------------------------------------------------------- the hand

std::vector<CarDisplay*> MyCard::Hand() const {
    // MyCardList may still hold entries of destroyed widgets, so its size is not the size of the
    // hand; count with this instead. The pointers are good until the next wait.
    std::vector<CarDisplay*> out;
    for (const auto& w : MyCardList)
        if (CarDisplay* c = w.get()) out.push_back(c);
    return out;
}

void MyCard::ActionPointRecover() {
    ActionPoint = 90;
    UpdateDisplay();
}

void MyCard::UpdateDisplay() {
    if (ActionPointDisplay) ActionPointDisplay->SetText(std::to_string(ActionPoint) + "分钟");
}

void MyCard::ClassHourComsum(int value) {
    int old = ActionPoint;
    ActionPoint = old - value;
    // Integer division finds the 4-minute marks: from 90 to 88 both sides give 22 and nothing
    // happens, while from 90 to 87 gives 22 and 21, one mark.
    if (old / 4 > ActionPoint / 4)
        if (CardSystem* cards = CardSystem::Instantce.get())
            if (ClassAtmosphere* a = cards->classAtmosphere.get()) a->CLassAtmosphereChangeByTime(old / 4 - ActionPoint / 4);
    UpdateDisplay();
}

CardPos* MyCard::GetCardPos(int index) const {
    for (CardPos* p : CardPosList)
        if (p && p->CardPosNum == index) return p;
    // Null tells the caller that there is no such slot, for instance one past the last.
    return nullptr;
}

bool MyCard::CheckAllCardPos() const {
    for (CarDisplay* c : Hand())
        if (Length(c->node()->anchoredPosition()) > 0.001f) return false;
    return true;
}

void MyCard::SelectMyCard(CarDisplay* card) {
    // The old card sinks before the new one rises, so two cards are not raised as selected at
    // once.
    if (CarDisplay* old = CurrentSelect.get()) old->SelectNactive();
    if (!card) return;
    card->SelectActive();
    if (CardSystem* cards = CardSystem::Instantce.get())
        if (card->ThisCard) cards->CardTargetActive(*card->ThisCard);
    CurrentSelect = card;
}

void MyCard::MoveIntoSlot(CarDisplay& card, CardPos& slot) {
    // The slots are children of the hand, anchored at its centre, so a widget keeps its place on
    // screen by taking the difference of the two parents' offsets in the hand.
    Node* n = card.node();
    Node* hand = slot.node()->parent();
    auto offset = [hand](Node* parent) { return parent && parent != hand ? parent->anchoredPosition() : Vec2{0, 0}; };
    // A parent that is the hand itself counts as offset 0. Moving from a slot at x 100 to one at x
    // 0 turns a local x of 0 into 100, so the widget does not jump and can then glide to 0.
    Vec2 from = offset(n->parent()), to = offset(slot.node());
    Vec2 p = n->anchoredPosition();
    n->SetParent(slot.node());
    n->SetAnchoredPosition({p.x + from.x - to.x, p.y + from.y - to.y});
}

bool MyCard::Glide(CarDisplay& card, float near) const {
    Node* n = card.node();
    Vec2 p = n->anchoredPosition();
    float d = Length(p);
    if (d <= near) return true;
    // The step is capped at the distance left, so the widget cannot overshoot: from 90 away at
    // speed 40 it moves 40, 40 and 10. The division by d is sound because d is above near here.
    float step = std::min(Speed, d);
    n->SetAnchoredPosition({p.x - p.x / d * step, p.y - p.y / d * step});
    return false;
}

Routine MyCard::GetNewCard(CardRef card) {
    IsGettingNewCard = true;
    Node* hand = node();
    Node* made = CardPrefabs ? CardPrefabs(hand) : nullptr;
    CarDisplay* w = made ? made->GetComponent<CarDisplay>() : nullptr;
    // Takes the slot after the cards already held: with three in hand it is slot 4. This relies on
    // CardMove closing each gap, so that a hand of n cards fills slots 1 to n.
    CardPos* slot = GetCardPos(static_cast<int>(Hand().size()) + 1);
    if (!w || !slot) {
        if (made) Node::Destroy(made);
        // No widget or no free slot: the card goes to the discard pile rather than vanish.
        if (CardSystem* cards = CardSystem::Instantce.get()) cards->DropCardsAdd(card);
        IsGettingNewCard = false;
        co_return;
    }
    made->SetAnchoredPosition({NewCardStartPos, 0});
    w->SetCard(card);
    MoveIntoSlot(*w, *slot);
    // The hand may be discarded while this card is still gliding, so the loop asks the weak
    // reference anew each frame.
    Weak<CarDisplay> widget(w);
    // The card is in the hand from the moment it leaves the draw pile; it glides to its slot.
    MyCardList.push_back(widget);
    while (true) {
        CarDisplay* c = widget.get();
        if (!c) {
            // The widget went before it arrived: its card is discarded, not lost, unless the hand
            // has been discarded with it already.
            if (std::erase_if(MyCardList, [](const Weak<CarDisplay>& h) { return !h; }) > 0)
                if (CardSystem* cards = CardSystem::Instantce.get()) cards->DropCardsAdd(card);
            break;
        }
        if (Length(c->node()->anchoredPosition()) <= 0.01f) {
            c->node()->SetAnchoredPosition({0, 0});
            break;
        }
        Glide(*c, 0.01f);
        co_await WaitFrame();
    }
    IsGettingNewCard = false;
}

// The raw pointer serves only up to the first wait. Slot number and card are read at the start
// because the widget is gone by the time the gap is closed and the effects run.
Routine MyCard::DoPlayCard(Weak<CarDisplay> card) {
    CarDisplay* w = card.get();
    if (!w) co_return;
    IsCardOperating = true;
    int index = w->SlotNum();
    CardRef played = w->ThisCard;
    // The minutes are spent before the effects, so CardSystem::PlayCard already sees what is left
    // when it checks for the end of the class.
    if (played) ClassHourComsum(played->Cost);
    std::erase_if(MyCardList, [w](const Weak<CarDisplay>& c) { return c.get() == w || !c; });
    CardSystem* cards = CardSystem::Instantce.get();
    if (cards) {
        cards->DropCardsAdd(played);
        // Noted before the effects start, so that 解答 finds itself last in the history and the
        // previous card just before it.
        cards->NotePlayedCard(played);
    }
    if (CurrentSelect.get() == w) {
        CurrentSelect = nullptr;
        // The card is spent: the students it aimed at are no longer lit.
        if (GameManager* gm = GameManager::Instance.get())
            for (const auto& seat : gm->studentSitList)
                if (StudentDisplay* d = seat.get()) d->CardNactive();
    }
    // The card rises out of the hand by its own height, then fades away.
    while (CarDisplay* c = card.get()) {
        Node* n = c->node();
        if (n->anchoredPosition().y >= n->sizeDelta().y) break;
        n->SetAnchoredPosition({n->anchoredPosition().x, n->anchoredPosition().y + CarMoveSpeed});
        co_await WaitFrame();
    }
    if (CarDisplay* c = card.get()) {
        // The fade is only started, not awaited; the remaining cards close up while it runs.
        if (auto* anim = c->node()->GetComponent<UIAnimation>())
            anim->StartRoutine(anim->FadeOutAndDestroy(0.2f));
        else
            Node::Destroy(c->node());
    }
    co_await CardMove(index);
    cards = CardSystem::Instantce.get();
    // The effects run on the card system as a routine of their own, so the hand becomes usable
    // again without waiting for them to finish.
    if (cards && played) cards->StartRoutine(cards->PlayCard(played));
    co_await WaitSeconds(0.1f);
    IsCardOperating = false;
}

// Closes the gap at the given slot. After slot 2 of 4 is played, the card in 3 moves to 2 and the
// one in 4 to 3. This needs Hand() in slot order, or two cards could land in one slot.
Routine MyCard::CardMove(int index) {
    for (CarDisplay* c : Hand()) {
        if (c->SlotNum() <= index) continue;
        if (CardPos* slot = GetCardPos(index)) MoveIntoSlot(*c, *slot);
        ++index;
    }
    while (true) {
        bool settled = true;
        // Every card takes its step in each pass, so they all glide together until the last has
        // arrived.
        for (CarDisplay* c : Hand())
            if (!Glide(*c, 0.001f)) settled = false;
        if (settled) break;
        co_await WaitFrame();
    }
    for (CarDisplay* c : Hand()) c->node()->SetAnchoredPosition({0, 0});
}

Routine MyCard::DropAllCards() {
    std::vector<CarDisplay*> hand = Hand();
    if (hand.empty()) co_return;
    // The cards stay in the hand while it slides away and reach the discard pile with its end.
    std::vector<CardRef> discarded;
    // The cards are noted now because their widgets may be destroyed during the slide.
    for (CarDisplay* c : hand) discarded.push_back(c->ThisCard);
    float t = 0;
    while (t < 0.8f) {
        for (CarDisplay* c : Hand()) {
            Node* n = c->node();
            n->SetAnchoredPosition({n->anchoredPosition().x - CarMoveSpeed * 5, n->anchoredPosition().y});
        }
        co_await WaitFrame();
        t += Time::deltaTime();
    }
    // A hand discarded at once meanwhile (a reset of the lesson) has put them there already.
    bool held = !Hand().empty();
    for (CarDisplay* c : Hand()) Node::Destroy(c->node());
    MyCardList.clear();
    CurrentSelect = nullptr;
    if (CardSystem* cards = CardSystem::Instantce.get(); cards && held)
        for (CardRef& card : discarded) cards->DropCardsAdd(std::move(card));
}

// Works without waiting, so the hand is empty when it returns. A running DropAllCards or
// GetNewCard notices the emptied list and does not discard the same cards again.
void MyCard::DropAllCardsImmidiatly() {
    std::vector<CarDisplay*> hand = Hand();
    if (hand.empty()) {
        MyCardList.clear();
        return;
    }
    CardSystem* cards = CardSystem::Instantce.get();
    for (CarDisplay* c : hand) {
        if (cards) cards->DropCardsAdd(c->ThisCard);
        Node::Destroy(c->node());
    }
    MyCardList.clear();
    CurrentSelect = nullptr;
}

void MyCard::Update() {
    CardSystem* cards = CardSystem::Instantce.get();
    if (!cards || !cards->IsPlayerTurn) return;
    for (CarDisplay* c : Hand()) {
        if (!c->Selectable || !c->ThisCard) continue;
        if (c->ThisCard->Cost > ActionPoint) {
            c->Selectable->SetAlpha(0);
            continue;
        }
        // One Alpha is shared by the whole hand and runs back and forth between 0 and 1, so the
        // highlights pulse in step; a card that costs more than the minutes left shows none.
        Alpha += (AlphaGoseUp ? 1 : -1) * Time::deltaTime() / 3;
        c->Selectable->SetAlpha(Alpha);
        if (Alpha > 1) {
            Alpha = 1;
            AlphaGoseUp = false;
        } else if (Alpha < 0) {
            Alpha = 0;
            AlphaGoseUp = true;
        }
    }
}

}  // namespace game

/*
 * Runs the state card on a seat and the seat card around it. A StatCard fills its lists from the
 * state table, spends patience, and once that runs out draws whether the state stays, improves or
 * worsens. Changes go through SetStat, which reports them, while a flip animation swaps the shown
 * text. StudentDisplay forwards lesson events to its card and copies reported changes to the
 * classroom seat, so SitStudent has to run before any change that the seat should see.
 */
#include "lessons/StatCard.h"

#include <cstdlib>

#include "core/GameManager.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "lessons/CardSystem.h"
#include "core/StudentInfo.h"
#include "students/StudentSit.h"

using namespace eng;

namespace game {

namespace {
// The list must not be empty, so callers test that first. The result refers into the list and
// lives only as long as it does.
const StatRef& Pick(const std::vector<StatRef>& list) { return list[Random::Global().Index(list.size())]; }
}  // namespace

// ---------------------------------------------------------------- the state card

void StatCard::Start() { LoadStat(); }

// The colour lists serve the opening draw of a lesson; StatList serves the neighbour search and is
// the fallback when a drawn colour has no states.
void StatCard::LoadStat() {
    StatLists lists;
    CardSystem::ReadStatTable(lists, false);
    蓝Stat = std::move(lists.蓝);
    绿Stat = std::move(lists.绿);
    红Stat = std::move(lists.红);
    StatList = std::move(lists.all);
}

void StatCard::ChangeCardCoefficent(const StudentInfo& student) {
    // A fresh object drops the forced colours and shifted weights of the previous student, so
    // DoEffect has to be applied after this call for its changes to last.
    cardCoefficent = std::make_shared<StatCardCoefficent>();
    // A student whose patience was never given keeps the card's own patience.
    if (student.Patiant > 0) cardCoefficent->Patiant = student.Patiant;
    cardCoefficent->NowPatience = cardCoefficent->Patiant;
    UpdateDisplay();
}

// Draws by weight. With 30/30/30 a roll below 30 stays, 30 to 59 improves and the rest worsens. A
// shift of 10 makes it 30/40/20: the total remains 90, but improving now reaches up to 69.
Temdency StatCard::CheckTemdency() const {
    const StatCardCoefficent& c = *cardCoefficent;
    if (c.是否永久强制状态) return Temdency::不变;
    int total = c.状态不变常数 + c.状态变好常数 + c.状态变差常数;
    int r = Random::Global().Range(0, total);
    if (r < c.状态不变常数) return Temdency::不变;
    if (r < c.状态不变常数 + c.状态变好常数) return Temdency::变好;
    return Temdency::变坏;
}

// Relies on the numeric order of statType, where a higher value is a better state. At the top or
// bottom level, or before a first state is set, the result is empty and callers keep the current
// state.
std::vector<StatRef> StatCard::Neighbours(bool better) const {
    std::vector<StatRef> out;
    if (!CurrentStat) return out;
    int want = static_cast<int>(CurrentStat->statType) + (better ? 1 : -1);
    for (const auto& s : StatList)
        if (static_cast<int>(s->statType) == want) out.push_back(s);
    return out;
}

// The new state is stored before the callback runs, so a listener that reads CurrentStat already
// sees it. Pointers are compared, so drawing the very same state again reports nothing.
void StatCard::SetStat(StatRef next) {
    StatRef old = CurrentStat;
    CurrentStat = std::move(next);
    if (OnStatChanged && old != CurrentStat) OnStatChanged(old, CurrentStat);
}

Routine StatCard::StateChange() {
    // Patience is refilled whatever the draw gives, but the number on the card is refreshed only
    // at the end, after the flip if there is one.
    cardCoefficent->PatienceRecover();
    Temdency t = CheckTemdency();
    if (t == Temdency::不变) {
        co_await WaitFrame();
        UpdateDisplay();
        co_return;
    }
    std::vector<StatRef> candidates = Neighbours(t == Temdency::变好);
    // Without a neighbour the state is kept, yet the flip still plays.
    if (!candidates.empty()) SetStat(Pick(candidates));
    co_await CardAnimate();
    UpdateDisplay();
}

Routine StatCard::ChangeCardStat() {
    // The last point is not shown as 0; it triggers the draw instead. From 4, three calls give 3,
    // 2 and 1, and the fourth runs StateChange, which refills to 4.
    if (cardCoefficent->NowPatience >= 2) {
        cardCoefficent->LosePatience();
        UpdateDisplay();
        co_return;
    }
    co_await StateChange();
}

Routine StatCard::PatianceChange(int i) {
    // Gains are not capped at Patiant. A loss may pass zero: 2 with a change of -3 shows -1 until
    // StateChange refills it.
    cardCoefficent->NowPatience += i;
    UpdateDisplay();
    if (cardCoefficent->NowPatience <= 0) co_await StateChange();
}

// Skips the weighted draw, so even a permanently forced card moves up one level if there is one.
// Patience is refilled after the flip.
Routine StatCard::ChangeCardStatToBetter() {
    std::vector<StatRef> candidates = Neighbours(true);
    if (!candidates.empty()) SetStat(Pick(candidates));
    co_await CardAnimate();
    cardCoefficent->PatienceRecover();
    UpdateDisplay();
}

Routine StatCard::ClassBeggin() {
    cardCoefficent->PatienceRecover();
    UpdateDisplay();
    const std::vector<StatRef>* list = nullptr;
    // A forced colour whose list is empty leaves the state as it was, and only the flip plays.
    if (cardCoefficent->是否初始强制状态) {
        switch (cardCoefficent->初始强制状态色) {
            case StatColor::红: list = &红Stat; break;
            case StatColor::绿: list = &绿Stat; break;
            case StatColor::蓝: list = &蓝Stat; break;
            default: break;  // 无 and 全 keep the state; only the flip plays
        }
    } else {
        // Without a forced colour, about one lesson in four opens green and the others blue. Red
        // opens a lesson only by force or through the fallback below.
        list = Random::Global().Value() < 0.25f ? &绿Stat : &蓝Stat;
        // A colour the table has no state of: any state of the table will do.
        if (list->empty()) list = &StatList;
    }
    if (list && !list->empty()) SetStat(Pick(*list));
    co_await CardAnimate();
}

Routine StatCard::CardAnimate() {
    CardActive();
    Node* n = node();
    // The width at the start is the width the card returns to, so a flip has to begin with the
    // card fully open.
    float width = n->sizeDelta().x;
    // Speed is in units per frame: a card 240 wide at speed 24 closes in 10 frames and opens in
    // 10. The fallback to 1 lets both loops end when the speed is zero or negative.
    float speed = AnimateSpeed > 0 ? AnimateSpeed : 1;
    while (n->sizeDelta().x > 0) {
        n->SetSizeDelta({std::max(0.0f, n->sizeDelta().x - speed), n->sizeDelta().y});
        co_await WaitFrame();
    }
    // The content is swapped while the width is 0, so the change itself is never seen.
    if (CurrentStat) {
        if (StatNameText) StatNameText->SetText(EnumString(CurrentStat->StatName));
        if (StatDescriptionText) StatDescriptionText->SetText(CurrentStat->Descript);
        if (CardImage) {
            switch (CurrentStat->statColor) {
                case StatColor::红: CardImage->SetColor({1, 0, 0, 0.5f}); break;
                case StatColor::绿: CardImage->SetColor({0, 1, 0, 0.5f}); break;
                case StatColor::蓝: CardImage->SetColor({0, 0, 1, 0.5f}); break;
                default: break;
            }
        }
    }
    while (n->sizeDelta().x < width) {
        n->SetSizeDelta({std::min(width, n->sizeDelta().x + speed), n->sizeDelta().y});
        co_await WaitFrame();
    }
    CardNactive();
}

void StatCard::CardActive() {
    if (Outline) Outline->SetActive(true);
}

void StatCard::CardNactive() {
    if (Outline) Outline->SetActive(false);
}

void StatCard::UpdateDisplay() {
    if (CardPatiantText) CardPatiantText->SetText("耐心：" + std::to_string(cardCoefficent->NowPatience));
}

// Parses "key：value" items separated by "；", for example "相对变好点数：10；状态卡初始强制：红". Items without a
// colon, unknown keys and unknown colours are skipped, and empty text does nothing.
void StatCard::DoEffect(const std::string& EffectText) {
    size_t at = 0;
    while (at <= EffectText.size()) {
        size_t end = EffectText.find("；", at);
        std::string item = EffectText.substr(at, end == std::string::npos ? std::string::npos : end - at);
        size_t colon = item.find("：");
        if (colon != std::string::npos) {
            // The full-width separators take several bytes, so their own string size is used to
            // step over them.
            std::string key = item.substr(0, colon), value = item.substr(colon + std::string("：").size());
            if (key == "状态卡始终强制") {
                if (auto c = ParseEnum<StatColor>(value)) cardCoefficent->Set永久强制状态(*c);
            } else if (key == "状态卡初始强制") {
                if (auto c = ParseEnum<StatColor>(value)) cardCoefficent->Set初始强制状态数(*c);
            } else if (key == "相对变好点数") {
                // A value of 10 turns the default weights 30/30 for better and worse into 40/20.
                // Text that is not a number reads as 0 and changes nothing.
                cardCoefficent->Set状态常数相对改变(true, std::atoi(value.c_str()));
            }
        }
        if (end == std::string::npos) break;
        at = end + std::string("；").size();
    }
}

// ---------------------------------------------------------------- the seat card

void StudentDisplay::FollowStates() {
    if (!statCard) return;
    // The card keeps this callback, so it holds the display weakly. The seat is looked up at each
    // change and may therefore be assigned later.
    Weak<StudentDisplay> self(this);
    statCard->OnStatChanged = [self](const StatRef& old, const StatRef& now) {
        StudentDisplay* d = self.get();
        StudentSit* s = d ? d->seat.get() : nullptr;
        if (!s || !s->statCommander || !now) return;
        s->statCommander->CurrentStat = now;
        s->statCommander->IsChangeCurrentStat = true;
        // A first state has no old one to compare with and does not count as an improvement.
        s->statCommander->IsBecomeBetter = old && static_cast<int>(now->statType) > static_cast<int>(old->statType);
    };
}

void StudentDisplay::SitStudent(std::shared_ptr<StudentInfo> student) {
    studentInfo = std::move(student);
    FollowStates();
    // With no student, the texts and the card's patience and weights stay as they were.
    if (!studentInfo) return;
    if (StudentNameText) StudentNameText->SetText(studentInfo->StudentName);
    if (KnowlegeText) KnowlegeText->SetText(studentInfo->studentValue.GetKnowlegeDisplay());
    if (statCard) statCard->ChangeCardCoefficent(*studentInfo);
}

void StudentDisplay::CardActive() {
    if (statCard) statCard->CardActive();
}

void StudentDisplay::CardNactive() {
    if (statCard) statCard->CardNactive();
}

StatColor StudentDisplay::CurrentColor() const {
    return statCard && statCard->CurrentStat ? statCard->CurrentStat->statColor : StatColor::无;
}

void StudentDisplay::CardTagetActive(const Card& card) {
    // A card aimed at 全 lights every seat, even one without a state. For other targets the state
    // must exist, so a missing state's 无 cannot pass as a match.
    if (card.TagetColor == StatColor::全 || (statCard && statCard->CurrentStat && CurrentColor() == card.TagetColor))
        CardActive();
    else
        CardNactive();
}

void StudentDisplay::Float(const std::string& text, Text* from) {
    if (!ShowKnowlegeGainPre) return;
    Node* parent = from ? from->node() : node();
    Node* n = ShowKnowlegeGainPre(parent);
    if (!n) return;
    if (Text* t = n->GetComponentInChildren<Text>(true)) t->SetText(text);
}

// Only shows the gain and adds no knowledge itself. For a blue state, a value of 5 with a TemBuff
// of 2 floats "知识+7".
void StudentDisplay::GetKnowlege(int value) {
    if (CurrentColor() != StatColor::蓝) return;
    int bonus = 0;
    if (CardSystem* cards = CardSystem::Instantce.get()) bonus = cards->TemBuff;
    Float("知识+" + std::to_string(value + bonus), KnowlegeTitleText);
}

Routine StudentDisplay::PatienceChange(int i) {
    Float(i >= 0 ? "耐心+" + std::to_string(i) : "耐心-" + std::to_string(-i), statCard ? statCard->CardPatiantText : nullptr);
    // The routine is started on the card, and awaiting it holds the caller until any resulting
    // flip has ended.
    if (StatCard* card = statCard.get()) co_await card->StartRoutine(card->PatianceChange(i));
}

Routine StudentDisplay::ChangeCardStat() {
    if (StatCard* card = statCard.get()) co_await card->StartRoutine(card->ChangeCardStat());
}

Routine StudentDisplay::ShowStat() {
    if (StatCard* card = statCard.get()) co_await card->StartRoutine(card->ClassBeggin());
}

void StudentDisplay::ChangeCardStatToBetter() {
    // Not awaited: the caller goes on while the card flips.
    if (statCard) statCard->StartRoutine(statCard->ChangeCardStatToBetter());
}

// ---------------------------------------------------------------- floating text

void ShowKownlegeGain::Update() {
    time += Time::deltaTime();
    Node* n = node();
    // The rise is per frame, while the lifetime is counted in seconds.
    n->SetAnchoredPosition({n->anchoredPosition().x, n->anchoredPosition().y + speed});
    if (time > timer) Node::Destroy(n);
}

}  // namespace game

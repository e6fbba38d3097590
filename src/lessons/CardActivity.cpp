/*
 * Carries out the effects of a played card. The effect string is split into items of key and
 * value: simple keys change the atmosphere, start a routine over the seats or start a draw, while
 * the key 特殊 calls the member function listed under the card's name. The routines keep no lesson
 * state here; they look up CardSystem and GameManager when they run and test both for null. Those
 * that wait between students hold weak references and check them again after each wait, because a
 * seat or display may go meanwhile.
 */
#include "lessons/CardActivity.h"

#include <optional>
#include <vector>

#include "core/GameManager.h"
#include "core/LoadXml.h"
#include "engine/Random.h"
#include "lessons/CardSystem.h"
#include "lessons/ClassAtmosphere.h"
#include "lessons/StatCard.h"
#include "students/StudentSit.h"

using namespace eng;

namespace game {

namespace {
// Splits at a (full-width) separator.
std::vector<std::string> Split(const std::string& text, const std::string& sep) {
    // A text without the separator comes back as one piece and an empty text as one empty piece,
    // so callers may read element 0 unchecked. The separator must not be empty, or the search
    // would never advance.
    std::vector<std::string> out;
    size_t at = 0;
    while (true) {
        size_t end = text.find(sep, at);
        out.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
        if (end == std::string::npos) break;
        at = end + sep.size();
    }
    return out;
}

// The raw pointers are good only until the next wait; AtmosphereAndKnowledge turns them into weak
// ones before it suspends.
std::vector<StudentSit*> OccupiedSeats() {
    std::vector<StudentSit*> out;
    if (CardSystem* cards = CardSystem::Instantce.get())
        for (StudentSit* s : CardSystem::Live(cards->SitList))
            if (s->CheckSitStudent()) out.push_back(s);
    return out;
}
}  // namespace

// The keys must match CardName exactly. The table is built on the first call and never changes, so
// iterators into it stay valid while a routine waits.
const std::map<std::string, CardActivity::RoutineOf>& CardActivity::Routines() {
    static const std::map<std::string, RoutineOf> kRoutines = {
        {"念课文", &CardActivity::念课文},     {"讲解课文", &CardActivity::讲解课文}, {"提问", &CardActivity::提问},
        {"举个例子", &CardActivity::举个例子}, {"眼保健操", &CardActivity::眼保健操}, {"解答", &CardActivity::解答},
        {"催眠语气", &CardActivity::催眠语气}, {"预习", &CardActivity::预习},         {"喝口水", &CardActivity::喝口水},
        {"查备课案", &CardActivity::查备课案}, {"休息一会", &CardActivity::休息一会}, {"提出难题", &CardActivity::提出难题},
        {"解答难题", &CardActivity::解答难题}, {"引经据典", &CardActivity::引经据典}, {"旁敲侧击", &CardActivity::旁敲侧击},
        {"课间休息", &CardActivity::课间休息}, {"走廊罚站", &CardActivity::走廊罚站}, {"表扬", &CardActivity::表扬},
    };
    return kRoutines;
}

bool CardActivity::HasRoutine(const std::string& CardName) { return Routines().count(CardName) != 0; }

void CardActivity::ChangeAtmosphere(int value) {
    if (CardSystem* cards = CardSystem::Instantce.get())
        if (ClassAtmosphere* a = cards->classAtmosphere.get()) a->CLassAtmosphereChange(value);
}

std::vector<StudentDisplay*> CardActivity::Displays() {
    std::vector<StudentDisplay*> out;
    if (GameManager* gm = GameManager::Instance.get())
        for (const auto& w : gm->studentSitList)
            if (StudentDisplay* d = w.get()) out.push_back(d);
    return out;
}

// For "知识：5，活跃：2" this starts 获得知识(5) and then changes the atmosphere by 2 without waiting for the
// first, so the effects of one card may overlap in time.
void CardActivity::PlayCard(const Card& card) {
    for (const std::string& item : Split(card.CardEffect, "，")) {
        std::vector<std::string> kv = Split(item, "：");
        const std::string& key = kv[0];
        const std::optional<int> parsed = kv.size() > 1 ? ParseXmlInt(kv[1]) : std::nullopt;
        if (key == "特殊") {
            // 特殊 is handled before the number is required, since it carries no value; a card name
            // missing from the table has no effect.
            auto it = Routines().find(card.CardName);
            if (it != Routines().end()) StartRoutine((this->*(it->second))());
            continue;
        }
        // A key that needs a value and has none (or no number) does nothing.
        if (!parsed) continue;
        const int value = *parsed;
        if (key == "知识") {
            StartRoutine(获得知识(value));
        } else if (key == "活跃") {
            ChangeAtmosphere(value);
        } else if (key == "沉闷") {
            // The value is written as a positive number and negated here: "沉闷：3" changes the
            // atmosphere by -3.
            ChangeAtmosphere(-value);
        } else if (key == "纪律") {
            StartRoutine(纪律变化(value));
        } else if (key == "抽卡") {
            // The draw runs as a routine of the card system, not of this component.
            if (CardSystem* cards = CardSystem::Instantce.get()) cards->StartRoutine(cards->DrawCard(value));
        }
    }
}

// The name is taken by value so that the coroutine owns its copy; a reference could dangle once
// the caller moves on.
Routine CardActivity::PlayCard(std::string CardName) {
    auto it = Routines().find(CardName);
    if (it == Routines().end()) co_return;
    co_await (this->*(it->second))();
}

Routine CardActivity::获得知识(int value) {
    CardSystem* cards = CardSystem::Instantce.get();
    if (!cards) co_return;
    // Iterates over a copy, because SitList could change during the waits. Empty seats are skipped
    // without a pause, so only seated students take 0.2 seconds each.
    std::vector<Weak<StudentSit>> seats = cards->SitList;
    for (const auto& w : seats) {
        StudentSit* s = w.get();
        if (!s || !s->CheckSitStudent()) continue;
        s->GainKownlege(static_cast<float>(value));
        co_await WaitSeconds(0.2f);
    }
}

Routine CardActivity::纪律变化(int value) {
    CardSystem* cards = CardSystem::Instantce.get();
    if (!cards) co_return;
    // The copy matters here: ClearSitStudent empties NoEmptySitList and may run during a wait.
    std::vector<Weak<StudentSit>> seats = cards->NoEmptySitList;
    for (const auto& w : seats) {
        if (StudentSit* s = w.get()) s->DisciplineChange(value);
        co_await WaitSeconds(0.2f);
    }
}

// The atmosphere moves once, before the first wait; the knowledge then goes round seat by seat.
// With knowledge 0, as for 眼保健操, nothing is gained but the 0.2 second pause per student remains.
Routine CardActivity::AtmosphereAndKnowledge(int atmosphere, float knowledge) {
    ChangeAtmosphere(atmosphere);
    std::vector<Weak<StudentSit>> seats;
    for (StudentSit* s : OccupiedSeats()) seats.emplace_back(s);
    for (const auto& w : seats) {
        StudentSit* s = w.get();
        if (!s || !s->CheckSitStudent()) continue;
        if (knowledge > 0) s->GainKownlege(knowledge);
        co_await WaitSeconds(0.2f);
    }
}

Routine CardActivity::念课文() { return AtmosphereAndKnowledge(-3, 6); }
Routine CardActivity::讲解课文() { return AtmosphereAndKnowledge(-4, 6); }
Routine CardActivity::提问() { return AtmosphereAndKnowledge(2, 1); }
Routine CardActivity::举个例子() { return AtmosphereAndKnowledge(2, 4); }
Routine CardActivity::眼保健操() { return AtmosphereAndKnowledge(6, 0); }

Routine CardActivity::解答() {
    // The answer is worth most right after the question: the card played before this one.
    CardSystem* cards = CardSystem::Instantce.get();
    // This card has already been noted as played, so it is the last entry and the one before it is
    // second from the end. 提问 then 解答 gives 10; with another card between them it gives 3.
    auto before = cards ? cards->GetCardPlayedBeforeLast() : nullptr;
    return AtmosphereAndKnowledge(0, before && before->CardName == "提问" ? 10 : 3);
}

Routine CardActivity::催眠语气() {
    std::vector<Weak<StudentDisplay>> displays;
    for (StudentDisplay* d : Displays()) displays.emplace_back(d);
    for (const auto& w : displays) {
        // Each display finishes its patience change before the next one starts.
        if (StudentDisplay* d = w.get()) co_await d->StartRoutine(d->PatienceChange(-1));
        co_await WaitSeconds(0.2f);
    }
}

Routine CardActivity::预习() {
    if (CardSystem* cards = CardSystem::Instantce.get()) cards->TemBuffGain(1);
    co_await WaitSeconds(0.6f);
}

Routine CardActivity::喝口水() {
    if (CardSystem* cards = CardSystem::Instantce.get()) co_await cards->StartRoutine(cards->DrawCard(1));
}

Routine CardActivity::查备课案() {
    if (CardSystem* cards = CardSystem::Instantce.get()) co_await cards->StartRoutine(cards->DrawCard(2));
}

Routine CardActivity::休息一会() {
    if (CardSystem* cards = CardSystem::Instantce.get()) cards->TemActionPointGain(2);
    co_await WaitSeconds(0.6f);
}

Routine CardActivity::提出难题() {
    for (StudentDisplay* d : Displays()) d->GetKnowlege(3);
    // With nothing to wait for, the co_return is what makes this a coroutine, as the routine table
    // needs.
    co_return;
}

Routine CardActivity::解答难题() {
    CardSystem* cards = CardSystem::Instantce.get();
    // Unlike 解答, this looks through the whole play history, so 提出难题 may have been played at any
    // point since the last reset.
    int value = cards && cards->CheckCard(CheckCardType::HadPlayed, "提出难题") ? 6 : 3;
    for (StudentDisplay* d : Displays()) d->GetKnowlege(value);
    co_return;
}

Routine CardActivity::引经据典() {
    CardSystem* cards = CardSystem::Instantce.get();
    // Each earlier play of 提出难题 adds one: none gives 1 point, two give 3.
    int n = cards ? cards->CountCards(CheckCardType::HadPlayed, "提出难题") : 0;
    for (StudentDisplay* d : Displays()) d->GetKnowlege(n + 1);
    co_return;
}

void CardActivity::ImproveOneOf(StatColor color) {
    std::vector<StudentDisplay*> in;
    for (StudentDisplay* d : Displays())
        if (d->statCard && d->statCard->CurrentStat && d->statCard->CurrentStat->statColor == color) in.push_back(d);
    // Index needs at least one candidate to choose from.
    if (in.empty()) return;
    in[Random::Global().Index(in.size())]->ChangeCardStatToBetter();
}

Routine CardActivity::旁敲侧击() {
    ImproveOneOf(StatColor::绿);
    co_return;
}

Routine CardActivity::课间休息() {
    // Starts all the changes together, without waiting for any of them.
    for (StudentDisplay* d : Displays()) d->StartRoutine(d->ChangeCardStat());
    co_return;
}

Routine CardActivity::走廊罚站() {
    ImproveOneOf(StatColor::红);
    co_return;
}

Routine CardActivity::表扬() {
    for (StudentDisplay* d : Displays())
        if (d->statCard && d->statCard->CurrentStat && d->statCard->CurrentStat->statColor == StatColor::蓝) d->ChangeCardStatToBetter();
    co_return;
}

}  // namespace game

/*
 * Picks the lines students speak after a card is played, reading them from the XML nodes held by
 * states and cards. One randomly drawn seat may comment on its new state, then a separate draw may
 * let a student react to the card. The first part depends on the change flags in the seat's
 * statCommander, so the states must be updated before it runs.
 */
#include "lessons/StudentWrodSystem.h"

#include <utility>
#include <vector>

#include "engine/Random.h"
#include "lessons/Card.h"
#include "lessons/CardSystem.h"
#include "core/LoadXml.h"
#include "core/StudentInfo.h"
#include "students/StudentSit.h"

using namespace eng;

namespace game {

// The sex is matched as text: the enum's name must equal the Sex attribute exactly. At the
// beginning of class IsBecomeBetter is ignored.
std::string StudentWrodSystem::SelectStudentWord(const StudentStat& stat, bool IsBecomeBetter, bool IsClassBeggin, Sex sex) {
    const std::string sexName = EnumString(sex);
    Random& rng = Random::Global();
    pugi::xml_node block = stat.StudentWordNode;
    if (!block) return "";
    if (IsClassBeggin) {
        std::vector<std::string> lines;
        for (const pugi::xml_node& n : SelectDescendants(block, "ClassBeggin"))
            if (sexName == n.attribute("Sex").value()) lines.push_back(InnerText(n));
        return lines.empty() ? "" : rng.Pick(lines);
    }
    const char* type = IsBecomeBetter ? "LevelUp" : "LevelDowm";
    for (const pugi::xml_node& words : SelectDescendants(block, "Words")) {
        if (std::string(words.attribute("Type").value()) != type) continue;
        std::vector<std::string> lines;
        for (const pugi::xml_node& n : SelectDescendants(words, "StudentWord"))
            if (sexName == n.attribute("Sex").value()) lines.push_back(InnerText(n));
        // A matching block with no line for this sex is passed over, and the next block of the
        // same type is tried.
        if (!lines.empty()) return rng.Pick(lines);
    }
    return "";
}

void StudentWrodSystem::OnCardPlayAfterStudentStatChange(const Card& card) {
    CardSystem* cards = CardSystem::Instantce.get();
    if (!cards) return;
    Random& rng = Random::Global();
    // 1. One seat of the whole row, drawn at random, may speak about its change of state.
    if (!cards->SitList.empty()) {
        // The seat is drawn before it is checked, so silence is common: with 2 changed seats out
        // of 8, the chance of a comment is 2 in 8.
        StudentSit* seat = cards->SitList[rng.Index(cards->SitList.size())].get();
        if (seat && seat->CheckSitStudent() && seat->statCommander && seat->statCommander->IsChangeCurrentStat &&
            seat->statCommander->CurrentStat && seat->studentInfo) {
            seat->SayWord(SelectStudentWord(*seat->statCommander->CurrentStat, seat->statCommander->IsBecomeBetter, false,
                                            seat->studentInfo->sex));
            // Reset even when no line was found and the word passed on is empty.
            seat->statCommander->TurnCount = 0;
        }
    }
    // 2. The card's reaction lines, paired with every seated student they fit.
    std::vector<std::pair<StudentSit*, std::string>> candidates;
    if (card.StudentWords)
        for (const pugi::xml_node& n : SelectDescendants(card.StudentWords, "StudentWord")) {
            auto sex = ParseEnum<Sex>(n.attribute("Sex").value());
            if (!sex) continue;
            // Each fitting student adds a pair, so a line that suits three students is three times
            // as likely as one that suits a single student.
            for (StudentSit* s : cards->SelectStudent(*sex, n.attribute("Stat").value())) candidates.emplace_back(s, InnerText(n));
        }
    // 3. Maybe one of them says it.
    if (candidates.empty() || !(rng.Value() < CardWordRate)) return;
    auto& [seat, line] = candidates[rng.Index(candidates.size())];
    seat->SayWord(line);
}

}  // namespace game

/*
 * Loads the card and student state tables when the scene starts and expands the deck list into the
 * starting deck. Start first passes the classroom's pieces to the GameManager, then runs
 * LoadCards, which ends in BuildCardDest, and LoadStat, which sorts the states by colour. Cards
 * and states keep XML nodes that point into cardsDoc_ and statDoc_, so those documents must live
 * as long as the records are used.
 */
#include "lessons/CardSystem.h"

#include "core/GameManager.h"
#include "core/LoadXml.h"
#include "engine/Log.h"
#include "lessons/CardHand.h"
#include "lessons/ClassPieces.h"
#include "lessons/StatCard.h"

namespace game {

namespace {
const char* kCardsFile = "CardsSetting";
const char* kStatFile = "StudentStatSetting";
}  // namespace

void CardSystem::Awake() { eng::RegisterInstance(Instantce, this); }

void CardSystem::Start() {
    if (GameManager* gm = GameManager::Instance.get()) {
        // Each piece is handed over only where the GameManager has none yet, so an existing
        // assignment is kept.
        if (gm->studentSitList.empty()) gm->studentSitList = ClassroomDisplays;
        if (!gm->classItemAnimator) gm->classItemAnimator = ClassroomAnimator;
        if (!gm->InClassItem) gm->InClassItem = Classroom;
    }
    // Each table is loaded on its own: a fault in the cards never leaves the states unread.
    LoadCards();
    LoadStat();
}

void CardSystem::LoadCards() {
    // Emptied before cardsDoc_ is replaced, because the old cards' StudentWords point into the old
    // document. If the load fails, both lists stay empty and the draw pile is not arranged again.
    AllCards.clear();
    CardDestCards.clear();
    cardsDoc_ = GameManager::LoadXml(kCardsFile);
    if (!cardsDoc_) return;
    for (const pugi::xml_node& node : SelectDescendants(*cardsDoc_, "Card")) {
        XmlRecord r(kCardsFile, "Card", node);
        auto card = std::make_shared<Card>();
        card->CardName = r.Attr("CardName");
        r.Identify("CardName", card->CardName);
        card->CardDescription = r.Text("CardDiscript");
        card->CardEffectText = r.Text("CardEffectText");
        card->CardEffect = r.Text("CardEffect");
        card->Cost = r.Int("CardCost", 0, XmlRecord::kDataNumberLimit);
        card->CardCondition = r.Text("CardCondition");
        card->TagetColor = r.Enum<StatColor>("TargetColor");
        for (const pugi::xml_node& line : SelectDescendants(node, "Content")) card->CardWords.push_back(InnerText(line));
        card->StudentWords = node.child("StudentWords");
        if (r.Report()) AllCards.push_back(std::move(card));
    }
    WarnIfNoRecords(kCardsFile, AllCards.size());
    BuildCardDest();
}

// Goes through OriginCardDest from last to first, so the default list puts the two 解答 cards at the
// front and the four 念课文 at the end, 14 in all when each name matches one card. Should several
// cards share a name, each gets the full count.
void CardSystem::BuildCardDest() {
    for (auto entry = OriginCardDest.rbegin(); entry != OriginCardDest.rend(); ++entry) {
        size_t colon = entry->find(':');
        // Without a colon, substr takes the whole entry as the name; the count then stays empty
        // and the entry is logged and skipped. A count of zero or less adds no copies.
        std::string name = entry->substr(0, colon);
        std::vector<std::shared_ptr<const Card>> named;
        for (const auto& c : AllCards)
            if (c->CardName == name) named.push_back(c);
        if (named.empty()) continue;  // a card the table does not have: the deck goes without it
        std::optional<int> count = colon == std::string::npos ? std::nullopt : ParseXmlInt(entry->substr(colon + 1));
        if (!count) {
            eng::Log::Error(std::string("the card deck entry \"") + *entry + "\" has no count; it is left out");
            continue;
        }
        for (const auto& c : named)
            for (int k = 0; k < *count; ++k) CardDestCards.push_back(c);
    }
    if (CardDest* dest = cardDest.get()) dest->ArrangerCardDest(CardDestCards);
}

void CardSystem::LoadStat() {
    StatLists lists;
    // When the file cannot be loaded, the lists come back empty and replace the old ones, while
    // statDoc_ keeps its former document.
    ReadStatTable(lists, true, &statDoc_);
    红Stat = std::move(lists.红);
    绿Stat = std::move(lists.绿);
    蓝Stat = std::move(lists.蓝);
    StatList = std::move(lists.all);
}

// A caller that asks for lines must also pass keepDoc and hold on to the document: otherwise it is
// freed on return and each StudentWordNode points into released memory.
void CardSystem::ReadStatTable(StatLists& out, bool withLines, std::unique_ptr<pugi::xml_document>* keepDoc) {
    out = StatLists{};
    std::unique_ptr<pugi::xml_document> doc = GameManager::LoadXml(kStatFile);
    if (!doc) return;
    for (const pugi::xml_node& levelNode : SelectDescendants(*doc, "StudentStat")) {
        XmlRecord level(kStatFile, "StudentStat", levelNode);
        level.Identify("Level", level.Attr("Level"));
        StatType type = level.AttrEnum<StatType>("Level");
        if (!level.Report()) continue;  // its states would have no level
        pugi::xml_node lines;
        if (withLines) {
            auto words = SelectDescendants(levelNode, "StudentWord");
            // The first block is used, and the states of the level share it. A level without one
            // leaves them an empty node.
            if (!words.empty()) lines = words.front();
        }
        for (const pugi::xml_node& node : SelectDescendants(levelNode, "Stat")) {
            XmlRecord r(kStatFile, "Stat of level " + EnumString(type), node);
            auto stat = std::make_shared<StudentStat>();
            stat->statType = type;
            stat->StatName = r.Enum<game::StatName>("StatName");
            stat->Descript = r.Text("Descript");
            stat->statColor = r.Enum<StatColor>("StatColor");
            stat->StudentWordNode = lines;
            if (!r.Report()) continue;
            // The colour lists take copies of the pointer, so this must come before the move into
            // the full list below.
            switch (stat->statColor) {
                case StatColor::红: out.红.push_back(stat); break;
                case StatColor::绿: out.绿.push_back(stat); break;
                case StatColor::蓝: out.蓝.push_back(stat); break;
                default: break;
            }
            out.all.push_back(std::move(stat));
        }
    }
    WarnIfNoRecords(kStatFile, out.all.size());
    // The lines blocks point into the document: it stays with its reader.
    if (keepDoc) *keepDoc = std::move(doc);
}

}  // namespace game

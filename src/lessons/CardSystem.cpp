#include "lessons/CardSystem.h"

#include "core/GameManager.h"
#include "core/LoadXml.h"
#include "engine/Log.h"

namespace game {

namespace {
const char* kCardsFile = "CardsSetting";
const char* kStatFile = "StudentStatSetting";
}  // namespace

void CardSystem::Awake() { eng::RegisterInstance(Instantce, this); }

void CardSystem::Start() {
    // Each table is loaded on its own: a fault in the cards never leaves the states unread.
    LoadCards();
    LoadStat();
}

void CardSystem::LoadCards() {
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
        card->Cost = r.Int("CardCost");
        card->CardCondition = r.Text("CardCondition");
        card->TagetColor = r.Enum<StatColor>("TargetColor");
        for (const pugi::xml_node& line : SelectDescendants(node, "Content")) card->CardWords.push_back(InnerText(line));
        card->StudentWords = node.child("StudentWords");
        if (r.Report()) AllCards.push_back(std::move(card));
    }
    BuildCardDest();
}

void CardSystem::BuildCardDest() {
    for (auto entry = OriginCardDest.rbegin(); entry != OriginCardDest.rend(); ++entry) {
        size_t colon = entry->find(':');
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
    // The card lesson's draw pile shuffles its own copy of this deck when it comes.
}

void CardSystem::LoadStat() {
    StatList.clear();
    红Stat.clear();
    绿Stat.clear();
    蓝Stat.clear();
    statDoc_ = GameManager::LoadXml(kStatFile);
    if (!statDoc_) return;
    for (const pugi::xml_node& levelNode : SelectDescendants(*statDoc_, "StudentStat")) {
        XmlRecord level(kStatFile, "StudentStat", levelNode);
        level.Identify("Level", level.Attr("Level"));
        StatType type = level.AttrEnum<StatType>("Level");
        if (!level.Report()) continue;  // its states would have no level
        auto words = SelectDescendants(levelNode, "StudentWord");
        pugi::xml_node lines = words.empty() ? pugi::xml_node() : words.front();
        for (const pugi::xml_node& node : SelectDescendants(levelNode, "Stat")) {
            XmlRecord r(kStatFile, "Stat of level " + EnumString(type), node);
            auto stat = std::make_shared<StudentStat>();
            stat->statType = type;
            stat->StatName = r.Enum<game::StatName>("StatName");
            stat->Descript = r.Text("Descript");
            stat->statColor = r.Enum<StatColor>("StatColor");
            stat->StudentWordNode = lines;
            if (!r.Report()) continue;
            switch (stat->statColor) {
                case StatColor::红: 红Stat.push_back(stat); break;
                case StatColor::绿: 绿Stat.push_back(stat); break;
                case StatColor::蓝: 蓝Stat.push_back(stat); break;
                default: break;
            }
            StatList.push_back(std::move(stat));
        }
    }
}

}  // namespace game

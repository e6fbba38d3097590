#include "core/ShowGameSceanImformation.h"

#include "core/VillageLink.h"
#include "engine/Node.h"
#include "engine/Text.h"

namespace game {

// Each badge names what its figure counts, as the morning cards' 好感：N does.
void ShowGameSceanImformation::ShowInform() {
    eng::Text* text = TargetText.get();
    if (informType == ShowGameSceanInformType::好感度) {
        if (text) text->SetText("好感：" + std::to_string(VillageLink::RelationshipOf(CharacterName)));
        return;
    }
    int n = informType == ShowGameSceanInformType::今日信件数量 ? VillageLink::UnreadLetters() : VillageLink::Notes();
    if (n <= 0) {
        // Once hidden, the counter stays hidden while the place stands.
        if (eng::Node* target = TargetObject.get()) target->SetActive(false);
        return;
    }
    if (text) text->SetText((informType == ShowGameSceanInformType::今日信件数量 ? "新信：" : "委托：") + std::to_string(n));
}

}  // namespace game

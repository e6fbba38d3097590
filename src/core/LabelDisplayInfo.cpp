/*
 * Shows or hides a label's objects by the label's type. A random label reuses the roll the manager
 * holds under its name, or rolls and records one, so labels sharing a name agree. A character
 * label follows the villager's current state and place.
 */
#include "core/LabelDisplayInfo.h"

#include "core/GameSceanManager.h"
#include "core/VillageLink.h"
#include "engine/Node.h"
#include "engine/Random.h"

namespace game {

void LabelDisplayInfo::ShowAll(bool on) {
    for (auto& item : LabelItem)
        if (eng::Node* n = item.get()) n->SetActive(on);
}

void LabelDisplayInfo::DetaimineLabelStat(const std::string& placeName) {
    switch (labelType) {
        case SceanLabelType::Random: {
            GameSceanManager* manager = GameSceanManager::Instance.get();
            if (manager && manager->ContainRandomLabelInfo(LabelName)) {
                ShowAll(manager->GetRandomLabelInfo(LabelName));
                return;
            }
            // With a RandomRate of 0.3, a draw of 0.25 shows the label and 0.3 hides it.
            bool appear = eng::Random::Global().Value() < RandomRate;
            if (manager) manager->randomLabelList.emplace_back(LabelName, appear);
            ShowAll(appear);
            return;
        }
        case SceanLabelType::EventDay: return;
        case SceanLabelType::Character: {
            // Hidden first, so that a villager who has no state or is elsewhere leaves no figure
            // showing.
            ShowAll(false);
            auto stat = VillageLink::StatOf(CharacterName);
            if (!stat || stat->PlaceName != placeName) return;
            for (auto& item : LabelItem) {
                eng::Node* n = item.get();
                if (!n) continue;
                auto* info = n->GetComponent<CharacterStatInfo>();
                if (info && info->CharacterStatName == stat->StatName) n->SetActive(true);
            }
            return;
        }
    }
}

}  // namespace game

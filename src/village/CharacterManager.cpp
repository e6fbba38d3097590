#include "village/CharacterManager.h"

#include "ui/DialogeManeger.h"

namespace game {

void CharacterManager::Awake() { eng::RegisterInstance(Instance, this); }
void CharacterManager::OnDestroy() { eng::UnregisterInstance(Instance, this); }

void CharacterManager::LoadCharacter() {}

void CharacterManager::DetaimineTodayCharacterStat() {}

// ---- the least of a villager (see the header's block)
Character* CharacterManager::GetCharacter(const std::string& characterName) const {
    for (const auto& c : CharacterList)
        if (c && c->characterName == characterName) return c.get();
    return nullptr;
}

void Character::GainRelationship(int Value) {
    if (!IsFavorite) return;
    DialogeManeger* d = DialogeManeger::Instance.get();
    int cap = CharacterFetters.GetNextFetterRelationshipNeed();
    if (Relationship == 100) {
        if (d) d->RewardStackAdd("好感度已满");
        return;
    }
    if (Relationship == cap) {
        if (d) d->RewardStackAdd("好感度暂时达到上限");
        return;
    }
    Relationship += Value;
    if (d) d->RewardStackAdd("好感度增加+" + std::to_string(Value));
    if (Relationship >= cap) Relationship = cap;
}
// ----

}  // namespace game

#include "village/CharacterManager.h"

namespace game {

void CharacterManager::Awake() { eng::RegisterInstance(Instance, this); }
void CharacterManager::OnDestroy() { eng::UnregisterInstance(Instance, this); }

void CharacterManager::LoadCharacter() {}

void CharacterManager::DetaimineTodayCharacterStat() {}

}  // namespace game

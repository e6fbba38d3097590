#include "core/GameSceanManager.h"

namespace game {

void GameSceanManager::Awake() { eng::RegisterInstance(Instance, this); }
void GameSceanManager::OnDestroy() { eng::UnregisterInstance(Instance, this); }

void GameSceanManager::MoveToMorningOffice() {}

}  // namespace game

#include "core/GameSceanManager.h"

namespace game {

void GameSceanManager::Awake() { eng::RegisterInstance(Instance, this); }
void GameSceanManager::OnDestroy() { eng::UnregisterInstance(Instance, this); }

void GameSceanManager::MoveToMorningOffice() {}
void GameSceanManager::SetCurrentPlace(const std::string&) {}
void GameSceanManager::DestroyAllChildren() {}
void GameSceanManager::MovePlaceImmidiatly(const std::string&) {}
void GameSceanManager::ClearPlaceRandomInfo() {}

}  // namespace game

#include "goods/InventoryManager.h"

namespace game {

void InventoryManager::Awake() { eng::RegisterInstance(Instance, this); }
void InventoryManager::OnDestroy() { eng::UnregisterInstance(Instance, this); }

void InventoryManager::LoadGoods() {}

}  // namespace game

#include "core/AchivementManager.h"

#include "engine/Log.h"

namespace game {

void AchivementManager::Awake() { eng::RegisterInstance(Instance, this); }
void AchivementManager::OnDestroy() { eng::UnregisterInstance(Instance, this); }

void AchivementManager::LoadAchivementSetting() {}

void AchivementManager::DoAchivement(const std::string& name) { eng::Log::Info("achievement event: " + name); }

}  // namespace game

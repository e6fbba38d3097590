/*
 * Registers the manager under Instantce on waking and takes it off again on destruction, and
 * writes the global messages and day banner lines it is given to the log.
 */
#include "ui/UIPanelManager.h"

#include "engine/Log.h"

namespace game {

void UIPanelManager::Awake() { eng::RegisterInstance(Instantce, this); }
void UIPanelManager::OnDestroy() { eng::UnregisterInstance(Instantce, this); }

void UIPanelManager::ShowGlobalMessage(const std::string& message) { eng::Log::Info("global message: " + message); }

void UIPanelManager::SetOfficeMorning() {}

void UIPanelManager::ShowDayInformPanel(const std::string& line, std::function<void()> action) {
    eng::Log::Info("day banner: " + line);
    (void)action;
}

void UIPanelManager::ShowBegginingInduction() {}

}  // namespace game

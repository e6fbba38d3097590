#include "core/GameManager.h"

#include "core/LoadXml.h"

namespace game {

void GameManager::Awake() { eng::RegisterInstance(Instance, this); }
void GameManager::OnDestroy() { eng::UnregisterInstance(Instance, this); }

std::unique_ptr<pugi::xml_document> GameManager::LoadXml(const std::string& XmlName) { return LoadXmlDocument(XmlName); }

}  // namespace game

/*
 * Registers the dialogue service as the shared instance while it lives, and gathers reward lines
 * for later.
 */
#include "ui/DialogeManeger.h"

namespace game {

void DialogeManeger::Awake() { eng::RegisterInstance(Instance, this); }
void DialogeManeger::OnDestroy() { eng::UnregisterInstance(Instance, this); }

void DialogeManeger::RewardStackAdd(const std::string& Str) { RewardStack.push_back(Str); }

void DialogeManeger::LoadLetter() {}

}  // namespace game

#pragma once
// The places of the village as templates, and the place pieces of the HUD (the leave button, the
// place's name and the swipe hint).
#include <vector>

#include "core/GameSceanManager.h"

namespace eng {
class Node;
}

namespace game {

// Every place the game can build, by key.
std::vector<SceanPrefab> PlaceTemplates();
// The leave button, the place's name and the swipe hint under `hud`, wired into the manager.
void BuildPlaceHud(eng::Node* hud, GameSceanManager& manager);

}  // namespace game

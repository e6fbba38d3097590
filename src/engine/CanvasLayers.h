#pragma once
// The canvas's fixed layers above the world, bottom to top. Each is a node stretched over the
// canvas, made on first use in the active scene; the game names them.
#include <array>
#include <string>

namespace eng {

class Node;

enum class CanvasLayer { Hud, UiRoot, AbovePanels, FixedBoxes, Cover, AboveCover };

class CanvasLayers {
public:
    static constexpr int kCount = 6;
    // The names the layer nodes get (set before the scene builds them).
    static void SetNames(const std::array<std::string, kCount>& names);
    static const std::string& Name(CanvasLayer layer);
    // The layer's node in the active scene's canvas (all layers are made together, in order).
    static Node* Get(CanvasLayer layer);
};

}  // namespace eng

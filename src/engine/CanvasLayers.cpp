/*
 * Looks the layer nodes up by name on every request and makes the absent ones, so no node pointer
 * is kept from one scene to the next.
 */
#include "engine/CanvasLayers.h"

#include "engine/Node.h"
#include "engine/World.h"

namespace eng {
namespace {
std::array<std::string, CanvasLayers::kCount>& Names() {
    static std::array<std::string, CanvasLayers::kCount> n = {"HUD", "UIRoot", "AbovePanels", "FixedBoxes", "Cover", "AboveCover"};
    return n;
}
}  // namespace

void CanvasLayers::SetNames(const std::array<std::string, kCount>& names) { Names() = names; }
const std::string& CanvasLayers::Name(CanvasLayer layer) { return Names()[static_cast<int>(layer)]; }

Node* CanvasLayers::Get(CanvasLayer layer) {
    Node* canvas = SceneManager::Active().Canvas();
    if (!canvas) return nullptr;
    // Made together and kept in order above anything else already in the canvas.
    Node* below = nullptr;
    // Each new layer goes just above the one before it: if only the third is absent, it takes the
    // second's index plus one. The first has none below and stays where AddChild put it.
    for (int i = 0; i < kCount; ++i) {
        Node* n = canvas->Find(Names()[i]);
        if (!n) {
            n = canvas->AddChild(Names()[i]);
            n->Stretch();
            if (below) n->SetSiblingIndex(below->GetSiblingIndex() + 1);
        }
        below = n;
    }
    return canvas->Find(Names()[static_cast<int>(layer)]);
}

}  // namespace eng

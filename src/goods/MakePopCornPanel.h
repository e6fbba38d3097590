#pragma once
// The popcorn pot: 3 corn and 20 action points make 6 popcorn.
#include "engine/Component.h"
#include "engine/Text.h"

namespace game {

class UIAnimation;

class MakePopCornPanel : public eng::Behaviour {
public:
    // What one batch takes and gives.
    static constexpr int kCorn = 3, kActionPoints = 20, kPopcorn = 6;
    UIAnimation* animator = nullptr;
    eng::Text* CornText = nullptr;  // how much corn the teacher has (a line of our own)

    void Update() override;
    void ShowThis();
    void MakePop();
    void CloseThis();
};

eng::Node* MakePopCornPanelTemplate(eng::Node* parent);

}  // namespace game

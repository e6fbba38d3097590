#pragma once
// The villagers' option box: up to three numbered, priced options after an activity's line. It
// holds the screen as a find's choices do (the toolkit builds both boxes alike).
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Routine.h"
#include "engine/Text.h"
#include "core/WorldSingleOption.h"

namespace game {

class DialogeManeger;

class WorldOptionDisplay : public eng::Behaviour {
public:
    // The operation of the option that does nothing but let the box go (every box has one).
    static constexpr const char* kLetGo = "算了";
    eng::Text* OptionNoText = nullptr;
    eng::Text* OptionDescitpText = nullptr;
    eng::Node* ActionConsumGo = nullptr;  // holds a text
    eng::Node* MoneyConcumGo = nullptr;   // holds a text
    eng::Text* OptionNeedText = nullptr;
    WorldSingleOption thisWorldOption;
    bool BtnIsReady = false;

    void Awake() override;
    void SetWorldOptions(const WorldSingleOption& worldOption, int No);
    void ReadyForClick() { BtnIsReady = true; }
    void LockForClick() { BtnIsReady = false; }
    // The pointer click on the button.
    void Click();
};

class WorldOptionsBox : public eng::Behaviour {
public:
    std::vector<WorldOptionDisplay*> worldOptionDisplaysList;

    void SetAndShowWorldOptions(const std::vector<WorldSingleOption>& worldSingleOptions);
    eng::Routine ShowOption();
    eng::Routine HideOption();
};

// Fills the dialogue service's world option box with three buttons and hooks it to the service.
WorldOptionsBox* BuildWorldOptionsBox(DialogeManeger& dialogue);

}  // namespace game

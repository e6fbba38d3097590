#pragma once
// The teacher's panels: the skill panel with its two tabs (skills and fame; the farm produce in
// stock), the rows that show one skill each, and the fame text of the main screen. They only read.
#include <string>
#include <vector>

#include "core/PlayerProperty.h"
#include "engine/Component.h"
#include "engine/Graphic.h"
#include "engine/Node.h"
#include "engine/Text.h"

namespace game {

class UIAnimation;
class DisplayBar;

class PlayerPropertyDisplay : public eng::Behaviour {
public:
    eng::Text *CurrentLevelText = nullptr, *NextLevelText = nullptr, *NextLevelDescript = nullptr;
    DisplayBar* ExperienceDisplayBar = nullptr;
    eng::Text* ShowExperienceDisplay = nullptr;
    void SetPlayerPropertyDisplay(const PlayerProperty& property);
};

class MyPropertyPanel : public eng::Behaviour {
public:
    std::vector<PlayerPropertyDisplay*> playerPropertyDisplayList;  // teaching, farming, fishing, cooking
    eng::Text* FameText = nullptr;
    void OnEnable() override { SetMyPropertyDisplayPanel(); }
    void SetMyPropertyDisplayPanel();
    // "名声：" + fame + "  出售物品的价格提高" + p + "%".
    static std::string FameLine(int fame);
};

class SkillPanel : public eng::Behaviour {
public:
    eng::Image* PropertyButton = nullptr;
    eng::Image* InventoryButton = nullptr;
    eng::Color UnSelectedButton{0.8f, 0.8f, 0.8f, 1};
    eng::Node* PropertyPanel = nullptr;
    eng::Node* InventoryPanel = nullptr;
    eng::Text* InventoryList = nullptr;  // the produce tab's list of farm produce in stock
    UIAnimation* Bg = nullptr;
    void ShowThis();
    void ShowProperty();
    void ShowInventory();
    void CloseThis();
    static eng::Node* Template(eng::Node* parent);
};

// The fame text of the main screen, refreshed every frame.
class ShowFameText : public eng::Behaviour {
public:
    eng::Text* text = nullptr;
    eng::Text* FameLevel = nullptr;
    void Update() override;
    static const char* FameTitle(int fame);
};

}  // namespace game

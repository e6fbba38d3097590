#pragma once
// The game-data panel of the title screen: the lifetime statistics read when the title opened.
#include <string>

#include "core/GameStatisticSaver.h"
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Routine.h"
#include "engine/Text.h"

namespace game {

class UIAnimation;

class GameDataPanel : public eng::Behaviour {
public:
    eng::Text *totalDay = nullptr, *totalMoney = nullptr, *GraduateStudent = nullptr, *落榜 = nullptr;
    eng::Text *乡镇级 = nullptr, *县级 = nullptr, *市级 = nullptr, *省级 = nullptr, *全国级 = nullptr;
    eng::Text *学生最高知识 = nullptr, *中考最高分 = nullptr;
    UIAnimation* Bg = nullptr;

    void SetGameDataPanel(const GameStatisticSaver& stats);
    void FadeOut();

    // The panel, hidden; `onClose` is bound to its close button.
    static eng::Node* Build(eng::Node* parent, std::function<void()> onClose);

private:
    eng::Routine DoFadeOut();
};

}  // namespace game

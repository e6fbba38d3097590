// The card lesson's start on the game controller. Least version: the card lesson's own screen is
// not here yet, so its start opens a stand-in panel named after the lesson's controller.
#include "core/GameManager.h"
#include "ui/UIPanelManager.h"
#include "ui/UITemplates.h"

namespace game {

void GameManager::DoCardGameBeggin() {
    UIPanelManager* ui = UIPanelManager::Instantce.get();
    if (!ui || !ui->UIRoot) return;
    ui::LeastPanelTemplate("CardLessonPanel", "卡牌课堂")(ui->UIRoot);
}

}  // namespace game

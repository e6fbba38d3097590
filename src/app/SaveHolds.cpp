/*
 * Tells the player where quitting leads: a different saved day means the last save's progress, and
 * on the same day the save point picks the wording.
 */
#include "app/SaveHolds.h"

#include "core/GameManager.h"
#include "core/GameSaver.h"

namespace game {

std::string WhatTheSaveHolds() {
    GameManager* gm = GameManager::Instance.get();
    if (!gm || !GameSaver::CurrentPresent()) return "";
    std::shared_ptr<GameSaver> save = GameSaver::Load();
    if (!save) return "";
    if (save->timeSystem.AbsoluteDay != gm->Timer.AbsoluteDay) return "退出后将回到上次存档时的进度";
    return save->saverPoint == SaverPoint::AfterClass ? "退出后将回到今天放学时的进度" : "退出后将回到今天早上的进度";
}

}  // namespace game

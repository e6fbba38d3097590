// The game flow's steps that start or turn the year of every subsystem: the scene's start-up, a
// new game's first morning, the check that the data lets a day be played through, and the new
// school year. They join the goods, the villagers and the letters with the game's core, so they
// are defined at the top of the order.
#include "app/GameFlow.h"

#include "core/AchivementManager.h"
#include "core/ClassEventManager.h"
#include "core/DemoBeggin.h"
#include "core/DialogeManeger.h"
#include "core/EnumTable.h"
#include "core/GameSceanManager.h"
#include "core/Player.h"
#include "core/UIPanelManager.h"
#include "engine/Log.h"
#include "goods/FarmManager.h"
#include "goods/InventoryManager.h"
#include "village/CharacterManager.h"

namespace game {

void GameFlow::GameInit() {
    LoadStudentType();
    if (Player* p = Player::Instance.get()) p->SetPlayer();
    if (ClassEventManager* c = ClassEventManager::Instance.get()) c->InitClassManager();
    if (DialogeManeger* d = DialogeManeger::Instance.get()) d->LoadLetter();
    LoadStudentQuality();
    GenerateStudent();  // against the calendar the scene gave us, before the new one below
    IsGameSceanObjectSelectable = true;
    globalMemery = GlobalMemery();
    Timer = TimeSystem();
    if (InventoryManager* i = InventoryManager::Instance.get()) i->LoadGoods();
    if (CharacterManager* c = CharacterManager::Instance.get()) {
        c->LoadCharacter();
        c->DetaimineTodayCharacterStat();
    }
    if (AchivementManager* a = AchivementManager::Instance.get()) a->LoadAchivementSetting();
    InitRepairInfo();
    IsGainFishByAdsToday = true;
    IsFirstTimeToCanteen = true;
    IsFirstTimeToFarm = true;
    // Without the data a day cannot be played through, the game does not start (a first morning
    // with no course to choose would lock): the player is told, no save is written or read, and
    // the start screen comes back.
    if (std::string missing = MissingPlayData(); !missing.empty()) {
        lastLoadError_ = missing;
        eng::Log::Error("the game cannot start: " + missing);
        StopStart("游戏数据文件损坏，无法开始游戏：" + missing);
        return;
    }
    switch (CurrenGameBegginType) {
        case GameBegginType::NewGame: StartRoutine(DoNewGame()); break;
        case GameBegginType::LoadGame: LoadGame(); break;
    }
}

// A new game's first morning: the office, the day's events and letter, the opening, the day's
// line with the welcome, and the morning save.
eng::Routine GameFlow::DoNewGame() {
    IsGainGiftThisYear = false;
    IsVillagePackPaid = false;
    isActionPointAdsAppear = true;
    isFastGrowAdsAppear = true;
    if (GameSceanManager* g = GameSceanManager::Instance.get()) g->MoveToMorningOffice();
    if (UIPanelManager* ui = UIPanelManager::Instantce.get()) ui->SetOfficeMorning();
    if (ClassEventManager* c = ClassEventManager::Instance.get()) c->ArrangeTodayStudentMorningEvent();
    if (DialogeManeger* d = DialogeManeger::Instance.get()) d->letterCommander.ArrangeTodayLetter();
    if (DemoBeggin* cover = BegginCover.get()) co_await cover->GameBegginAni();
    std::string line = SelectDayBegginWords();
    if (UIPanelManager* ui = UIPanelManager::Instantce.get())
        ui->ShowDayInformPanel(line, [] {
            if (UIPanelManager* u = UIPanelManager::Instantce.get()) u->ShowBegginingInduction();
        });
    MorningSave();
    startUpDone_ = true;
}

std::string GameFlow::MissingPlayData() const {
    // Every day runs through a morning, lessons and free time in the village, and the farm, the
    // canteen and the shops deal in goods the game names: a file that leaves one of them with
    // nothing stops the start. The other tables only take something away (a letter, a villager's
    // bond, a lesson's text) and have warned when they loaded.
    if (const ClassEventManager* c = ClassEventManager::Instance.get()) {
        for (CourseType type : {CourseType::语文课, CourseType::数学课, CourseType::英语课}) {
            bool found = false;
            for (const auto& course : c->CourseList) found = found || (course && course->courseType == type);
            if (!found) return "CourseSetting（" + EnumString(type) + "）";
        }
        if (c->课堂内容List.empty()) return "ClassContentSetting（课堂内容）";
        if (!c->CheckStudentMorningEvent()) return "StudentMorningEvent（早晨事件）";
        // The village reads its places only when it is there to show them.
        if (ClassEventManager::HostedLoaders[static_cast<int>(ClassEventManager::HostedTable::WorldActivities)] &&
            c->WorldActivityList.empty())
            return "WorldActivitiesSetting（村里的地点）";
    }
    if (const InventoryManager* i = InventoryManager::Instance.get(); i && i->GoodList.empty()) return "GoodSettings（物品）";
    return "";
}

void GameFlow::NewGameYearSet() {
    globalMemery.ClearOnedayData();
    Timer.NewGameYear();
    if (FarmManager* farm = FarmManager::Instance.get()) farm->NewGameYear();
    GenerateStudent();
    if (GameSceanManager* g = GameSceanManager::Instance.get()) g->ClearPlaceRandomInfo();
    if (CharacterManager* c = CharacterManager::Instance.get()) c->DetaimineTodayCharacterStat();
    if (DialogeManeger* d = DialogeManeger::Instance.get()) d->letterCommander.ArrangeTodayLetter();
    if (ClassEventManager* c = ClassEventManager::Instance.get()) {
        c->NewGameYearBeggin();
        c->ArrangeTodayStudentMorningEvent();
    }
    if (UIPanelManager* ui = UIPanelManager::Instantce.get()) ui->SetOfficeMorning();
    if (GameSceanManager* g = GameSceanManager::Instance.get()) g->MoveToMorningOffice();
}

}  // namespace game

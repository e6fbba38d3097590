#pragma once
// The game controller of "01-GameScene": holds the class, the calendar, today's counters, the
// loaded qualities and the run's flags, and runs the start-up of the scene. What drives several
// subsystems (the start-up's first steps, the day end and the morning, the save points, the card
// lesson, the yearly gifts) it declares here for every layer to call, and the app's GameFlow
// (src/app/GameFlow.h) does it.
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "core/AdsType.h"
#include "core/GameBegginType.h"
#include "core/GameSettings.h"
#include "core/SaverPoint.h"
#include "core/GlobalMemery.h"
#include "core/TimeSystem.h"
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Routine.h"
#include "core/RepairInfo.h"
#include "core/StudentInfo.h"
#include "core/StudentQuality.h"
#include "core/StudentType.h"

namespace game {

class BlackCover;
class ClassItemAnimator;
class DemoBeggin;
class StudentDisplay;
class GameSaver;
struct GameStatisticSaver;
class TalkingIcon;

class GameManager : public eng::Behaviour {
public:
    static inline eng::Weak<GameManager> Instance;

    std::vector<std::shared_ptr<StudentQuality>> QualityList;
    std::vector<StudentType> studentTypeList;
    std::vector<std::shared_ptr<StudentInfo>> StudentList;
    static inline GameBegginType CurrenGameBegginType = GameBegginType::NewGame;
    GlobalMemery globalMemery;
    eng::Weak<game::BlackCover> BlackCover;  // (scene) the transition cover
    TimeSystem Timer;                        // the scene's calendar until start-up replaces it
    std::vector<RepairInfo> repairInfoList;
    eng::Weak<DemoBeggin> BegginCover;  // (scene) the opening animation
    bool IsClassMorningEnd = false;
    bool IsFirstTimeToCanteen = false;
    bool IsFirstTimeToFarm = false;
    std::vector<std::string> HasTalkList;
    bool IsGameSceanObjectSelectable = false;
    bool IsGainGiftThisYear = false;
    bool IsVillagePackPaid = false;  // 乡村支教's money and first goods are in this game (and its saves)
    bool isActionPointAdsAppear = true;
    bool isFastGrowAdsAppear = true;
    eng::Weak<eng::Node> ActionPointAdsBtn;  // (scene) offers the action-point advert
    bool IsGainFishByAdsToday = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The parsed data file "XmlSetting/<XmlName>", or none after one log line.
    static std::unique_ptr<pugi::xml_document> LoadXml(const std::string& XmlName);

    // ---- start-up and start kinds ----
    virtual void GameInit() = 0;
    virtual eng::Routine DoNewGame() = 0;
    void NewGame();
    // Continue: loads the save (a new game when there is none). A save that cannot be used is
    // refused whole before anything changes: "读档错误！" with the reader's message.
    virtual void LoadGame() = 0;
    void RestartGame();
    eng::Routine Load();
    // Loads a scene in the background and lets it activate 100 frames after loading reached 0.9.
    static eng::Routine LoadSceneWithWait(std::string scene);
    // True once the new game (or the load) has reached the end of its start-up.
    bool IsStartUpDone() const { return startUpDone_; }

    // ---- class generation ----
    void LoadStudentType();
    void LoadStudentQuality();
    void GenerateStudent();
    std::vector<StudentRank> GetCurrentYearStudentRank() const;
    std::vector<int> GetRandomQualityLevelList(int rank) const;
    std::shared_ptr<StudentQuality> GetStudentQuality(int level,
                                                      const std::vector<std::shared_ptr<StudentQuality>>& sofar) const;
    bool CheckQualityType(StudentQualityType type, const std::vector<std::shared_ptr<StudentQuality>>& sofar) const;
    std::shared_ptr<StudentQuality> GetStudentQualityByName(const std::string& name) const;
    std::string GenerateStudentName(Sex sex) const;
    int GenerateStudentPortraitNo(Sex sex) const;
    bool CheckStudentName(const std::string& name) const;
    bool CheckStudentPortraitNo(int number, Sex sex) const;
    // Rank L from fame (the number of extra rank points spread over the class, minus 3).
    static int FameLevel(int fame);

    // ---- calendar and counters ----
    bool CheckGlobalTime(GlobalString key, int limit) const { return globalMemery.CheckOneDayCount(key, limit); }
    void AddGlobalTime(GlobalString key, int times) { globalMemery.OneDayCountAdd(key, times); }

    // ---- the day end and the next morning ----
    // Opens the day-end confirmation (the end-of-day button).
    virtual void ShowDayEndPanel() = 0;
    // The day end, as the confirmation calls it. False when no day end started: a letter of today
    // is still unread (the teacher says so), or a day end is already under way (a second tap).
    virtual bool DayEnd() = 0;
    // True from an accepted day end until its next morning has begun.
    bool IsDayEnding() const { return dayEnding_; }
    virtual void EndDaySystemActivity() = 0;
    // The morning after the cover: the day's line, then the yearly gift, then the morning save. A
    // holiday's (its first and its last day) has no class to hold, so its class morning is over.
    virtual void BeginMorning(bool holiday) = 0;
    std::string SelectDayBegginWords();
    virtual void ClearAllVisitHomeData() = 0;
    virtual void ResetAdsInfo() = 0;
    virtual void SetActionAdsBtn() = 0;
    virtual void AdsIsShown(AdsType type) = 0;
    // The gift packs due at a check point, each followed by the save of that point.
    virtual void CheckEverYearGift(SaverPoint point) = 0;
    // The graduates of the class that graduated last, counted into the lifetime statistics
    // (the morning save empties the list once the statistics are written); nothing when none.
    virtual void CountGraduates(GameStatisticSaver& stats) = 0;
    void InitRepairInfo();
    // The new school year: the new class while the screen is black, then its first morning.
    virtual void NewGameYearSet() = 0;
    void NewGameYearBeggin();

    // ---- save points ----
    // Both write "/gamesave.save" (atomically; a failed write leaves the last good save and is
    // reported), mark the save and store today's homework; the morning save then brings the
    // lifetime statistics up to date. False when the game save could not be written.
    virtual bool MorningSave() = 0;
    virtual bool AfterClassSave() = 0;
    // The whole game state as the save point writes it; changes nothing.
    virtual GameSaver BuildSave(SaverPoint point) const = 0;
    // The statistics update of the morning save (nothing when the file is missing).
    virtual void UpdateStatistics() = 0;

    // ---- loading ----
    // The named flag, true when the list lacks it.
    static bool GetGameSetting(const std::vector<GameSettings>& settings, const std::string& name);
    static bool Check有存档();
    static void Set有存档();
    void Cancel有存档();
    // Puts a decoded, checked save in place and opens the screen of its save point.
    virtual void ApplySave(GameSaver& save) = 0;
    // Reads and checks the save without changing anything: true when continue can use it, else
    // false with the reader's message (for the title screen, which offers a new game then).
    static bool ProbeSave(std::string* error = nullptr);
    // The message of the last load that failed in this run ("" when the last load succeeded or
    // none was tried). A failed load changes nothing and goes back to the start screen.
    static const std::string& LastLoadError() { return lastLoadError_; }
    // The notice the HUD keeps while the last save point could not write the save ("存档失败：
    // 存储空间不足"...), "" once a save succeeds. The last good save stays on disk meanwhile, and
    // the next save point tries again.
    const std::string& SaveFailureNotice() const { return saveFailureNotice_; }
    // The player's words for a failed write of the save (by its errno).
    static std::string SaveFailureText(int errorNumber);
    // ---- taps on the places (TalkingIconActivity.cpp) ----
    // This frame's tap on the place: a tap that is not on the UI runs the icon under it.
    void PlaceTapInput();
    void DoTalkingIconActivity(TalkingIcon& icon);

    // ---- sprites ----
    static std::shared_ptr<eng::Sprite> GetStudentPortrait(const StudentInfo& student);
    static std::string StudentPortraitPath(const StudentInfo& student);
    static std::shared_ptr<eng::Sprite> GetStudentPortrait(const std::string& name);
    // The student standing, as the portrait looks.
    static std::string StudentFigurePath(const StudentInfo& student);
    static std::shared_ptr<eng::Sprite> GetGoodImg(const std::string& goodName);

    // ---- the card lesson (GameManagerCards.cpp) ----
    std::vector<eng::Weak<StudentDisplay>> studentSitList;  // (scene) the card lesson's seat cards
    eng::Weak<game::ClassItemAnimator> classItemAnimator;    // (scene) the classroom's entrance
    eng::Weak<eng::Node> InClassItem;                        // (scene) the card lesson's classroom
    // The full start of a card lesson: seats, minutes, hand and atmosphere reset, the entrance,
    // three cards and the turn label.
    virtual eng::Routine DoCardGameBeggin() = 0;
    // The end of the card lesson's class: the cover, then the class-over panel.
    virtual void ClassOver() = 0;
    virtual void ArrangeStudentSit() = 0;
    virtual void ShowStudentStat() = 0;
    virtual void ChangeStat() = 0;

protected:
    bool startUpDone_ = false;  // the scene's start-up has run (the morning's opening has begun)
    bool startStopped_ = false;  // the start-up stopped (bad data, an unreadable save): no save point saves

    std::vector<std::shared_ptr<StudentQuality>> GenerateQualities(int rank) const;
    eng::Routine DoDayEnd();
    bool dayEnding_ = false;
    std::string saveFailureNotice_;
    static inline std::string lastLoadError_;
};

}  // namespace game

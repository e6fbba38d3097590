#pragma once
// The game controller of "01-GameScene": holds the class, the calendar, today's counters, the
// loaded qualities and the run's flags, and runs the start-up of the scene.
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "core/GameBegginType.h"
#include "core/GlobalMemery.h"
#include "core/TimeSystem.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Routine.h"
#include "goods/RepairInfo.h"
#include "students/StudentInfo.h"
#include "students/StudentQuality.h"
#include "students/StudentType.h"

namespace game {

class BlackCover;
class DemoBeggin;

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
    bool isActionPointAdsAppear = true;
    bool isFastGrowAdsAppear = true;
    bool IsGainFishByAdsToday = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The parsed data file "XmlSetting/<XmlName>", or none after one log line.
    static std::unique_ptr<pugi::xml_document> LoadXml(const std::string& XmlName);

    // ---- start-up and start kinds ----
    void GameInit();
    eng::Routine DoNewGame();
    void NewGame();
    void LoadGame();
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

    // ---- the day ----
    std::string SelectDayBegginWords();
    void MorningSave();
    void Cancel有存档();
    void InitRepairInfo();

    // ---- day end and new school year: least forms until the day flow lands ----
    void ShowDayEndPanel();
    void DayEnd();
    void NewGameYearSet();
    void NewGameYearBeggin();

    // ---- sprites ----
    static std::shared_ptr<eng::Sprite> GetStudentPortrait(const StudentInfo& student);
    static std::shared_ptr<eng::Sprite> GetStudentPortrait(const std::string& name);
    static std::shared_ptr<eng::Sprite> GetGoodImg(const std::string& goodName);

private:
    std::vector<std::shared_ptr<StudentQuality>> GenerateQualities(int rank) const;
    bool startUpDone_ = false;
};

}  // namespace game

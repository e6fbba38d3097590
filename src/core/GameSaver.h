#pragma once
// The game save: one GameSaver in "/gamesave.save" holding the whole game state, written whole at
// the two save points and read whole by continue. Students, courses and letters are held by
// shared ownership so that an object reached from two places is one object after a load.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/AchivementRecord.h"
#include "core/BuffValue.h"
#include "core/GameSettings.h"
#include "core/PlayerProperty.h"
#include "core/SaverPoint.h"
#include "core/TimeSystem.h"
#include "engine/nrbf/Bind.h"
#include "core/FarmVegetableSaver.h"
#include "core/Inventory.h"
#include "core/RepairInfo.h"
#include "core/Course.h"
#include "core/ExamResult.h"
#include "core/StudentInfo.h"
#include "core/StudentMiddleExamResult.h"
#include "core/StudentMorningEventAndStudentSaver.h"
#include "core/CharacterDelegate.h"
#include "core/CharacterSaver.h"
#include "core/Letter.h"
#include "core/LetterCommander.h"
#include "core/Node.h"

namespace game {

class GameSaver {
public:
    static constexpr const char* kRecordName = "GameSaver";

    game::SaverPoint saverPoint = game::SaverPoint::Morning;
    std::vector<std::shared_ptr<StudentInfo>> CurrentTeachingStudentList;
    TimeSystem timeSystem;
    std::vector<RepairInfo> repairInfoList;
    bool IsFirstTimeToCanteen = false;
    bool IsFirstTimeToFarm = false;
    std::vector<game::GameSettings> GameSettings;
    std::shared_ptr<Course> CurrentYuwenCourse;
    std::shared_ptr<Course> CurrentShuxueCourse;
    std::shared_ptr<Course> CurrentYinyuCourse;
    std::shared_ptr<Course> CurrentCourse;  // one of the three above, or none
    std::vector<ExamResult> examResults;
    std::vector<StudentMiddleExamResult> studentMiddleExamList;
    std::vector<StudentMorningEventAndStudentSaver> studentMorningEventAndStudentSaverList;
    bool IsYuwenCourseFinish = false;
    bool IsShuxueCourseFinish = false;
    bool IsYinyuCourseFinish = false;
    int RestProces = 0;
    bool FirstTimeCompleteCourse = false;
    bool FirstTimeToExam = false;
    int 知识Buff = 0;
    int ClassProgressAdd = 0;
    std::string PlayerName;
    int ActionPoint = 0;
    int Money = 0;
    int Fame = 0;
    BuffValue buffValue;
    std::vector<PlayerProperty> playerPropertyList;
    std::vector<Inventory> MyINventoryList;
    LetterCommander letterCommander;
    std::vector<std::shared_ptr<Letter>> TodayLetterList;
    std::vector<Node> TodayNoteList;
    std::vector<FarmVegetableSaver> farmVegetableSaverList;
    std::vector<CharacterDelegate> TodayDelegateList;
    std::vector<CharacterSaver> characterSaverList;
    std::vector<AchivementRecord> AchivementRecordList;

    template <class V>
    void Members(V& v) {
        v("saverPoint", saverPoint);
        v("CurrentTeachingStudentList", CurrentTeachingStudentList);
        v("timeSystem", timeSystem);
        v("repairInfoList", repairInfoList);
        v("IsFirstTimeToCanteen", IsFirstTimeToCanteen);
        v("IsFirstTimeToFarm", IsFirstTimeToFarm);
        v("GameSettings", GameSettings);
        v("CurrentYuwenCourse", CurrentYuwenCourse);
        v("CurrentShuxueCourse", CurrentShuxueCourse);
        v("CurrentYinyuCourse", CurrentYinyuCourse);
        v("CurrentCourse", CurrentCourse);
        v("examResults", examResults);
        v("studentMiddleExamList", studentMiddleExamList);
        v("studentMorningEventAndStudentSaverList", studentMorningEventAndStudentSaverList);
        v("IsYuwenCourseFinish", IsYuwenCourseFinish);
        v("IsShuxueCourseFinish", IsShuxueCourseFinish);
        v("IsYinyuCourseFinish", IsYinyuCourseFinish);
        v("RestProces", RestProces);
        v("FirstTimeCompleteCourse", FirstTimeCompleteCourse);
        v("FirstTimeToExam", FirstTimeToExam);
        v("知识Buff", 知识Buff);
        v("ClassProgressAdd", ClassProgressAdd);
        v("PlayerName", PlayerName);
        v("ActionPoint", ActionPoint);
        v("Money", Money);
        v("Fame", Fame);
        v("buffValue", buffValue);
        v("playerPropertyList", playerPropertyList);
        v("MyINventoryList", MyINventoryList);
        v("letterCommander", letterCommander);
        v("TodayLetterList", TodayLetterList);
        v("TodayNoteList", TodayNoteList);
        v("farmVegetableSaverList", farmVegetableSaverList);
        v("TodayDelegateList", TodayDelegateList);
        v("characterSaverList", characterSaverList);
        v("AchivementRecordList", AchivementRecordList);
    }

    // The named flags of a save point, in their order: "体力广告", "种植广告", at the after-class
    // save also "今年获得物资了", and in a game that was paid the 乡村支教 pack "乡村支教已发放"
    // (a game without it was not).
    static std::vector<game::GameSettings> MakeSettings(game::SaverPoint point, bool actionPointAds, bool fastGrowAds,
                                                        bool gainedGiftThisYear, bool villagePackPaid = false);
    static constexpr const char* kVillagePackPaid = "乡村支教已发放";

    // What a decoded save must hold before the game may use it: "" when it is sound, else the
    // first fault as a message.
    std::string CheckSound() const;
    // Every number within what play can reach: "" or the first field outside, with its value.
    std::string CheckRanges() const;

    // The file in the data folder. Save writes it with the atomic replace (a failed write leaves
    // the last good file). Load and Decode read and check the whole graph first and return
    // nullptr with *error on a missing, damaged or unsound file; nothing is ever half read.
    // The previous good save is kept beside the current one ("gamesave.save.bak"): a save point
    // writes the new file, reads it back, and only then turns the old one into the previous copy.
    static bool Exists();
    static std::string FilePath();
    static std::string PreviousPath();
    // Anything at the path, even a folder or a link to nothing (a read error, never "no save").
    static bool CurrentPresent();
    static bool PreviousPresent();
    static bool Present();
    static bool Save(const GameSaver& save, std::string* error = nullptr);
    static std::shared_ptr<GameSaver> LoadPrevious(std::string* error = nullptr);
    // Puts the previous copy back as the current save; the unreadable current file is set aside.
    static bool RestorePrevious(std::string* error = nullptr);
    // A save's place that holds no file (a folder, a device, a pipe, a link) could never take a
    // save: a new game sets it aside as "gamesave.save.damaged" (the next free name), as an
    // unreadable save is. True when nothing stands in the way (any more).
    static bool SetAsideWhatIsNoFile(std::string* error = nullptr);
    static std::shared_ptr<GameSaver> Load(std::string* error = nullptr);
    static std::shared_ptr<GameSaver> Decode(std::string_view bytes, std::string* error = nullptr);
    // What the player is told of a save that could not be read, in Chinese and without a path
    // ("存档不是一个文件", "存档中的资金超出范围", "找不到存档"); the reader's own message goes to the log.
    static std::string ReasonForPlayer(const std::string& error);
};

}  // namespace game

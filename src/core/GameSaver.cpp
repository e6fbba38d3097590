/*
 * Checks, writes, reads and recovers the game save and the previous copy beside it. Writing and
 * loading share one gate: Save refuses a state that CheckSound faults, and Load and Decode refuse
 * a decoded one, so a number let out of its range here affects both directions. A save is encoded,
 * written to a temporary file, read back, and only after the old file has become the previous copy
 * does it take the current place. The bytes of the last written save stay in memory, which spares
 * the next rotation a decode. Failures travel as English messages that ReasonForPlayer recognises
 * by their wording, so changing a message can change what the player is told.
 */
#include "core/GameSaver.h"

#include <cerrno>
#include <filesystem>
#include <unistd.h>

#include "core/SaveRanges.h"
#include "core/SaveRoots.h"
#include "engine/Files.h"
#include "engine/Log.h"

namespace game {

// The two advert flags are written even when false, because GetGameSetting takes a name the list
// lacks as true. The village pack works the other way round, by presence alone. An after-class
// save of a paid game thus gets four entries, a morning save of an unpaid one two.
std::vector<game::GameSettings> GameSaver::MakeSettings(game::SaverPoint point, bool actionPointAds, bool fastGrowAds,
                                                        bool gainedGiftThisYear, bool villagePackPaid) {
    std::vector<game::GameSettings> settings{{"体力广告", actionPointAds}, {"种植广告", fastGrowAds}};
    if (point == game::SaverPoint::AfterClass) settings.emplace_back("今年获得物资了", gainedGiftThisYear);
    if (villagePackPaid) settings.emplace_back(kVillagePackPaid, true);
    return settings;
}

std::string GameSaver::CheckSound() const {
    // An enum can hold a number that names no enumerator, so the value is compared with both save
    // points instead of being taken as one of them.
    if (saverPoint != game::SaverPoint::Morning && saverPoint != game::SaverPoint::AfterClass)
        return "the save point " + std::to_string(static_cast<int>(saverPoint)) + " is neither morning nor after class";
    for (size_t i = 0; i < CurrentTeachingStudentList.size(); ++i) {
        const auto& student = CurrentTeachingStudentList[i];
        if (!student) return "student " + std::to_string(i + 1) + " of the class is missing";
        for (const auto& quality : student->studentQualitise)
            if (!quality) return "a quality of " + student->StudentName + " is missing";
    }
    for (size_t i = 0; i < examResults.size(); ++i)
        if (!examResults[i].student) return "exam result " + std::to_string(i + 1) + " has no student";
    for (size_t i = 0; i < TodayLetterList.size(); ++i)
        if (!TodayLetterList[i]) return "today's letter " + std::to_string(i + 1) + " is missing";
    // Ranges come last, once the class, its qualities, the exam results and today's letters are
    // known to hold no null pointers.
    return CheckRanges();
}

// Runs the checks through one RangeCheck whose fault is the result. Limits that depend on another
// saved number are tested after that number. The closing walk casts const away from this object,
// so it must only read: Save passes in a const save.
std::string GameSaver::CheckRanges() const {
    RangeCheck check;
    check.Int("Money", Money, 0, kMoneyLimit);
    check.Int("Fame", Fame, 0, kMoneyLimit);
    for (const BuffValue::Ranged& bonus : BuffValue::kRanged) check.Real("buffValue.", *bonus.range, buffValue.*bonus.field);
    check.Int("buffValue.", kSavedMoodBonus, buffValue.同学每日心情增加);
    // The ceiling is built from a saved bonus, so it is used only while nothing before it has
    // failed; otherwise a wild bonus would set its own limit. The cast makes the addition long
    // long, so a large bonus cannot overflow int.
    if (check.ok()) check.Int("ActionPoint", ActionPoint, 0, kBaseActionPoints + static_cast<long long>(buffValue.最大体力));
    check.Int("timeSystem.Year", timeSystem.Year, 1, 3);
    check.Int("timeSystem.Day", timeSystem.Day, 1, 9);
    check.Int("", kSavedAbsoluteYear, timeSystem.AbsuluteYear);
    check.Int("", kSavedAbsoluteDay, timeSystem.AbsoluteDay);
    for (size_t i = 0; i < playerPropertyList.size(); ++i) {
        const PlayerProperty& p = playerPropertyList[i];
        std::string at = "playerPropertyList[" + std::to_string(i + 1) + "].";
        // The cap depends on the kind of skill, so the same level may pass for one entry and fail
        // for another.
        check.Int(at + "CurrentLevel", p.CurrentLevel, 1, PlayerProperty::LevelCap(p.propertyType));
        check.Int(at, kSavedSkillMaxLevel, p.MaxLevel);
        check.Int(at, kSavedSkillExperience, p.CurrentExperience);
        // The skill's table of levels, as the data gives it.
        for (size_t k = 0; k < p.playerPropertyLevelInfoList.size(); ++k) {
            const PlayerPropertyLevelInfo& info = p.playerPropertyLevelInfoList[k];
            const std::string level = at + "playerPropertyLevelInfoList[" + std::to_string(k + 1) + "].";
            check.Int(level, kSavedSkillLevel, info.Level);
            check.Int(level, kSavedSkillNextExperience, info.NextLevelExperience);
        }
    }
    for (size_t i = 0; i < MyINventoryList.size(); ++i)
        check.Int("MyINventoryList[" + std::to_string(i + 1) + "].", kSavedAmount, MyINventoryList[i].Amout);
    for (size_t i = 0; i < repairInfoList.size(); ++i) {
        const RepairInfo& r = repairInfoList[i];
        std::string at = "repairInfoList[" + std::to_string(i + 1) + "].";
        // The top level is checked first because it is the limit of the next check: with MaxLevel
        // 3, a CurrentLevel of 1 to 3 passes and 4 fails.
        check.Int(at, kSavedRepairLevel, r.MaxLevel);
        check.Int(at + "CurrentLevel", r.CurrentLevel, 1, r.MaxLevel);
    }
    // Every student the save holds, wherever it is reached: the class and the exam results (which
    // may keep a class that has gone). The morning events keep a student's name only.
    std::vector<std::pair<std::string, const StudentInfo*>> students;
    // The list borrows raw pointers from the save's shared ones, which is enough because it does
    // not outlive this call. Each prefix ends in a dot so that a field name can be appended
    // directly.
    for (size_t i = 0; i < CurrentTeachingStudentList.size(); ++i)
        students.emplace_back("CurrentTeachingStudentList[" + std::to_string(i + 1) + "].", CurrentTeachingStudentList[i].get());
    for (size_t i = 0; i < examResults.size(); ++i)
        students.emplace_back("examResults[" + std::to_string(i + 1) + "].student.", examResults[i].student.get());
    for (const auto& [at, student] : students) {
        // This method is public and may run without CheckSound before it, so an empty entry is
        // stepped over here and left for CheckSound to report.
        if (!student) continue;
        const StudentInfo& s = *student;
        const auto& v = s.studentValue;
        check.Real(at + "studentValue.心情", v.心情, 0, 100);
        const std::string value = at + "studentValue.";
        check.Real(value, kSavedKnowledge, v.知识);
        check.Real(value, kSavedStudyAbility, v.学习能力);
        check.Real(value, kSavedSelfStudy, v.自学能力);
        check.Int(at + "studentValue.好感度", v.好感度, 0, StudentValue::kMaxRelationship);
        check.Int(value, kSavedAttitude, v.心态);
        // Both limits are the same constant, so exactly one value is accepted.
        check.Int(at + "Patiant", s.Patiant, kStudentPatience, kStudentPatience);
        // The days a telling-off or a lucky escape still counts lie within a term.
        check.Int(at + "批评影响日期剩余Prite", s.批评影响日期剩余Prite, 0, kTermDays);
        check.Int(at + "侥幸心理日期剩余Prite", s.侥幸心理日期剩余Prite, 0, kTermDays);
        for (const auto& [topic, count] : s.ChattingTopicCount)
            check.Int(at, kSavedTopicTalks, count, EnumString(topic));
    }
    for (size_t i = 0; i < examResults.size(); ++i) {
        const std::string at = "examResults[" + std::to_string(i + 1) + "].";
        check.Int(at, kSavedExamMoney, examResults[i].Reward);
        check.Int(at, kSavedExamFame, examResults[i].FameReward);
    }
    check.Int("RestProces", RestProces, 0, kAnyNumberLimit);
    check.Int("", kSavedCourseKnowledgeBonus, 知识Buff);
    check.Int("", kSavedCourseProgressBonus, ClassProgressAdd);
    // The pairs hold plain pointers so that all four have one type, which a braced list in a
    // range-for needs. CurrentCourse may be one of the other three and is then checked a second
    // time under its own name.
    for (const auto& [name, course] : {std::pair{"CurrentYuwenCourse", CurrentYuwenCourse.get()}, std::pair{"CurrentShuxueCourse", CurrentShuxueCourse.get()},
                                       std::pair{"CurrentYinyuCourse", CurrentYinyuCourse.get()}, std::pair{"CurrentCourse", CurrentCourse.get()}}) {
        // Unlike a missing student, a missing course is a valid state.
        if (!course) continue;
        // 0 is a course not begun yet; the lessons go no further than their top level.
        check.Int(std::string(name) + ".", kSavedCourseLevel, course->CourseLevel);
        check.Int(std::string(name) + ".", kSavedTeachProcess, course->TeachProcess);
    }
    for (size_t i = 0; i < characterSaverList.size(); ++i)
        check.Int("characterSaverList[" + std::to_string(i + 1) + "].", kSavedBondLevel, characterSaverList[i].FetterLevel);
    for (size_t i = 0; i < farmVegetableSaverList.size(); ++i) {
        const std::string at = "farmVegetableSaverList[" + std::to_string(i + 1) + "].";
        check.Int(at, kSavedPlantGrowth, farmVegetableSaverList[i].CurrentHealth);
        check.Int(at, kSavedFertiliserGrowth, farmVegetableSaverList[i].fertilizerEffect);
    }
    for (size_t i = 0; i < AchivementRecordList.size(); ++i)
        check.Int("AchivementRecordList[" + std::to_string(i + 1) + "].", kSavedAchievementCount, AchivementRecordList[i].AchivementCount);
    // Then every other number, within what any counter of the game can reach.
    if (check.ok()) check.Walk("", const_cast<GameSaver&>(*this));
    return check.fault();
}

bool GameSaver::Exists() { return eng::FileExists(FilePath()); }
std::string GameSaver::FilePath() { return eng::DataFolder::File(kGameSaveFileName); }
// Built from FilePath, so both copies lie in one folder, as the hard link and the rename between
// them require of one file system.
std::string GameSaver::PreviousPath() { return FilePath() + ".bak"; }
bool GameSaver::CurrentPresent() { return eng::PathPresent(FilePath()); }
bool GameSaver::PreviousPresent() { return eng::PathPresent(PreviousPath()); }
// Also true when only the previous copy is left, so a lost current file does not look like a game
// never saved.
bool GameSaver::Present() { return CurrentPresent() || PreviousPresent(); }

namespace {
// The bytes of the last save this run wrote and read back: a current file that still holds them
// is known to be sound without decoding it again.
std::string& LastSoundBytes() {
    static std::string& bytes = *new std::string();  // never destroyed: outlives static apps
    return bytes;
}

// Makes the current save the previous copy when it reads as a sound save (a damaged one never
// replaces a good previous copy). A hard link keeps the current file in place meanwhile, so that
// at every moment one readable save is on disk.
bool KeepCurrentAsPrevious(std::string* error) {
    std::string current = GameSaver::FilePath(), previous = GameSaver::PreviousPath();
    auto bytes = eng::ReadCappedFile(current, eng::nrbf::ReadLimits{}.maxBytes);
    // Having nothing to keep counts as success. Returning false would make the read-back fail, and
    // then a first save, or one over a damaged file, could never be written. Comparing bytes first
    // avoids the decode; the first save of a run has no remembered bytes to match and decodes the
    // old file.
    if (!bytes || (*bytes != LastSoundBytes() && !GameSaver::Decode(*bytes))) return true;  // nothing sound to keep
    // link() refuses a name that exists, so a leftover must go first. One can remain even after
    // success: when the previous copy is already a link to the current file, rename() does nothing
    // and reports success.
    std::string staged = previous + ".tmp";
    ::unlink(staged.c_str());
    if (::link(current.c_str(), staged.c_str()) == 0) {
        // The rename replaces the older copy in one step. Afterwards both names lead to the same
        // file until the new save takes over the current name, leaving the old contents under the
        // previous one.
        if (::rename(staged.c_str(), previous.c_str()) == 0) return true;
        ::unlink(staged.c_str());
    }
    return eng::AtomicWriteFile(previous, *bytes, error);  // a folder that cannot link: a copy
}
}  // namespace

bool GameSaver::Save(const GameSaver& save, std::string* error) {
    // A state the game could not load again is never written over a good save.
    if (std::string fault = save.CheckSound(); !fault.empty()) {
        if (error) *error = "the game's state is not sound: " + fault;
        return false;
    }
    std::string bytes;
    try {
        bytes = eng::nrbf::WriteRecord(save);
    } catch (const eng::nrbf::FormatError& e) {
        if (error) *error = e.what();
        return false;
    }
    // The new file is read back before it replaces the old one, and only then does the old one
    // become the previous copy.
    auto readBack = [&bytes](const std::string& tmp, std::string* why) {
        // The cap is the exact size written: a longer file fails the read, and a shorter or
        // altered one fails the comparison below.
        auto back = eng::ReadCappedFile(tmp, bytes.size(), why);
        if (!back) return false;
        if (*back != bytes) {
            if (why) *why = "the written save does not read back as it was written";
            return false;
        }
        // Rotation is the last step before the replacement, so if the old save cannot be kept, the
        // new one does not replace it.
        return KeepCurrentAsPrevious(why);
    };
    if (!eng::nrbf::WriteDataFile(kGameSaveFileName, bytes, error, readBack)) return false;
    // Remembered only once the file is in place; after a failed write the earlier bytes stay. The
    // move comes after the last use of readBack, which refers to this string.
    LastSoundBytes() = std::move(bytes);
    return true;
}

std::shared_ptr<GameSaver> GameSaver::LoadPrevious(std::string* error) {
    std::string path = PreviousPath();
    auto bytes = eng::ReadCappedFile(path, eng::nrbf::ReadLimits{}.maxBytes, error);
    if (!bytes) return nullptr;
    std::string why;
    auto save = Decode(*bytes, &why);
    // Decode knows no file name, so the path is put in front; ReasonForPlayer cuts it off again at
    // the last colon and space.
    if (!save && error) *error = path + ": " + why;
    return save;
}

bool GameSaver::RestorePrevious(std::string* error) {
    auto bytes = eng::ReadCappedFile(PreviousPath(), eng::nrbf::ReadLimits{}.maxBytes, error);
    if (!bytes) return false;
    // The copy is decoded before anything is moved, so a bad one leaves the current file where it
    // is.
    if (!Decode(*bytes, error)) return false;
    // The unreadable current file is kept aside, never written over.
    if (CurrentPresent() && eng::SetAsideFile(FilePath()).empty()) {
        if (error) *error = "the unreadable save could not be moved aside";
        return false;
    }
    // Writes a second file from the bytes in memory. The previous copy stays, so a failed write
    // can be tried again.
    return eng::AtomicWriteFile(FilePath(), *bytes, error);
}

bool GameSaver::SetAsideWhatIsNoFile(std::string* error) {
    std::error_code ec;
    // symlink_status does not follow links, so a link counts as an obstacle even when it leads to
    // a regular file.
    const auto type = std::filesystem::symlink_status(FilePath(), ec).type();
    if (ec || type == std::filesystem::file_type::not_found || type == std::filesystem::file_type::regular) return true;
    const std::string aside = eng::SetAsideFile(FilePath());
    if (aside.empty()) {
        if (error) *error = FilePath() + " is no file and could not be moved aside";
        return false;
    }
    eng::Log::Warning("the save's place held no file; it is kept as " + aside);
    return true;
}

std::shared_ptr<GameSaver> GameSaver::Load(std::string* error) {
    auto save = eng::nrbf::LoadRecordFile<GameSaver>(kGameSaveFileName, error);
    if (!save) return nullptr;
    // LoadRecordFile is used here instead of Decode, so the soundness check has to be made
    // separately.
    std::string fault = save->CheckSound();
    if (!fault.empty()) {
        if (error) *error = std::string(kGameSaveFileName) + ": " + fault;
        return nullptr;
    }
    return save;
}

std::string GameSaver::ReasonForPlayer(const std::string& error) {
    auto has = [&](const char* part) { return error.find(part) != std::string::npos; };
    // "missing" must match the whole message. "student 3 of the class is missing" therefore does
    // not count as an absent save and ends as a damaged one.
    if (error.empty() || error == "missing" || has("No such file or directory")) return "找不到存档";
    if (has("a folder, not a file") || has("not a regular file")) return "存档不是一个文件";
    if (has("larger than")) return "存档文件太大";
    if (has("Permission denied")) return "没有读取存档的权限";
    if (has(" is outside ") || has(" is not a number")) {
        // A number out of range names its field first (after the file's name and ": ", when given).
        static const std::pair<const char*, const char*> kFields[] = {
            {"Money", "资金"},
            {"Fame", "名声"},
            {"ActionPoint", "体力"},
            {"buffValue", "教师的加成"},
            {"timeSystem", "日期"},
            {"playerPropertyList", "教师的技能"},
            {"MyINventoryList", "物品"},
            {"repairInfoList", "修缮"},
            {"CurrentTeachingStudentList", "学生的数值"},
            {"examResults", "学生的数值"},
        };
        std::string field = error;
        // Cuts after the last colon and space, so "gamesave.save: repairInfoList[2].CurrentLevel
        // is outside ..." begins with repairInfoList, and the prefix test below finds 修缮.
        if (size_t at = field.rfind(": "); at != std::string::npos) field.erase(0, at + 2);
        for (const auto& [name, shown] : kFields)
            if (field.rfind(name, 0) == 0) return std::string("存档中的") + shown + "超出范围";
        // Reached by fields without a row in the table, such as RestProces.
        return "存档中的数值超出范围";
    }
    return "存档已损坏";
}

std::shared_ptr<GameSaver> GameSaver::Decode(std::string_view bytes, std::string* error) {
    std::shared_ptr<GameSaver> save;
    try {
        save = eng::nrbf::ReadRecord<GameSaver>(bytes);
    } catch (const eng::nrbf::FormatError& e) {
        if (error) *error = e.what();
        return nullptr;
    } catch (const std::bad_alloc&) {
        // A failed allocation becomes an ordinary refusal, so the caller can still fall back; the
        // player is told the save is damaged.
        if (error) *error = "not enough memory to read the file";
        return nullptr;
    }
    std::string fault = save->CheckSound();
    if (!fault.empty()) {
        if (error) *error = fault;
        return nullptr;
    }
    return save;
}

}  // namespace game

#include "core/GameSaver.h"

#include <cerrno>
#include <unistd.h>

#include "core/SaveRanges.h"
#include "core/SaveRoots.h"
#include "engine/Files.h"

namespace game {

std::vector<game::GameSettings> GameSaver::MakeSettings(game::SaverPoint point, bool actionPointAds, bool fastGrowAds,
                                                        bool gainedGiftThisYear) {
    std::vector<game::GameSettings> settings{{"体力广告", actionPointAds}, {"种植广告", fastGrowAds}};
    if (point == game::SaverPoint::AfterClass) settings.emplace_back("今年获得物资了", gainedGiftThisYear);
    return settings;
}

std::string GameSaver::CheckSound() const {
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
    return CheckRanges();
}

std::string GameSaver::CheckRanges() const {
    RangeCheck check;
    check.Int("Money", Money, 0, kMoneyLimit);
    check.Int("Fame", Fame, 0, kMoneyLimit);
    check.Real("buffValue.最大体力", buffValue.最大体力, -100, kAnyNumberLimit);
    if (check.ok()) check.Int("ActionPoint", ActionPoint, 0, 100 + static_cast<long long>(buffValue.最大体力));
    check.Int("timeSystem.Year", timeSystem.Year, 1, 3);
    check.Int("timeSystem.Day", timeSystem.Day, 1, 9);
    check.Int("timeSystem.AbsuluteYear", timeSystem.AbsuluteYear, 1, kDayLimit);
    check.Int("timeSystem.AbsoluteDay", timeSystem.AbsoluteDay, 1, kDayLimit);
    for (size_t i = 0; i < playerPropertyList.size(); ++i) {
        const PlayerProperty& p = playerPropertyList[i];
        std::string at = "playerPropertyList[" + std::to_string(i + 1) + "].";
        check.Int(at + "CurrentLevel", p.CurrentLevel, 1, PlayerProperty::LevelCap(p.propertyType));
        check.Int(at + "CurrentExperience", p.CurrentExperience, 0, kAnyNumberLimit);
    }
    for (size_t i = 0; i < MyINventoryList.size(); ++i)
        check.Int("MyINventoryList[" + std::to_string(i + 1) + "].Amout", MyINventoryList[i].Amout, 0, kAnyNumberLimit);
    for (size_t i = 0; i < repairInfoList.size(); ++i) {
        const RepairInfo& r = repairInfoList[i];
        std::string at = "repairInfoList[" + std::to_string(i + 1) + "].";
        check.Int(at + "MaxLevel", r.MaxLevel, 1, 100);
        check.Int(at + "CurrentLevel", r.CurrentLevel, 1, r.MaxLevel);
    }
    for (size_t i = 0; i < CurrentTeachingStudentList.size(); ++i) {
        const auto& v = CurrentTeachingStudentList[i]->studentValue;
        check.Real("CurrentTeachingStudentList[" + std::to_string(i + 1) + "].studentValue.心情", v.心情, 0, 100);
    }
    // Then every other number, within what any counter of the game can reach.
    if (check.ok()) check.Walk("", const_cast<GameSaver&>(*this));
    return check.fault();
}

bool GameSaver::Exists() { return eng::FileExists(FilePath()); }
std::string GameSaver::FilePath() { return eng::DataFolder::File(kGameSaveFileName); }
std::string GameSaver::PreviousPath() { return FilePath() + ".bak"; }
bool GameSaver::CurrentPresent() { return eng::PathPresent(FilePath()); }
bool GameSaver::PreviousPresent() { return eng::PathPresent(PreviousPath()); }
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
    if (!bytes || (*bytes != LastSoundBytes() && !GameSaver::Decode(*bytes))) return true;  // nothing sound to keep
    std::string staged = previous + ".tmp";
    ::unlink(staged.c_str());
    if (::link(current.c_str(), staged.c_str()) == 0) {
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
        auto back = eng::ReadCappedFile(tmp, bytes.size(), why);
        if (!back) return false;
        if (*back != bytes) {
            if (why) *why = "the written save does not read back as it was written";
            return false;
        }
        return KeepCurrentAsPrevious(why);
    };
    if (!eng::nrbf::WriteDataFile(kGameSaveFileName, bytes, error, readBack)) return false;
    LastSoundBytes() = std::move(bytes);
    return true;
}

std::shared_ptr<GameSaver> GameSaver::LoadPrevious(std::string* error) {
    std::string path = PreviousPath();
    auto bytes = eng::ReadCappedFile(path, eng::nrbf::ReadLimits{}.maxBytes, error);
    if (!bytes) return nullptr;
    std::string why;
    auto save = Decode(*bytes, &why);
    if (!save && error) *error = path + ": " + why;
    return save;
}

bool GameSaver::RestorePrevious(std::string* error) {
    auto bytes = eng::ReadCappedFile(PreviousPath(), eng::nrbf::ReadLimits{}.maxBytes, error);
    if (!bytes) return false;
    if (!Decode(*bytes, error)) return false;
    // The unreadable current file is kept aside, never written over.
    if (CurrentPresent() && eng::SetAsideFile(FilePath()).empty()) {
        if (error) *error = "the unreadable save could not be moved aside";
        return false;
    }
    return eng::AtomicWriteFile(FilePath(), *bytes, error);
}

std::shared_ptr<GameSaver> GameSaver::Load(std::string* error) {
    auto save = eng::nrbf::LoadRecordFile<GameSaver>(kGameSaveFileName, error);
    if (!save) return nullptr;
    std::string fault = save->CheckSound();
    if (!fault.empty()) {
        if (error) *error = std::string(kGameSaveFileName) + ": " + fault;
        return nullptr;
    }
    return save;
}

std::shared_ptr<GameSaver> GameSaver::Decode(std::string_view bytes, std::string* error) {
    std::shared_ptr<GameSaver> save;
    try {
        save = eng::nrbf::ReadRecord<GameSaver>(bytes);
    } catch (const eng::nrbf::FormatError& e) {
        if (error) *error = e.what();
        return nullptr;
    } catch (const std::bad_alloc&) {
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

#include "core/GameSaver.h"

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
    return "";
}

bool GameSaver::Exists() { return eng::FileExists(eng::DataFolder::File(kGameSaveFileName)); }

bool GameSaver::Save(const GameSaver& save, std::string* error) {
    return eng::nrbf::SaveRecordFile(kGameSaveFileName, save, error);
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
    }
    std::string fault = save->CheckSound();
    if (!fault.empty()) {
        if (error) *error = fault;
        return nullptr;
    }
    return save;
}

}  // namespace game

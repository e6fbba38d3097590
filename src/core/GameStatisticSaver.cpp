/*
 * Loads and stores the statistics record and refuses numbers outside the accepted range. Load is
 * the strict path, giving nullptr for a file it cannot accept. LoadOrStartAnew builds on it and
 * returns a record in every case, while CreateIfMissing looks only at whether a file is there.
 */
#include "core/GameStatisticSaver.h"

#include "core/SaveRanges.h"
#include "engine/Files.h"
#include "engine/nrbf/Bind.h"

namespace game {

bool GameStatisticSaver::Exists() { return eng::FileExists(eng::DataFolder::File(kFileName)); }

bool GameStatisticSaver::Save(const GameStatisticSaver& stats, std::string* error) {
    return eng::nrbf::SaveRecordFile(kFileName, stats, error);
}

std::shared_ptr<GameStatisticSaver> GameStatisticSaver::Load(std::string* error) {
    auto stats = eng::nrbf::LoadRecordFile<GameStatisticSaver>(kFileName, error);
    if (!stats) return nullptr;
    RangeCheck check;
    check.Int("TotalDay", stats->TotalDay, 0, kCountLimit);
    check.Int("TotalMoneyGain", stats->TotalMoneyGain, 0, kCountLimit);
    // The counts of graduates and the best results are counts and scores: never below zero.
    struct Named {
        const char* name;
        int32_t value;
    };
    for (const Named& n : {Named{"GraduateStudent", stats->GraduateStudent}, Named{"落榜", stats->落榜},
                           Named{"乡镇级中学", stats->乡镇级中学}, Named{"县级中学", stats->县级中学},
                           Named{"市级中学", stats->市级中学}, Named{"省级中学", stats->省级中学},
                           Named{"全国级中学", stats->全国级中学}, Named{"学生最高知识", stats->学生最高知识},
                           Named{"中考最高分", stats->中考最高分}})
        check.Int(n.name, n.value, 0, kCountLimit);
    // One number out of range rejects the whole record, so callers do not get a partly valid one.
    if (!check.ok()) {
        if (error) *error = std::string(kFileName) + ": " + check.fault();
        return nullptr;
    }
    return stats;
}

std::shared_ptr<GameStatisticSaver> GameStatisticSaver::LoadOrStartAnew(bool* startedAnew, std::string* error) {
    if (startedAnew) *startedAnew = false;
    std::string path = eng::DataFolder::File(kFileName);
    // A missing file is the ordinary first run: zeros are written and startedAnew stays false, so
    // the player is not told of a loss.
    if (!eng::PathPresent(path)) {
        auto fresh = std::make_shared<GameStatisticSaver>();
        Save(*fresh, error);
        return fresh;
    }
    std::string why;
    if (auto stats = Load(&why)) return stats;
    // Refused: the damaged file is kept aside and the counting starts again from zero.
    std::string aside = eng::SetAsideFile(path);
    if (error) *error = why + (aside.empty() ? "; it could not be moved aside" : "; it was kept as " + aside);
    auto fresh = std::make_shared<GameStatisticSaver>();
    // Zeros are written only once the damaged file has been moved. If the move failed, writing
    // would overwrite the only copy, so this run counts in memory from zero.
    if (!aside.empty()) {
        std::string writeError;
        if (!Save(*fresh, &writeError) && error) *error += "; a new file could not be written: " + writeError;
    }
    if (startedAnew) *startedAnew = true;
    return fresh;
}

bool GameStatisticSaver::CreateIfMissing(std::string* error) {
    // A damaged file also counts as present here; its content is not read.
    if (Exists()) return true;
    return Save(GameStatisticSaver{}, error);
}

}  // namespace game

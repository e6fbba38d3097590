#include "core/GameStatisticSaver.h"

#include "engine/Files.h"
#include "engine/nrbf/Bind.h"

namespace game {

bool GameStatisticSaver::Exists() { return eng::FileExists(eng::DataFolder::File(kFileName)); }

bool GameStatisticSaver::Save(const GameStatisticSaver& stats, std::string* error) {
    return eng::nrbf::SaveRecordFile(kFileName, stats, error);
}

std::shared_ptr<GameStatisticSaver> GameStatisticSaver::Load(std::string* error) {
    return eng::nrbf::LoadRecordFile<GameStatisticSaver>(kFileName, error);
}

bool GameStatisticSaver::CreateIfMissing(std::string* error) {
    if (Exists()) return true;
    return Save(GameStatisticSaver{}, error);
}

}  // namespace game

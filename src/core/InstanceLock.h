#pragma once
// One game at a time on a data folder: two games writing the same saves would overwrite each
// other's files (and their shared temporary files) at every save point.
#include <string>

namespace game {

// The name of the lock file inside the data folder.
inline constexpr const char* kDataFolderLockName = ".chalkdust.lock";

enum class LockOutcome {
    Go,               // the lock is ours, or the folder can make none (the game goes on)
    AnotherGameRuns,  // a running game holds it
    LockIsNoFile,     // something that is no file stands in its place and cannot be moved aside
};

// Takes the data folder's lock for the life of the process; *error says why it is refused. A
// folder where no lock file can be made (read-only...) is not refused: the game tells its saves'
// own failures there. A folder, a link or anything else that is no file in the lock file's place
// is set aside as the folder's other damaged files are ("name.damaged"), and a fresh lock file is
// taken; only a lock another running game holds refuses the start.
LockOutcome LockDataFolder(std::string* error);

// What the player of a second game on the same folder is told.
inline constexpr const char* kAlreadyRunningText = "游戏已经在运行了：同一个存档文件夹一次只能打开一个游戏。";
// What the player is told when the lock's place holds no file and it cannot be moved aside.
inline constexpr const char* kLockIsNoFileText = "游戏打不开：存档文件夹里的锁文件坏了，也没法挪到一边。";

}  // namespace game

#pragma once
// One game at a time on a data folder: two games writing the same saves would overwrite each
// other's files (and their shared temporary files) at every save point.
#include <string>

namespace game {

// The name of the lock file inside the data folder.
inline constexpr const char* kDataFolderLockName = ".chalkdust.lock";

// Takes the data folder's lock for the life of the process. False, with the reason, when another
// game holds it. A folder where no lock file can be made (read-only...) is not refused: the game
// tells its saves' own failures there. A folder or a link in the lock file's place is refused as
// a held lock is: it would let any number of games run on the folder.
bool LockDataFolder(std::string* error);

// What the player of a second game on the same folder is told.
inline constexpr const char* kAlreadyRunningText = "游戏已经在运行了：同一个存档文件夹一次只能打开一个游戏。";

}  // namespace game

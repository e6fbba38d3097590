#include "core/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/Files.h"
#include "engine/Log.h"

namespace game {

bool LockDataFolder(std::string* error) {
    const std::string path = eng::DataFolder::File(kDataFolderLockName);
    // Kept open until the process ends: the lock goes with it, however the game ends.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        eng::Log::Warning("the data folder's lock " + path + " cannot be opened: " + std::strerror(errno));
        return true;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
    const int why = errno;
    ::close(fd);
    if (why != EWOULDBLOCK) {
        eng::Log::Warning("the data folder's lock " + path + " cannot be taken: " + std::strerror(why));
        return true;
    }
    if (error) *error = "another game runs on the data folder " + eng::DataFolder::Path();
    return false;
}

}  // namespace game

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
        // A folder or a link in the lock's place would turn the guard off for every game that
        // comes after: refused, as a held lock is.
        const int why = errno;
        if (why == EISDIR || why == ELOOP || (eng::PathPresent(path) && !eng::FileExists(path))) {
            if (error) *error = "the data folder's lock " + path + " is no file (a folder or a link): " + std::strerror(why);
            return false;
        }
        eng::Log::Warning("the data folder's lock " + path + " cannot be opened: " + std::strerror(why));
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

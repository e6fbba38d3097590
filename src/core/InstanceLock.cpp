#include "core/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/Files.h"
#include "engine/Log.h"

namespace game {

namespace {
// Whether something that is no regular file stands at `path` (a folder, a link, even one to
// nothing, a pipe...).
bool NoFileAt(const std::string& path) {
    std::error_code ec;
    const auto type = std::filesystem::symlink_status(path, ec).type();
    return !ec && type != std::filesystem::file_type::not_found && type != std::filesystem::file_type::regular;
}
}  // namespace

LockOutcome LockDataFolder(std::string* error) {
    const std::string path = eng::DataFolder::File(kDataFolderLockName);
    // A lock that is no file would turn the guard off (a link) or refuse every game (a folder):
    // it is kept aside for the player as other damaged files are, and a fresh file made.
    if (NoFileAt(path)) {
        const std::string aside = eng::SetAsideFile(path);
        // (A game starting beside this one may have moved it first: the lock is then its own.)
        if (aside.empty() && NoFileAt(path)) {
            if (error) *error = "the data folder's lock " + path + " is no regular file and could not be moved aside";
            return LockOutcome::LockIsNoFile;
        }
        if (!aside.empty()) eng::Log::Warning("the data folder's lock " + path + " was no file; it is kept as " + aside);
    }
    // Kept open until the process ends: the lock goes with it, however the game ends.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        const int why = errno;
        // Something that is no file came back into its place since it was set aside.
        if (why == EISDIR || why == ELOOP || NoFileAt(path)) {
            if (error) *error = "the data folder's lock " + path + " is no regular file: " + std::strerror(why);
            return LockOutcome::LockIsNoFile;
        }
        eng::Log::Warning("the data folder's lock " + path + " cannot be opened: " + std::strerror(why));
        return LockOutcome::Go;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return LockOutcome::Go;
    const int why = errno;
    ::close(fd);
    if (why != EWOULDBLOCK) {
        eng::Log::Warning("the data folder's lock " + path + " cannot be taken: " + std::strerror(why));
        return LockOutcome::Go;
    }
    if (error) *error = "another game runs on the data folder " + eng::DataFolder::Path();
    return LockOutcome::AnotherGameRuns;
}

}  // namespace game

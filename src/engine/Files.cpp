#include "engine/Files.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include <SDL.h>

#include "engine/Log.h"

namespace eng {
namespace fs = std::filesystem;
namespace {
struct InjectedFault {
    WriteFault fault = WriteFault::None;
    std::string suffix;
    bool lasting = false;
};
InjectedFault g_fault;
// A kill at a counted write: the writes before it land, it fails as `how` leaves it, the rest fail.
struct CountedKill {
    int left = 0;  // writes to go before the killed one (0: none armed)
    WriteFault how = WriteFault::None;
    bool reached = false;
};
CountedKill g_kill;
// Writes may come from another thread than the game's (a network answer kept as it arrives): the
// test faults are taken under this lock, and each thread has its own last error.
std::mutex g_faultMutex;
thread_local int g_lastWriteErrno = 0;

bool Fail(std::string* error, const std::string& what, int code) {
    g_lastWriteErrno = code;
    if (error) *error = what;
    return false;
}

bool WriteAll(int fd, const char* p, size_t n) {
    while (n > 0) {
        ssize_t w = ::write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += w;
        n -= static_cast<size_t>(w);
    }
    return true;
}

bool EndsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The fault meant for a write to `path`, used up unless it lasts.
WriteFault TakeFault(const std::string& path) {
    std::lock_guard lock(g_faultMutex);
    if (g_kill.left > 0 && --g_kill.left == 0) {
        g_kill.reached = true;
        return g_kill.how;
    }
    if (g_fault.fault == WriteFault::None || !EndsWith(path, g_fault.suffix)) return WriteFault::None;
    WriteFault f = g_fault.fault;
    if (!g_fault.lasting) g_fault = {};
    return f;
}

// Whether a counted kill has come: every write after it fails.
bool KillReached() {
    std::lock_guard lock(g_faultMutex);
    return g_kill.reached;
}
}  // namespace

void InjectWriteFaultForTest(WriteFault fault) {
    std::lock_guard lock(g_faultMutex);
    g_fault = {fault, "", false};
    if (fault == WriteFault::None) g_kill = {};
}
void KillAtWriteForTest(int n, WriteFault how) {
    std::lock_guard lock(g_faultMutex);
    g_kill = {n, how, false};
}
bool KillReachedForTest() { return KillReached(); }
void InjectWriteFaultForTest(WriteFault fault, const std::string& suffix, bool lasting) {
    std::lock_guard lock(g_faultMutex);
    g_fault = {fault, suffix, lasting};
}
int LastWriteErrno() { return g_lastWriteErrno; }

bool AtomicWriteFile(const std::string& path, const std::string& data, std::string* error, const BeforeReplace& beforeReplace) {
    if (path.empty()) return Fail(error, "there is no folder for the player's data: nothing can be saved", ENOENT);
    if (KillReached()) return Fail(error, "cannot write " + path + ": the game was stopped", EINTR);  // nothing lands
    WriteFault fault = TakeFault(path);
    fs::path target(path);
    fs::path dir = target.parent_path();
    if (dir.empty()) dir = ".";
    std::string tmp = (dir / ("." + target.filename().string() + ".tmp")).string();
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        int e = errno;
        return Fail(error, "cannot create " + tmp + ": " + std::strerror(e), e);
    }
    const std::string died = "cannot write " + path + ": the game was stopped while saving";
    if (fault == WriteFault::KillHalfWritten) {
        WriteAll(fd, data.data(), data.size() / 2);
        ::close(fd);
        return Fail(error, died, EINTR);
    }
    bool ok = fault != WriteFault::OnWrite && WriteAll(fd, data.data(), data.size());
    int savedErrno = fault == WriteFault::OnWrite ? ENOSPC : errno;
    if (fault == WriteFault::KillAtFlush) {
        ::close(fd);
        return Fail(error, died, EINTR);
    }
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        savedErrno = errno;
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        savedErrno = errno;
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        return Fail(error, "cannot write " + path + ": " + std::strerror(savedErrno), savedErrno);
    }
    if (fault == WriteFault::KillBeforeRename) return Fail(error, died, EINTR);
    if (fault == WriteFault::BeforeRename) {
        ::unlink(tmp.c_str());
        return Fail(error, "cannot write " + path + ": interrupted before the file was replaced", EINTR);
    }
    if (beforeReplace) {
        std::string why;
        if (!beforeReplace(tmp, &why)) {
            ::unlink(tmp.c_str());
            return Fail(error, "cannot write " + path + ": " + why, g_lastWriteErrno ? g_lastWriteErrno : EIO);
        }
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        int e = errno;
        ::unlink(tmp.c_str());
        return Fail(error, "cannot replace " + path + ": " + std::strerror(e), e);
    }
    if (fault == WriteFault::KillAfterRename) return Fail(error, died, EINTR);
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    g_lastWriteErrno = 0;
    return true;
}

std::optional<std::string> ReadWholeFile(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot open " + path;
        return std::nullopt;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) {
        if (error) *error = "cannot read " + path;
        return std::nullopt;
    }
    return ss.str();
}

std::optional<std::string> ReadCappedFile(const std::string& path, size_t maxBytes, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<std::string> {
        if (error) *error = path + ": " + why;
        return std::nullopt;
    };
    // Opened without blocking, so that a pipe put in the file's place cannot hang the game.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return fail(std::strerror(errno));
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail(S_ISDIR(st.st_mode) ? "a folder, not a file" : "not a regular file");
    }
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        ::close(fd);
        return fail("the file is larger than " + std::to_string(maxBytes) + " bytes; it was not read");
    }
    std::string out;
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            int e = errno;
            ::close(fd);
            return fail(std::strerror(e));
        }
        if (n == 0) break;
        out.append(buf, static_cast<size_t>(n));
        if (out.size() > maxBytes) {  // it grew while being read
            ::close(fd);
            return fail("the file is larger than " + std::to_string(maxBytes) + " bytes; it was not read");
        }
    }
    ::close(fd);
    return out;
}

bool PathPresent(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

std::string SetAsideFile(const std::string& path) {
    for (int i = 1; i <= 99; ++i) {
        std::string aside = path + ".damaged" + (i == 1 ? std::string() : std::to_string(i));
        if (PathPresent(aside)) continue;
        if (::rename(path.c_str(), aside.c_str()) != 0) return "";
        return aside;
    }
    return "";
}

bool FileExists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool RemoveFile(const std::string& path) {
    std::error_code ec;
    return fs::remove(path, ec);
}

namespace {
// The folder once found; "" when none could be found (nothing is kept then).
std::optional<std::string>& FolderPath() {
    static std::optional<std::string>& path = *new std::optional<std::string>();  // never destroyed: outlives static apps
    return path;
}
DataFolderNames& FolderNames() {
    static DataFolderNames& names = *new DataFolderNames{DataFolder::kEngineFolder, ""};  // never destroyed: outlives static apps
    return names;
}
// A folder the environment names for the data to go under: an absolute path that is not the root
// itself (XDG: a relative value is ignored). None for an unset, empty or relative value or the root.
std::optional<std::string> NamedBase(const char* value) {
    if (!value || value[0] != '/') return std::nullopt;
    std::string base = value;
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    if (base == "/") return std::nullopt;
    return base;
}
std::string DefaultFolder() {
    const DataFolderNames& names = FolderNames();
    if (!names.variable.empty())
        if (const char* env = std::getenv(names.variable.c_str()); env && *env) return env;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (auto base = NamedBase(xdg)) return *base + "/" + names.folder;
    if (auto base = NamedBase(home)) return *base + "/.local/share/" + names.folder;
    // Nothing names one (as on a phone): the system's own folder for the app's data, never the
    // working directory. On a desktop that folder is made of XDG_DATA_HOME or HOME where either is
    // set at all: set but refused above (empty, relative or the root), it would lead under the
    // working directory or the root, so it is not asked for then.
#ifdef __ANDROID__
    const bool refusedVariable = false;  // the app's internal storage, whatever the environment says
#else
    const bool refusedVariable = xdg || home;
#endif
    if (char* pref = refusedVariable ? nullptr : SDL_GetPrefPath("", names.folder.c_str())) {
        std::string path = pref;
        SDL_free(pref);
        while (path.size() > 1 && path.back() == '/') path.pop_back();
        return path;
    }
    Log::Error("no folder for the player's data (no " + (names.variable.empty() ? std::string() : names.variable + ", ") +
               (refusedVariable ? std::string("absolute XDG_DATA_HOME or HOME that is not the root")
                                : "XDG_DATA_HOME or HOME, and the system gives none: " + std::string(SDL_GetError())) +
               "); nothing can be saved");
    return "";
}
void Ensure(const std::string& p) {
    if (p.empty()) return;
    std::error_code ec;
    fs::create_directories(p, ec);
    if (ec) Log::Error("cannot create the data folder " + p + ": " + ec.message());
}
}  // namespace

const std::string& DataFolder::Path() {
    if (!FolderPath()) {
        FolderPath() = DefaultFolder();
        Ensure(*FolderPath());
    }
    return *FolderPath();
}

void DataFolder::Set(const std::string& path) {
    FolderPath() = path;
    Ensure(path);
}

void DataFolder::Reset() { FolderPath().reset(); }

void DataFolder::SetNames(DataFolderNames names) {
    if (names.folder.empty()) names.folder = kEngineFolder;
    FolderNames() = std::move(names);
    FolderPath().reset();
}

const DataFolderNames& DataFolder::Names() { return FolderNames(); }

std::string DataFolder::File(const std::string& name) {
    if (Path().empty()) return "";  // no folder: no file, and a write to it fails
    std::string n = name;
    while (!n.empty() && n.front() == '/') n.erase(0, 1);
    return Path() + "/" + n;
}

}  // namespace eng

#include "engine/Files.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/Log.h"

namespace eng {
namespace fs = std::filesystem;
namespace {
WriteFault g_fault = WriteFault::None;

bool Fail(std::string* error, const std::string& what) {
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
}  // namespace

void InjectWriteFaultForTest(WriteFault fault) { g_fault = fault; }

bool AtomicWriteFile(const std::string& path, const std::string& data, std::string* error) {
    WriteFault fault = g_fault;
    g_fault = WriteFault::None;
    fs::path target(path);
    fs::path dir = target.parent_path();
    if (dir.empty()) dir = ".";
    std::string tmp = (dir / ("." + target.filename().string() + ".tmp")).string();
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Fail(error, "cannot create " + tmp + ": " + std::strerror(errno));
    bool ok = fault != WriteFault::OnWrite && WriteAll(fd, data.data(), data.size());
    int savedErrno = fault == WriteFault::OnWrite ? ENOSPC : errno;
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
        return Fail(error, "cannot write " + path + ": " + std::strerror(savedErrno));
    }
    if (fault == WriteFault::BeforeRename) {
        ::unlink(tmp.c_str());
        return Fail(error, "cannot write " + path + ": interrupted before the file was replaced");
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        int e = errno;
        ::unlink(tmp.c_str());
        return Fail(error, "cannot replace " + path + ": " + std::strerror(e));
    }
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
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

bool FileExists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool RemoveFile(const std::string& path) {
    std::error_code ec;
    return fs::remove(path, ec);
}

namespace {
std::string& FolderPath() {
    static std::string& path = *new std::string();  // never destroyed: outlives static apps
    return path;
}
std::string DefaultFolder() {
    if (const char* env = std::getenv("CHALKDUST_DATA_DIR"); env && *env) return env;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/chalkdust";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/chalkdust";
    return "./chalkdust-data";
}
void Ensure(const std::string& p) {
    std::error_code ec;
    fs::create_directories(p, ec);
    if (ec) Log::Error("cannot create the data folder " + p + ": " + ec.message());
}
}  // namespace

const std::string& DataFolder::Path() {
    if (FolderPath().empty()) {
        FolderPath() = DefaultFolder();
        Ensure(FolderPath());
    }
    return FolderPath();
}

void DataFolder::Set(const std::string& path) {
    FolderPath() = path;
    Ensure(path);
}

std::string DataFolder::File(const std::string& name) {
    std::string n = name;
    while (!n.empty() && n.front() == '/') n.erase(0, 1);
    return Path() + "/" + n;
}

}  // namespace eng

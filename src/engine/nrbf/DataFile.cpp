/*
 * Writes and reads whole files by name in the data folder, and tells one registered watcher of
 * each write that succeeded.
 */
#include <filesystem>
#include <system_error>

#include "engine/Files.h"
#include "engine/nrbf/Bind.h"

namespace eng::nrbf {

namespace {
// Built on first use, so a watcher can be set even during static initialisation elsewhere.
DataFileWatcher& Watcher() {
    static DataFileWatcher watcher;
    return watcher;
}
}  // namespace

void WatchDataFileWrites(DataFileWatcher watcher) { Watcher() = std::move(watcher); }

bool WriteDataFile(const std::string& name, const std::string& bytes, std::string* error, const BeforeReplace& beforeReplace) {
    if (!AtomicWriteFile(DataFolder::File(name), bytes, error, beforeReplace)) return false;
    if (Watcher()) Watcher()(name, bytes);
    return true;
}

std::optional<std::string> ReadStreamFile(const std::string& path, std::string* error, size_t maxBytes) {
    return ReadCappedFile(path, maxBytes, error);  // a folder, a device or a pipe is refused with its reason
}

std::optional<std::string> ReadDataFile(const std::string& name, std::string* error, size_t maxBytes) {
    std::string path = DataFolder::File(name);
    // Tested first, so that a caller can tell an absent file by the fixed text "missing".
    if (!PathPresent(path)) {
        if (error) *error = "missing";
        return std::nullopt;
    }
    return ReadStreamFile(path, error, maxBytes);
}

}  // namespace eng::nrbf

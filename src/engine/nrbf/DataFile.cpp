#include <filesystem>
#include <system_error>

#include "engine/Files.h"
#include "engine/nrbf/Bind.h"

namespace eng::nrbf {

namespace {
DataFileWatcher& Watcher() {
    static DataFileWatcher watcher;
    return watcher;
}
}  // namespace

void WatchDataFileWrites(DataFileWatcher watcher) { Watcher() = std::move(watcher); }

bool WriteDataFile(const std::string& name, const std::string& bytes, std::string* error) {
    if (!AtomicWriteFile(DataFolder::File(name), bytes, error)) return false;
    if (Watcher()) Watcher()(name, bytes);
    return true;
}

std::optional<std::string> ReadStreamFile(const std::string& path, std::string* error, size_t maxBytes) {
    std::error_code ec;
    auto size = std::filesystem::file_size(path, ec);
    if (!ec && size > maxBytes) {
        if (error) *error = path + ": the file is larger than " + std::to_string(maxBytes) + " bytes";
        return std::nullopt;
    }
    return ReadWholeFile(path, error);  // one that cannot be measured says why when it is opened
}

std::optional<std::string> ReadDataFile(const std::string& name, std::string* error, size_t maxBytes) {
    std::string path = DataFolder::File(name);
    if (!FileExists(path)) {
        if (error) *error = "missing";
        return std::nullopt;
    }
    return ReadStreamFile(path, error, maxBytes);
}

}  // namespace eng::nrbf

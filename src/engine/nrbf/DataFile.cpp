#include "engine/Files.h"
#include "engine/nrbf/Bind.h"

namespace eng::nrbf {

bool WriteDataFile(const std::string& name, const std::string& bytes, std::string* error) {
    return AtomicWriteFile(DataFolder::File(name), bytes, error);
}

std::optional<std::string> ReadDataFile(const std::string& name, std::string* error) {
    std::string path = DataFolder::File(name);
    if (!FileExists(path)) {
        if (error) *error = "missing";
        return std::nullopt;
    }
    return ReadWholeFile(path, error);
}

}  // namespace eng::nrbf

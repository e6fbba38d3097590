#pragma once
// File access for player data: the private data folder and the atomic replace every writer uses.
#include <optional>
#include <string>

namespace eng {

// Writes `data` to `path` so that a crash or a failed write leaves the old file intact: write a
// temporary file beside it, fsync, rename over the old one, fsync the folder. On failure returns
// false, sets *error (if given) and removes the temporary file.
bool AtomicWriteFile(const std::string& path, const std::string& data, std::string* error = nullptr);

// Whole-file read; nullopt when the file cannot be opened or read.
std::optional<std::string> ReadWholeFile(const std::string& path, std::string* error = nullptr);
bool FileExists(const std::string& path);
bool RemoveFile(const std::string& path);

// Test hook: makes the next atomic write fail at a stage, as a full disk or a crash would.
enum class WriteFault { None, OnWrite, BeforeRename };
void InjectWriteFaultForTest(WriteFault fault);

// The player's private data folder. Default: $XDG_DATA_HOME/chalkdust (or ~/.local/share/chalkdust);
// the environment variable CHALKDUST_DATA_DIR or --data-dir moves it. Created on first use.
class DataFolder {
public:
    static const std::string& Path();
    static void Set(const std::string& path);
    // Path of a file inside the folder; `name` may start with "/" as the game writes it ("/gamesave.save").
    static std::string File(const std::string& name);
};

}  // namespace eng

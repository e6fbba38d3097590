#pragma once
// File access for player data: the private data folder and the atomic replace every writer uses.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace eng {

// Writes `data` to `path` so that a crash or a failed write leaves the old file intact: write a
// temporary file beside it, fsync, rename over the old one, fsync the folder. On failure returns
// false, sets *error (if given) and removes the temporary file.
// `beforeReplace`, when given, is called with the temporary file's path once it is written and
// synced and before it replaces the old one; returning false (with *error set) abandons the write.
using BeforeReplace = std::function<bool(const std::string& tmpPath, std::string* error)>;
bool AtomicWriteFile(const std::string& path, const std::string& data, std::string* error = nullptr,
                     const BeforeReplace& beforeReplace = {});
// The errno of the last failed AtomicWriteFile (ENOSPC for a full disk), 0 after a success.
int LastWriteErrno();

// Whole-file read; nullopt when the file cannot be opened or read.
std::optional<std::string> ReadWholeFile(const std::string& path, std::string* error = nullptr);
// The same for a file the player's device keeps: only a regular file of at most `maxBytes` is
// read (a folder, a device or a pipe is refused with a reason instead of blocking or filling memory).
inline constexpr size_t kSmallFileCap = 4 * 1024 * 1024;
std::optional<std::string> ReadCappedFile(const std::string& path, size_t maxBytes, std::string* error = nullptr);
bool FileExists(const std::string& path);
// True when anything is at the path: a file, a folder, a device, even a link to nothing.
bool PathPresent(const std::string& path);
bool RemoveFile(const std::string& path);
// Moves a damaged file out of the way beside itself ("name.damaged", "name.damaged2"...), never
// over another kept one; returns the new path, or "" when it could not be moved.
std::string SetAsideFile(const std::string& path);

// Test hooks. A fault makes the next atomic write fail at a stage, as a full disk or a crash
// would. OnWrite and BeforeRename fail cleanly (the temporary file is removed). The kills leave
// the files exactly as a process killed at that point would: half the bytes in the temporary
// file, the temporary file written but not synced, or the file replaced with the caller told it
// failed (it never learns the write happened).
enum class WriteFault { None, OnWrite, BeforeRename, KillHalfWritten, KillAtFlush, KillBeforeRename, KillAfterRename };
void InjectWriteFaultForTest(WriteFault fault);
// The same fault for the next write to a file whose name ends with `suffix`; with `lasting` every
// such write fails until the fault is cleared with WriteFault::None (a full disk).
void InjectWriteFaultForTest(WriteFault fault, const std::string& suffix, bool lasting = false);
// A kill at the n-th atomic write from now (1: the next one): the writes before it land, it
// fails as the fault `how` leaves it, and every write after it fails leaving the files as they
// were, as in a process that is no more; InjectWriteFaultForTest(WriteFault::None) ends it.
// KillReachedForTest tells whether the n-th write came.
void KillAtWriteForTest(int n, WriteFault how);
bool KillReachedForTest();

// What a program calls its data folder: the folder's name under $XDG_DATA_HOME (and
// ~/.local/share, and the system's folder for an app's data) and the environment variable that
// names the folder itself ("": none). A program that hands in none keeps its data under the
// engine's own name, with no variable.
struct DataFolderNames {
    std::string folder;
    std::string variable;
};

// The player's private data folder. Default: $XDG_DATA_HOME/<folder> (or ~/.local/share/<folder>);
// the program's environment variable or --data-dir moves it. Where none of those names one (a
// phone), SDL_GetPrefPath's folder (the app's internal storage); where that fails too, there is
// none: Path() and File() are "", and every write to it fails (nothing is kept, nothing lands in
// the working directory). Created on first use.
class DataFolder {
public:
    static const std::string& Path();
    static void Set(const std::string& path);
    // The names the folder is found by (set before its first use; an empty folder name is the
    // engine's own). The folder is found again on its next use.
    static void SetNames(DataFolderNames names);
    static const DataFolderNames& Names();
    // The engine's own folder name, for a program that hands in none.
    static constexpr const char* kEngineFolder = "eng-program";
    // Forgets the folder: the next use finds it again from the environment.
    static void Reset();
    // Path of a file inside the folder; `name` may start with "/" ("/prefs.txt").
    // "" when there is no folder.
    static std::string File(const std::string& name);
};

}  // namespace eng

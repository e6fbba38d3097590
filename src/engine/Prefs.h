#pragma once
// The integer key-value preference store, kept in the data folder ("prefs.txt") and written
// atomically on every change. A damaged file is reported, every line of it that can be read is
// kept, and the file itself is set aside beside the new one.
#include <map>
#include <string>

namespace eng {

class Prefs {
public:
    static int GetInt(const std::string& key, int defaultValue = 0);
    static bool HasKey(const std::string& key);
    static void SetInt(const std::string& key, int value);
    static void DeleteKey(const std::string& key);
    // Forgets the loaded values so the next access reads the file again (a new data folder).
    static void Reload();
    static std::string FilePath();

private:
    static std::map<std::string, int>& Values();
    static void EnsureLoaded();
    static void Save();
    static inline bool loaded_ = false;
    static inline bool writable_ = true;
};

}  // namespace eng

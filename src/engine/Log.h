#pragma once
// The engine's logger. Lines go to stderr; tests install a capture to read them.
//
// Levels: Debug (developer traces), Info (what happened in the game), Warning, Error. A normal run
// writes warnings and errors only; the environment variable CHALKDUST_LOG=debug or =info lets the
// lower levels through as well.
#include <functional>
#include <string>
#include <vector>

namespace eng {

enum class LogLevel { Debug, Info, Warning, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;
    static void Debug(const std::string& line) { Write(LogLevel::Debug, line); }
    static void Info(const std::string& line) { Write(LogLevel::Info, line); }
    static void Warning(const std::string& line) { Write(LogLevel::Warning, line); }
    static void Error(const std::string& line) { Write(LogLevel::Error, line); }
    static void Write(LogLevel level, const std::string& line);
    // Replaces the sink (nullptr restores stderr). Returns the previous one.
    static Sink SetSink(Sink sink);
    // Only lines at or above this level reach stderr (the sink always sees every line). Warning
    // unless CHALKDUST_LOG names another level.
    static void SetStderrLevel(LogLevel level);
    static LogLevel StderrLevel();
};

// Captures every log line while alive (for tests); restores the previous sink afterwards.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    struct Line { LogLevel level; std::string text; };
    const std::vector<Line>& Lines() const { return lines_; }
    bool Contains(const std::string& fragment) const;
    int Count(LogLevel level) const;
    void Clear() { lines_.clear(); }
private:
    std::vector<Line> lines_;
    Log::Sink previous_;
};

}  // namespace eng

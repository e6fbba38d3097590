/*
 * Sends a log line to the installed sink or, when there is none, to stderr behind a level prefix.
 * The sink and the stderr threshold are process-wide statics built on first use, so the
 * environment is read once. A capture swaps itself in as the sink and puts the previous one back
 * on destruction, so nested captures must end in reverse order.
 */
#include "engine/Log.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace eng {
namespace {
Log::Sink& CurrentSink() {
    static Log::Sink& sink = *new Log::Sink();  // never destroyed: outlives static apps
    return sink;
}
LogLevel LevelFromEnvironment() {
    const char* name = std::getenv("CHALKDUST_LOG");
    // The match below is exact and case-sensitive, so "DEBUG" falls through to Warning like an
    // unset variable.
    if (!name) return LogLevel::Warning;
    if (std::strcmp(name, "debug") == 0) return LogLevel::Debug;
    if (std::strcmp(name, "info") == 0) return LogLevel::Info;
    if (std::strcmp(name, "error") == 0) return LogLevel::Error;
    return LogLevel::Warning;
}
LogLevel& Threshold() {
    static LogLevel level = LevelFromEnvironment();
    return level;
}
const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "[debug] ";
        case LogLevel::Info: return "[info] ";
        case LogLevel::Warning: return "[warning] ";
        case LogLevel::Error: return "[error] ";
    }
    return "";
}
}  // namespace

void Log::Write(LogLevel level, const std::string& line) {
    // An empty std::function tests false; a set one takes the line and stderr gets nothing.
    if (auto& sink = CurrentSink()) {
        sink(level, line);
        return;
    }
    if (level >= Threshold()) std::fprintf(stderr, "%s%s\n", Prefix(level), line.c_str());
}

Log::Sink Log::SetSink(Sink sink) {
    Sink old = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return old;
}

void Log::SetStderrLevel(LogLevel level) { Threshold() = level; }
LogLevel Log::StderrLevel() { return Threshold(); }

LogCapture::LogCapture() {
    // The lambda holds this, so the capture must stay at one address and leave the sink before it
    // dies.
    previous_ = Log::SetSink([this](LogLevel level, const std::string& text) { lines_.push_back({level, text}); });
}

LogCapture::~LogCapture() { Log::SetSink(std::move(previous_)); }

bool LogCapture::Contains(const std::string& fragment) const {
    for (const auto& l : lines_)
        if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(LogLevel level) const {
    int n = 0;
    for (const auto& l : lines_)
        if (l.level == level) ++n;
    return n;
}

}  // namespace eng

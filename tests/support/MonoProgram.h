#pragma once
// One of our C# check programs (tests/saves/interop), compiled once per test run with mono's
// compiler into an assembly named like the game's library, and run with mono.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/Files.h"

namespace testsupport {

class MonoProgram {
public:
    static bool Available() { return std::system("command -v mono >/dev/null 2>&1 && command -v mcs >/dev/null 2>&1") == 0; }

    // Compiles `source` into a fresh folder; compiled() and log() tell how it went.
    explicit MonoProgram(const std::string& source, const std::string& tag) {
        dir_ = std::filesystem::temp_directory_path() / ("chalkdust-" + tag + "-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        std::string cmd = "mcs -nologo -out:" + Exe() + " " + source + " > " + (dir_ / "mcs.log").string() + " 2>&1";
        compiled_ = std::system(cmd.c_str()) == 0;
        if (!compiled_) log_ = eng::ReadWholeFile((dir_ / "mcs.log").string()).value_or("");
    }
    ~MonoProgram() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    MonoProgram(const MonoProgram&) = delete;
    MonoProgram& operator=(const MonoProgram&) = delete;

    bool compiled() const { return compiled_; }
    const std::string& log() const { return log_; }
    std::filesystem::path File(const std::string& name) const { return dir_ / name; }

    // Runs the program with `args`; its output (both streams) goes to *output.
    int Run(const std::string& args, std::string* output = nullptr) const {
        std::filesystem::path log = dir_ / "mono.log";
        std::string cmd = "mono " + Exe() + " " + args + " > " + log.string() + " 2>&1";
        int rc = std::system(cmd.c_str());
        if (output) *output = eng::ReadWholeFile(log.string()).value_or("");
        return rc;
    }

private:
    std::string Exe() const { return (dir_ / "Chalkdust.exe").string(); }
    std::filesystem::path dir_;
    bool compiled_ = false;
    std::string log_;
};

}  // namespace testsupport

#pragma once
// Where the data folder is found from the environment for a program's names: each case sets the
// environment in a fresh temporary folder, asks for the folder, and puts everything back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Files.h"
#include "support/EngineFixture.h"

namespace testsupport {

struct FolderCase {
    const char* label;
    bool variableSet;  // the environment variable names the case's "own" folder
    bool xdgSet;       // XDG_DATA_HOME is the case's "xdg"; HOME is always its "home"
    const char* found;  // the folder found, relative to the case's folder
};

// Sets an environment variable (or unsets it, for null) until it goes out of scope.
class ScopedVariable {
public:
    ScopedVariable(std::string name, const char* value) : name_(std::move(name)) {
        if (const char* was = std::getenv(name_.c_str())) was_ = was;
        if (value) setenv(name_.c_str(), value, 1);
        else unsetenv(name_.c_str());
    }
    ~ScopedVariable() {
        if (was_) setenv(name_.c_str(), was_->c_str(), 1);
        else unsetenv(name_.c_str());
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    std::string name_;
    std::optional<std::string> was_;
};

// For each case, the folder DataFolder finds with `names` handed in (none: the engine's own), when
// the environment variable `variable` is set or not. The names and the folder are put back after.
inline void ExpectFoldersFound(const std::optional<eng::DataFolderNames>& names, const std::string& variable,
                               const std::vector<FolderCase>& cases) {
    namespace fs = std::filesystem;
    const eng::DataFolderNames before = eng::DataFolder::Names();
    for (const FolderCase& c : cases) {
        SCOPED_TRACE(c.label);
        const fs::path dir = MakeTempDir("names");
        const std::string own = (dir / "own").string(), xdg = (dir / "xdg").string(), home = (dir / "home").string();
        ScopedVariable v(variable, c.variableSet ? own.c_str() : nullptr);
        ScopedVariable x("XDG_DATA_HOME", c.xdgSet ? xdg.c_str() : nullptr);
        ScopedVariable h("HOME", home.c_str());
        eng::DataFolder::SetNames(names.value_or(eng::DataFolderNames{}));
        EXPECT_EQ(eng::DataFolder::Path(), (dir / c.found).string());
        EXPECT_TRUE(fs::is_directory(dir / c.found)) << "the folder is made on first use";
        EXPECT_EQ(eng::DataFolder::File("/prefs.txt"), (dir / c.found / "prefs.txt").string());
        // Left as a test's app leaves it: on a folder that goes with the case's, so that nothing
        // after finds one from the environment of the machine.
        eng::DataFolder::SetNames(before);
        eng::DataFolder::Set((dir / "gone").string());
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
}

}  // namespace testsupport

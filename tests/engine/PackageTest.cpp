// The package's one reader: every file of the game package reads through it byte for byte, and a
// file it must not read (missing, or larger than the cap) is refused with the reason.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "engine/Files.h"
#include "engine/Package.h"
#include "support/EngineFixture.h"

namespace fs = std::filesystem;

namespace {

TEST(PackageReader, ReadsEveryFileOfThePackageWhole) {
    std::map<std::string, int> kinds;
    for (const fs::path& root : {fs::path(CHALKDUST_SOURCE_DIR) / "assets", fs::path(CHALKDUST_GENERATED_ASSETS)}) {
        ASSERT_TRUE(fs::is_directory(root)) << root;
        for (const auto& e : fs::recursive_directory_iterator(root)) {
            if (!e.is_regular_file()) continue;
            std::string error;
            auto bytes = eng::ReadPackageFile(e.path().string(), &error);
            ASSERT_TRUE(bytes) << error;
            EXPECT_TRUE(*bytes == eng::ReadWholeFile(e.path().string()).value_or("-")) << e.path() << " read otherwise than it is";
            ++kinds[e.path().extension().string()];
        }
    }
    for (const char* kind : {".xml", ".png", ".wav"}) EXPECT_GT(kinds[kind], 0) << "no " << kind << " file in the package";
}

TEST(PackageReader, RefusesWhatItMustNotRead) {
    const fs::path dir = testsupport::MakeTempDir("package");
    std::ofstream(dir / "ten.txt", std::ios::binary) << "0123456789";
    struct Case {
        const char* label;
        std::string file;
        size_t cap;
        bool read;
        const char* why;  // a part of the reason
    };
    const Case cases[] = {
        {"a file at the cap", (dir / "ten.txt").string(), 10, true, ""},
        {"a file over the cap", (dir / "ten.txt").string(), 9, false, "larger than 9 bytes"},
        {"a missing file", (dir / "none.txt").string(), 100, false, "none.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::string error;
        auto bytes = eng::ReadPackageFile(c.file, &error, c.cap);
        EXPECT_EQ(bytes.has_value(), c.read) << error;
        if (c.read) EXPECT_EQ(*bytes, "0123456789");
        else EXPECT_NE(error.find(c.why), std::string::npos) << error;
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
}

}  // namespace
